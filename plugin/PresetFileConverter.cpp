/*
 * Walks an old preset tree and writes each matching document again under a new extension, using
 * the engine as the go-between. The public entry checks both roots, makes the target folder and
 * starts a recursive walk that pairs every source folder with a target folder. Each matching file
 * is read, passed through the virtual convertContentText and written only if that gives a text.
 * The subclasses change just this last step, by putting a part title in front of the text. The
 * engine is shared state: a conversion loads the document into it and at once saves it back out.
 */
#include "plugin/PresetFileConverter.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/Filesystem.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/MultiPartText.hpp"

namespace Drevik {

namespace {

namespace fs = std::filesystem;

// Prints one line in the form [operation:path] description, so a failure can be traced to its file
// while the walk continues.
void logError(const std::string& operation, const fs::path& path, const std::string& description) {
    std::cerr << "ERROR! : [" << operation << ":" << path.string() << "] " << description << "\n";
}

// Makes the folder unless it is there; its parents must exist.
bool makeFolder(const fs::path& folder) {
    // symlink_status does not follow links, so a link to a folder does not count as the folder
    // being there. create_directory then refuses it as well.
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(folder, error))) return true;
    if (fs::create_directory(folder, error)) return true;
    // create_directory can return false with no error set, when the path already leads to a folder
    // through a link. The fallback text covers that case.
    logError("createDirectoryAtPath", folder, error ? error.message() : "something else is in the way");
    return false;
}

// Unlike the walk below, this follows links, so either root may itself be given as a link to a
// folder. An empty path or a failed lookup counts as no directory.
bool isDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

bool PresetFileConverter::convert_oldVersionDirectoryPath(const std::string& oldVersionDirectoryPath,
                                                          const std::string& newVersionDirectoryPath,
                                                          const std::string& convertedDirectroryName,
                                                          const std::string& oldExtension,
                                                          const std::string& newExtension, iAudioEngine* audioEngine,
                                                          SerializeWhat serializeWhat) {
    // Both roots are checked before anything is created, so a mistyped path leaves the disk as it
    // was.
    if (!isDirectory(oldVersionDirectoryPath) || !isDirectory(newVersionDirectoryPath)) return false;
    const fs::path target = fs::path(newVersionDirectoryPath) / convertedDirectroryName;
    // Converting into the tree being walked would walk its own output.
    if (filesystem::isDescendant(target.string(), oldVersionDirectoryPath)) {
        logError("convert", target, "the converted folder lies inside the old one");
        return false;
    }
    // The walk relies on its target folder being there, as it makes only the subfolders.
    if (!makeFolder(target)) return false;
    // The result of the walk is not reported back: true means the target folder was made and the
    // walk was started, even if single documents failed.
    convertOldDirPath(oldVersionDirectoryPath, target.string(), oldExtension, newExtension, audioEngine, serializeWhat);
    return true;
}

void PresetFileConverter::convertOldDirPath(const std::string& oldDirPath, const std::string& newDirPath,
                                            const std::string& oldExtension, const std::string& newExtension,
                                            iAudioEngine* audioEngine, SerializeWhat serializeWhat) {
    std::error_code error;
    // The error_code overloads keep a folder that cannot be opened from throwing; that folder is
    // passed over and the caller goes on with its next entry.
    fs::directory_iterator entries(oldDirPath, error);
    if (error) return;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& entry = entries->path();
        // The entry's own type is taken, not that of a link's target. A link is thus neither a
        // regular file nor a directory here and falls through both branches, which also keeps link
        // loops out of the recursion.
        const fs::file_status status = entries->symlink_status(error);
        if (error) {
            // Only this entry is given up; the error is cleared before the iterator is advanced.
            error.clear();
            continue;
        }
        const std::string name = entry.filename().string();
        if (fs::is_regular_file(status)) {
            // extension() includes its dot, hence the "." put before oldExtension. The comparison
            // is case-sensitive, and a file named only ".abc" has no extension, so it never
            // matches.
            if (entry.extension().string() != "." + oldExtension) continue;
            // Only the last extension is replaced: with "old" and "new", "Lead.v1.old" has the
            // stem "Lead.v1" and becomes "Lead.v1.new".
            const std::string newName = entry.stem().string() + "." + newExtension;
            convertOldFilePath(entry.string(), (fs::path(newDirPath) / newName).string(), audioEngine, serializeWhat);
        } else if (fs::is_directory(status)) {
            const fs::path subTarget = fs::path(newDirPath) / name;
            // Without its target folder the whole subtree is skipped, since its files would have
            // nowhere to go.
            if (!makeFolder(subTarget)) continue;
            convertOldDirPath(entry.string(), subTarget.string(), oldExtension, newExtension, audioEngine,
                              serializeWhat);
        }
    }
}

void PresetFileConverter::convertOldFilePath(const std::string& oldFilePath, const std::string& newFilePath,
                                             iAudioEngine* audioEngine, SerializeWhat serializeWhat) {
    const auto [read, text] = filesystem::readTextFromFile(oldFilePath, false);
    if (!read) return;
    // Virtual call: a subclass adjusts the text here before the engine sees it.
    const std::optional<std::string> converted =
        convertContentText(text, audioEngine, serializeWhat, SerializeWhere::FILE);
    if (!converted) {
        logError("deserialize", oldFilePath, "the document does not load; nothing written");
        return;
    }
    std::error_code error;
    // A target that does not exist yet is not a link, so the first conversion passes this check;
    // an existing regular file passes too and is replaced.
    if (fs::is_symlink(fs::symlink_status(newFilePath, error))) {
        logError("writeToFile", newFilePath, "a symbolic link is in the way");
        return;
    }
    if (!filesystem::writeTextToFile(newFilePath, *converted, false)) {
        logError("writeToFile", newFilePath, "the file cannot be written");
    }
}

std::optional<std::string> PresetFileConverter::convertContentText(const std::string& text, iAudioEngine* audioEngine,
                                                                   SerializeWhat serializeWhat,
                                                                   SerializeWhere serializeWhere) {
    // The null test comes first, so a missing engine yields no text instead of a call through
    // null. Loading must succeed before serialize, which would otherwise save whatever the engine
    // held before.
    if (audioEngine == nullptr || !audioEngine->deserialize(serializeWhat, text, serializeWhere)) return std::nullopt;
    return audioEngine->serialize(serializeWhat, serializeWhere);
}

std::optional<std::string> SoundPresetFileConverter::convertContentText(const std::string& text,
                                                                        iAudioEngine* audioEngine,
                                                                        SerializeWhat serializeWhat,
                                                                        SerializeWhere serializeWhere) {
    // The title goes on a line of its own ahead of the old lines. The qualified call runs the base
    // version; an unqualified one would come back to this override without end.
    return PresetFileConverter::convertContentText(MultiPartText::partTitle("Parameters") + "\n" + text, audioEngine,
                                                   serializeWhat, serializeWhere);
}

std::optional<std::string> ArpeggiatorPresetFileConverter::convertContentText(const std::string& text,
                                                                              iAudioEngine* audioEngine,
                                                                              SerializeWhat serializeWhat,
                                                                              SerializeWhere serializeWhere) {
    return PresetFileConverter::convertContentText(MultiPartText::partTitle("Arpeggiator") + "\n" + text, audioEngine,
                                                   serializeWhat, serializeWhere);
}

}  // namespace Drevik
