#ifndef DREVIK_ENGINE_PRESETDOCFILEMANAGER_HPP
#define DREVIK_ENGINE_PRESETDOCFILEMANAGER_HPP

#include <boost/filesystem/path.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileManager.hpp"
#include "engine/iPresetDocFileManager.hpp"
#include "engine/PresetDocFileManagerObserver.hpp"
#include "engine/Serializer.hpp"

namespace Drevik {

// The library of one kind of document (sound presets, MIDI mappings, arpeggiator patterns,
// micro-tunings) over up to three roots: "Factory" (read-only documents shipped with the
// product), "User" and "Program" (a flat list of sound documents reached by MIDI program
// number). With more than one root a virtual home lists the roots as folders. Documents are
// loaded and saved through the serializer with this kind's content mask; the library keeps the
// name of the document last loaded or saved, turns entries into Items for the browser, offers
// the factory documents and the programs to the host by index, packs and unpacks archives, and
// tells its observer when its place changes.
//
// Threads: the main thread (screens, start-up, program changes) and the host's threads (preset
// calls, state) both use a library; every operation holds the library's one recursive mutex,
// also while it calls the serializer and the observer (which may call back into the library on
// the same thread). Lock order: this mutex before any lock the serializer takes.
class PresetDocFileManager : public iPresetDocFileManager {
public:
    using path = boost::filesystem::path;

    // The roots' directories; an empty one means that root does not exist.
    struct PathConfig {
        std::string factoryPath;
        std::string userPath;
        std::string programPath;
    };

    struct Config {
        Serializer* serializer = nullptr;  // not owned
        SerializeWhat serializeWhat = SerializeWhat::NOTHING;
        std::string name;       // the kind's display name
        std::string extension;  // document extension, without its dot
        PathConfig pathConfig;

        // Valid when it has a serializer.
        explicit operator bool() const { return serializer != nullptr; }
    };

    // One entry of a listing, with the permissions its root gave it when it was made.
    class Item {
    public:
        enum class Type {
            NONE = 0,
            VIRTUAL_DIRECTORY = 1,  // a root shown at the virtual home
            DIRECTORY = 3,
            PRESET = 4,  // a file with the kind's extension
            OTHER_FILE = 5,
        };
        struct Permissions {
            bool canLoad = false;
            bool canRename = false;
            bool canRemove = false;
            bool canCopy = false;
            bool canPack = false;
            bool canMove = false;
            bool canDuplicate = false;
        };

        Item() = default;
        Item(boost::filesystem::path location, Type type, std::string stem, std::string extension,
             Permissions permissions);

        explicit operator bool() const { return type_ != Type::NONE; }
        // Same type, stem and extension; the path is not compared.
        bool operator==(const Item& other) const;

        Type type() const { return type_; }
        bool isDirectory() const { return type_ == Type::VIRTUAL_DIRECTORY || type_ == Type::DIRECTORY; }
        bool isPreset() const { return type_ == Type::PRESET; }
        // Empty for a virtual item.
        const boost::filesystem::path& path() const { return path_; }
        // The name without its extension (a directory's or a root's whole name).
        std::string stem() const;
        // Without its dot; empty for directories.
        const std::string& extension() const { return extension_; }
        // Stem and extension joined by a dot, or the stem alone without an extension.
        std::string name() const;

        bool canLoad() const { return permissions_.canLoad; }
        bool canRename() const { return permissions_.canRename; }
        bool canRemove() const { return permissions_.canRemove; }
        bool canCopy() const { return permissions_.canCopy; }
        bool canPack() const { return permissions_.canPack; }
        bool canMove() const { return permissions_.canMove; }
        bool canDuplicate() const { return permissions_.canDuplicate; }

        // No item any more; the path stays.
        void clear();

    private:
        boost::filesystem::path path_;
        Type type_ = Type::NONE;
        std::string stem_;
        std::string extension_;
        Permissions permissions_;
    };

    // The roots (engine/PresetDocFileManagerRoots.hpp).
    class ChildPresetDocFileManager;
    class FactoryPresetDocFileManager;
    class UserPresetDocFileManager;
    class ProgrammedPresetDocFileManager;

    // None for a Config without a serializer.
    static std::unique_ptr<PresetDocFileManager> create(const Config& config, PresetDocFileManagerObserver* observer);

    // Throws std::invalid_argument for a Config without a serializer. The observer (not owned)
    // may be none.
    PresetDocFileManager(const Config& config, PresetDocFileManagerObserver* observer);
    ~PresetDocFileManager() override;

    // ---- Configuration
    // The content mask of every load, save, initialisation and backup.
    SerializeWhat serializeWhat() const;
    void setSerializeWhat(SerializeWhat what);
    std::string name() const;
    // The document extension followed by "_pack", without a dot.
    std::string pack_file_extension() const override;
    std::string presetName() const override;
    void setPresetName(const std::string& name) override;

    // ---- Place and navigation; every navigation clears all selections
    // Root name, ":" and the current directory relative to the root's top ("." for the top);
    // empty at the virtual home.
    std::string currentDirectory() const override;
    // Takes such a string (empty: the virtual home). A root of that name becomes current at
    // once; its directory changes only to a place inside the root.
    bool changeDirectory(const std::string& place) override;
    void changeDirectoryToHomeDirectory();
    bool changeDirectoryToParentDirectory();
    bool changeDirectoryToSubDirectory(const std::string& name);
    bool canChangeDirectoryToParentDirectory() const;
    // The title of the current place.
    std::string directoryName() const;

    // ---- Items and selection
    // At the virtual home one virtual item per root; inside a root its current directory's
    // entries, with the kind's extension as filter when filtered.
    std::vector<Item> itemList(bool filtered) const;
    bool select(const Item& item);
    void unselect();
    Item selectedItem() const;

    // ---- Documents
    // Resets what this kind covers; the preset name becomes "initialized".
    void initialize();
    // Loads the selected document; false at the virtual home or for anything but a document.
    bool load();
    // Selects the next (previous) document of the current directory and loads it; at the
    // virtual home they enter the Factory root first.
    bool loadNext();
    bool loadPrevious();
    // Saves under name + "." + extension in the current directory, replacing a file of that
    // name; the browser asks fileExistCheckForSaving first.
    bool save(const std::string& name);
    bool canSave() const;
    // Keeps the preset name and the current document, which restore brings back.
    void backup();
    bool restore();
    bool canRestore() const;

    // ---- Host presets and programs
    // The documents in the top directory of Factory (Program), in listing order.
    std::vector<Item> factoryPrisetList() const;
    std::vector<Item> programList() const;
    bool loadFactoryPriset(int index);
    // Program n is the (n + 1)-th document of the Program top directory.
    bool loadProgram(int index) override;
    // The program list instead of the factory list when the host switch is on.
    std::vector<Item> factoryPrisetListForAUHost() const;
    bool loadFactoryPrisetForAUHost(int index);
    void setUseProgListAsFactoryPrisetForAUv3Host(bool useProgramList);

    // ---- Packs
    // Zips the current root's selected document or folder.
    bool pack(const path& archive);
    // Unzips into the User root's top directory.
    bool unpack(const path& archive) override;

    // ---- File operations of the browser, answered by the current root; at the virtual home
    // all of them fail without a message. Names are single entries of the current directory.
    bool canMakeDirectory() const;
    bool canRename(const std::string& name) const;
    bool canRemove(const std::string& name) const;
    bool canPack(const std::string& name) const;
    bool canMove(const std::string& name) const;
    bool canDuplicate(const std::string& name) const;
    // True when saving under that name would write over an entry: the same cleaned name that
    // save writes.
    bool fileExistCheckForSaving(const std::string& name) const;
    // Renames the selection; a document keeps the kind's extension.
    bool rename(const std::string& newName);
    bool remove();
    bool makeDirectory(const std::string& name);
    // The clipboard: one entry, shared by the roots and kept across navigation and pastes.
    bool copy();
    bool paste();
    bool canRenameCurrentDirectory() const;
    bool renameCurrentDirectory(const std::string& newName);
    // The User top directory and every folder below it, for choosing a move target.
    FileManager::DirectoryTree directoryListUnderUserDirectory() const;
    // The current root's message of its last failure; empty at the virtual home.
    std::string errorMessage() const;

private:
    using Lock = std::scoped_lock<std::recursive_mutex>;

    struct Backup {
        std::string presetName;
        std::string text;
    };

    Item pathToItem(const FileManager* root, const path& entry) const;
    // The flag of the item of that entry in the current directory.
    bool permission(const std::string& name, bool (Item::*granted)() const) const;
    // The current root's selection when it is a document or a folder.
    Item shareableSelection() const;
    ChildPresetDocFileManager* rootNamed(const std::string& name) const;
    std::vector<Item> topList(const ChildPresetDocFileManager* root) const;
    bool loadFromTopList(ChildPresetDocFileManager* root, int index);
    bool loadNeighbour(bool forward);
    bool deserializeDocument(const std::string& text);
    void unselectAll();
    void tellObserver();
    // The mutex is held.
    std::string place() const;

    mutable std::recursive_mutex mutex_;
    PresetDocFileManagerObserver* const observer_;
    Serializer* const serializer_;
    SerializeWhat serializeWhat_;
    const std::string name_;
    const std::string extension_;
    std::string presetName_;
    ChildPresetDocFileManager* currentRoot_ = nullptr;  // none at the virtual home
    std::vector<ChildPresetDocFileManager*> roots_;     // the existing ones: Factory, User, Program
    std::unique_ptr<ChildPresetDocFileManager> factory_;
    std::unique_ptr<ChildPresetDocFileManager> user_;
    std::unique_ptr<ChildPresetDocFileManager> program_;
    bool useProgListAsFactoryPrisetForAUv3Host_ = false;
    Item homeSelection_;
    path clipboard_;
    std::optional<Backup> backup_;
};

// A root shown at the virtual home: no path, no extension, no permission.
PresetDocFileManager::Item makeVirtualItem(const std::string& name);

}  // namespace Drevik

#endif
