#ifndef DREVIK_PLUGIN_PRESETFILECONVERTER_HPP
#define DREVIK_PLUGIN_PRESETFILECONVERTER_HPP

#include <optional>
#include <string>

#include "engine/Serializer.hpp"

namespace Drevik {

class iAudioEngine;

// Converts a tree of preset documents of an older version into the current format: every
// document is loaded into the engine and saved again through the engine's own serialisation,
// under a new extension, into a new tree of the same shape. The engine is left holding the last
// document converted. A tool for a version change; nothing in the instrument runs it.
//
// Failures go to standard error as "ERROR! : [...] ..." lines and the walk goes on. Symbolic
// links are never followed, and a document that does not load into the engine is not written.
class PresetFileConverter {
public:
    virtual ~PresetFileConverter() = default;

    // Converts oldVersionDirectory into the folder convertedDirectoryName made inside
    // newVersionDirectory (its parents are not made). False, with nothing made, when either
    // directory does not exist or the converted folder would lie inside the old tree; false
    // when the converted folder cannot be made. Existing converted files are replaced.
    bool convert_oldVersionDirectoryPath(const std::string& oldVersionDirectoryPath,
                                         const std::string& newVersionDirectoryPath,
                                         const std::string& convertedDirectroryName, const std::string& oldExtension,
                                         const std::string& newExtension, iAudioEngine* audioEngine,
                                         SerializeWhat serializeWhat);

    // Every regular file with the old extension (without its dot) becomes newDirPath/<stem>.<new
    // extension>; every folder its own folder there, converted in turn. Anything else is skipped.
    void convertOldDirPath(const std::string& oldDirPath, const std::string& newDirPath,
                           const std::string& oldExtension, const std::string& newExtension, iAudioEngine* audioEngine,
                           SerializeWhat serializeWhat);

    // One document; a file that cannot be read or does not load is reported and not written.
    void convertOldFilePath(const std::string& oldFilePath, const std::string& newFilePath, iAudioEngine* audioEngine,
                            SerializeWhat serializeWhat);

    // The text in the current format, or none when the engine did not take it.
    virtual std::optional<std::string> convertContentText(const std::string& text, iAudioEngine* audioEngine,
                                                          SerializeWhat serializeWhat, SerializeWhere serializeWhere);
};

// Old sound documents were the bare lines of what is now their "Parameters" part.
class SoundPresetFileConverter : public PresetFileConverter {
public:
    std::optional<std::string> convertContentText(const std::string& text, iAudioEngine* audioEngine,
                                                  SerializeWhat serializeWhat, SerializeWhere serializeWhere) override;
};

// Old arpeggiator documents were the bare lines of what is now their "Arpeggiator" part.
class ArpeggiatorPresetFileConverter : public PresetFileConverter {
public:
    std::optional<std::string> convertContentText(const std::string& text, iAudioEngine* audioEngine,
                                                  SerializeWhat serializeWhat, SerializeWhere serializeWhere) override;
};

}  // namespace Drevik

#endif
