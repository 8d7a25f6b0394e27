#ifndef DREVIK_ENGINE_PRESETDOCFILEMANAGERROOTS_HPP
#define DREVIK_ENGINE_PRESETDOCFILEMANAGERROOTS_HPP

#include <string>

#include "engine/FileManager.hpp"
#include "engine/PresetDocFileManager.hpp"

namespace Drevik {

// A root of a document library. Leaving its top directory upwards leads to the library's
// virtual home.
class PresetDocFileManager::ChildPresetDocFileManager : public FileManager {
public:
    ChildPresetDocFileManager(PresetDocFileManager& owner, std::string name, path topDirectory);

    // Set by the owner when this is its only root; the way up then ends at the top directory.
    void setOnlyRoot(bool onlyRoot) { onlyRoot_ = onlyRoot; }

    bool canChangeDirectoryToParentDirectory() const override;
    bool changeDirectoryToParentDirectory() override;

private:
    PresetDocFileManager& owner_;
    bool onlyRoot_ = false;
};

// The documents shipped with the product: browsing, loading, copying and packing only.
class PresetDocFileManager::FactoryPresetDocFileManager final : public ChildPresetDocFileManager {
public:
    FactoryPresetDocFileManager(PresetDocFileManager& owner, path topDirectory);

    bool canSave() const override { return false; }
    bool canMakeDirectory() const override { return false; }
    bool canPaste(const path& /*source*/) const override { return false; }
    bool canUnpackIntoTopDirectory() const override { return false; }
    bool canRename(const std::string& /*name*/) const override { return false; }
    bool canRemove(const std::string& /*name*/) const override { return false; }
    bool canMove(const std::string& /*name*/) const override { return false; }
    bool canDuplicate(const std::string& /*name*/) const override { return false; }
};

class PresetDocFileManager::UserPresetDocFileManager final : public ChildPresetDocFileManager {
public:
    UserPresetDocFileManager(PresetDocFileManager& owner, path topDirectory);
};

// A flat list of documents, numbered for MIDI program changes: no folders.
class PresetDocFileManager::ProgrammedPresetDocFileManager final : public ChildPresetDocFileManager {
public:
    ProgrammedPresetDocFileManager(PresetDocFileManager& owner, path topDirectory);

    bool canChangeDirectoryToSubDirectory() const override { return false; }
    bool canMakeDirectory() const override { return false; }
    bool canUnpackIntoTopDirectory() const override { return false; }
    // A document that is not already there; never a folder.
    bool canPaste(const path& source) const override;
};

}  // namespace Drevik

#endif
