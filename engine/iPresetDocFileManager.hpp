#ifndef DREVIK_ENGINE_IPRESETDOCFILEMANAGER_HPP
#define DREVIK_ENGINE_IPRESETDOCFILEMANAGER_HPP

#include <boost/filesystem/path.hpp>
#include <string>

namespace Drevik {

// The operations of a document library (one document kind over its roots) that the engine
// itself calls: the preset name and the current place for the engine's state, program changes
// and incoming packs. The preset document manager implements it; the engine owns one for sound
// presets and one for MIDI mappings. Calls on one library must not overlap.
class iPresetDocFileManager {
public:
    iPresetDocFileManager() = default;
    iPresetDocFileManager(const iPresetDocFileManager&) = delete;
    iPresetDocFileManager& operator=(const iPresetDocFileManager&) = delete;
    virtual ~iPresetDocFileManager() = default;

    // The name of the document last loaded or saved.
    virtual std::string presetName() const = 0;
    virtual void setPresetName(const std::string& name) = 0;

    // The current place as "<root name>:<path relative to the root>", empty at the virtual
    // home. changeDirectory takes such a string (empty for the home) and confines it to the
    // library's roots. False for a root it does not have, which leaves the place where it was;
    // a root it has becomes current even when the path inside it is refused.
    virtual std::string currentDirectory() const = 0;
    virtual bool changeDirectory(const std::string& place) = 0;

    // Loads the document at that index of the program list; false when there is none.
    virtual bool loadProgram(int index) = 0;

    // The extension of this kind's packs, without a dot, and unpacking of such an archive
    // into the user root.
    virtual std::string pack_file_extension() const = 0;
    virtual bool unpack(const boost::filesystem::path& archive) = 0;
};

}  // namespace Drevik

#endif
