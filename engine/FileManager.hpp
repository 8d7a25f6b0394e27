#ifndef DREVIK_ENGINE_FILEMANAGER_HPP
#define DREVIK_ENGINE_FILEMANAGER_HPP

#include <boost/filesystem/path.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Drevik {

// One browsable directory tree: a named top directory that navigation never leaves, a current
// directory inside it, at most one selected entry of the current directory, permission queries
// that subclasses narrow, the file operations of a document browser and the message of the last
// failure, for the browser's alert. Every operation is virtual so that a subclass can forbid or
// re-route it.
//
// Names handed to the operations are single entries of the current directory: a name that is
// empty, "." or "..", or that holds a "/", is refused, so no operation reaches outside the
// current directory through a name. Names the user types (save, rename, new folder) have the
// characters of invalidCharactersForPath replaced by "-" first. Nothing is ever replaced by a
// rename, a new folder or a paste; only save writes over a file of the same name.
//
// A manager made with an empty top directory is null: it stands for a root that does not exist,
// and every operation on files fails in it. Not thread-safe; its owner serialises the calls.
class FileManager {
public:
    using path = boost::filesystem::path;

    // One line of a directory tree listing: depth 0 for the directory the listing starts from.
    struct directory_tree_item {
        path directory;
        unsigned depth = 0;
        bool isDirectory = true;
    };
    using DirectoryTree = std::vector<directory_tree_item>;

    // Backslash, slash, colon, asterisk, question mark, double quote, apostrophe, less-than,
    // greater-than and vertical bar.
    static const std::string& invalidCharactersForPath();
    static bool isContainingInvalidCharactersForPath(const std::string& name);
    // True for a name that stands for one entry of a folder: not empty, not "." or "..", and
    // holding no "/" and no NUL (behind which the system would see a shorter name).
    static bool isEntryName(const std::string& name);
    // The text with every invalid character replaced by "-".
    static std::string convertValidPath(const path& name);
    // The directory itself at depth 0, then every directory below it, depth first, siblings in
    // listing order. A symbolic link that leads back to a directory being listed is listed but
    // not entered.
    static DirectoryTree directoryList(const path& directory);

    FileManager(std::string name, path topDirectory);
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;
    virtual ~FileManager();

    virtual std::string name() const { return name_; }
    virtual bool isNull() const { return topDirectory_.empty(); }
    virtual path topDirectory() const { return topDirectory_; }
    virtual path currentDirectory() const { return currentDirectory_; }
    virtual bool isInTopDirectory() const;
    virtual DirectoryTree directoryListUnderTopDirectory() const;
    virtual DirectoryTree directoryListUnderCurrentDirectory() const;

    // ---- Selection
    virtual path selectedPath() const { return selectedPath_; }
    virtual bool isSelectedFileExist() const;
    virtual bool isExistInCurrentDirectory(const std::string& name) const;
    // Full paths of the current directory's entries (filesystem::fileList).
    virtual std::vector<std::string> fileList(const std::string& ext) const;
    // Selects the entry of that name when it exists; otherwise clears the selection.
    virtual bool select(const std::string& name);
    // Selects the entry at that index of fileList(ext); otherwise clears the selection.
    virtual bool select(std::size_t index, const std::string& ext);
    virtual void unselect();
    // The entry after (before) the selection in fileList(ext), wrapping round; the first one
    // when the selection is not in the list. False only for an empty list.
    virtual bool next(const std::string& ext);
    virtual bool previous(const std::string& ext);

    // ---- Permissions
    virtual bool canChangeDirectoryToParentDirectory() const;
    virtual bool canChangeDirectoryToSubDirectory() const { return true; }
    virtual bool canSave() const { return true; }
    virtual bool canMakeDirectory() const { return true; }
    // The source exists, no entry of its name is in the current directory, and the current
    // directory does not lie inside the source.
    virtual bool canPaste(const path& source) const;
    virtual bool canUnpackIntoTopDirectory() const { return true; }
    virtual bool canLoad(const std::string& name) const;
    virtual bool canRename(const std::string& name) const;
    virtual bool canRemove(const std::string& name) const;
    virtual bool canCopy(const std::string& name) const;
    virtual bool canPack(const std::string& name) const;
    virtual bool canMove(const std::string& name) const;
    virtual bool canDuplicate(const std::string& name) const;

    // ---- Navigation; every change of directory clears the selection
    virtual void changeDirectoryToTopDirectory();
    virtual bool changeDirectoryToParentDirectory();
    virtual bool changeDirectoryToSubDirectory(const std::string& name);
    // To top directory / relative (empty: the top directory), taken only when it is a directory
    // whose real location, symbolic links resolved, lies inside the real top directory.
    virtual bool changeDirectory(const path& relative);

    // ---- File operations; a failure sets errorMessage
    // The selected file's text, read under the file lock.
    virtual std::pair<bool, std::string> load();
    // Writes the text to a file of that (cleaned) name in the current directory and selects it.
    virtual bool save(const std::string& fileName, const std::string& text);
    virtual bool rename(const std::string& newName);
    virtual bool remove();
    virtual bool makeDirectory(const std::string& name);
    // Copies a file or a folder with everything in it into the current directory, under its
    // own name.
    virtual bool copyFilesToCurrentDirectory(const path& source);
    // Zips the selection to the archive path; callers ask canPack first.
    virtual bool pack(const path& archive);
    // Unzips the archive into the top directory.
    virtual bool unpack(const path& archive);
    virtual bool canRenameCurrentDirectory() const;
    virtual bool renameCurrentDirectory(const std::string& newName);
    virtual std::string errorMessage() const { return errorMessage_; }

private:
    // current directory / name when the name is a single entry name and the tree exists.
    bool entryPath(const std::string& name, path& entry) const;
    // The current directory becomes directory, and the selection is cleared.
    void enter(const path& directory);
    bool selectNeighbour(const std::string& ext, bool forward);
    bool fail(const std::string& message);

    std::string name_;
    path topDirectory_;
    path currentDirectory_;
    path selectedPath_;
    std::string errorMessage_;
};

// The recursion behind FileManager::directoryList: appends each entry of the directory's
// listing, a directory at the given depth followed by its own entries at depth + 1; files only
// when directoriesOnly is false.
void traverseDirectory(FileManager::DirectoryTree& items, const FileManager::path& directory, unsigned depth,
                       bool directoriesOnly);

}  // namespace Drevik

#endif
