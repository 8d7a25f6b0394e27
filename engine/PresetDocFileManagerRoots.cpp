/*
 * Gives each root of a document library its behaviour on top of FileManager, which does the actual
 * browsing below the root's top directory. A root keeps a reference to its owning library and, on
 * the step up from the top directory, resets the owner's state instead of touching the disk. The
 * three concrete kinds hand a fixed name and their directory to the shared base.
 */
#include "engine/PresetDocFileManagerRoots.hpp"

#include "engine/Filesystem.hpp"

namespace Drevik {

PresetDocFileManager::ChildPresetDocFileManager::ChildPresetDocFileManager(PresetDocFileManager& owner,
                                                                           std::string name, path topDirectory)
    : FileManager(std::move(name), std::move(topDirectory)), owner_(owner) {}

// With siblings the answer is true even at the top directory, because the virtual home lies above
// it.
bool PresetDocFileManager::ChildPresetDocFileManager::canChangeDirectoryToParentDirectory() const {
    return onlyRoot_ ? FileManager::canChangeDirectoryToParentDirectory() : true;
}

bool PresetDocFileManager::ChildPresetDocFileManager::changeDirectoryToParentDirectory() {
    if (!isInTopDirectory()) {
        return FileManager::changeDirectoryToParentDirectory();
    }
    // At home the owner has no current root and no home selection. This root's own directory is
    // not changed here.
    unselect();
    owner_.homeSelection_ = Item();
    owner_.currentRoot_ = nullptr;
    return true;
}

PresetDocFileManager::FactoryPresetDocFileManager::FactoryPresetDocFileManager(PresetDocFileManager& owner,
                                                                               path topDirectory)
    : ChildPresetDocFileManager(owner, "Factory", std::move(topDirectory)) {}

PresetDocFileManager::UserPresetDocFileManager::UserPresetDocFileManager(PresetDocFileManager& owner, path topDirectory)
    : ChildPresetDocFileManager(owner, "User", std::move(topDirectory)) {}

PresetDocFileManager::ProgrammedPresetDocFileManager::ProgrammedPresetDocFileManager(PresetDocFileManager& owner,
                                                                                     path topDirectory)
    : ChildPresetDocFileManager(owner, "Program", std::move(topDirectory)) {}

// The folder test comes first, so the general paste rule decides for documents alone.
bool PresetDocFileManager::ProgrammedPresetDocFileManager::canPaste(const path& source) const {
    return !filesystem::is_directory(source) && ChildPresetDocFileManager::canPaste(source);
}

}  // namespace Drevik
