/*
 * Browses and edits files below a top directory, keeping a current directory and one selected path
 * as shared state. Names given by callers become paths through entryPath, which accepts a single
 * plain entry name; new names are first cleaned by convertValidPath. Editing methods first ask the
 * matching can... question, then act through the filesystem helpers, and a refusal leaves its text
 * in errorMessage_ by way of fail(). Selecting sets selectedPath_, which load, rename, remove and
 * pack then work on, and entering a directory clears it.
 */
#include "engine/FileManager.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>

#include "engine/Filesystem.hpp"
#include "engine/Zip.hpp"

namespace Drevik {
namespace {

namespace bfs = boost::filesystem;
using path = FileManager::path;

// ancestors holds the real locations of the directories being listed, so that a symbolic link
// leading back up the tree is listed but not followed for ever.
void traverse(FileManager::DirectoryTree& items, const path& directory, unsigned depth, bool directoriesOnly,
              std::vector<path>& ancestors) {
    for (const std::string& entry : filesystem::fileList(directory, "")) {
        const path item = entry;
        if (!filesystem::is_directory(item)) {
            if (!directoriesOnly) {
                items.push_back({item, depth, false});
            }
            continue;
        }
        // Added before its contents, so a parent comes ahead of its children and the flat list can
        // be read as a tree by depth alone.
        items.push_back({item, depth, true});
        boost::system::error_code ec;
        const path real = bfs::canonical(item, ec);
        // Only the way down to this directory is compared, so two sibling links to the same folder
        // are both followed, while a link in /a/b that leads to /a is listed and left closed. A
        // directory whose real location can't be resolved is also listed without being entered.
        if (ec || std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end()) {
            continue;
        }
        ancestors.push_back(real);
        traverse(items, item, depth + 1, directoriesOnly, ancestors);
        // Restores the list to the way down to this directory before the next sibling is looked
        // at.
        ancestors.pop_back();
    }
}

std::vector<path> realLocation(const path& directory) {
    boost::system::error_code ec;
    const path real = bfs::canonical(directory, ec);
    return ec ? std::vector<path>{} : std::vector<path>{real};
}

// These are std::string rather than character pointers so that callers can append a line break and
// a path with +.
const std::string NOT_LOADABLE = "The selected file can not be load.";
const std::string NO_FILE_SELECTED = "No file selected.";
const std::string NOT_SAVABLE = "It can not be saved here.";
const std::string SAVE_FAILED = "Failed to save.";
const std::string NOTHING_SELECTED = "No file (or directory) selected.";
const std::string NOT_RENAMABLE = "The selected file (or directory) can not be renamed.";
const std::string RENAME_FAILED = "Failed to rename file (or directory).";
const std::string NOT_REMOVABLE = "The selected file (or directory) can not be deleted.";
const std::string REMOVE_FAILED = "Failed to delete the file (or directory).";
const std::string NO_DIRECTORY_HERE = "No directory can be created in this directory.";
const std::string SAME_NAME_EXISTS = "There is a directory with the same name.";
const std::string MAKE_DIRECTORY_FAILED = "Failed to create the directory.";
const std::string NOT_PASTABLE = "Copied file can not be pasted into this directory.";
const std::string DIRECTORY_EMPTY = "The directory is empty.";
const std::string PACK_FAILED = "Failed to pack the file.";
const std::string NOT_UNPACKABLE = "The file can not be unpacked into this directory.";
const std::string UNPACK_FAILED = "Failed to unpack the file.";
const std::string DIRECTORY_NOT_RENAMABLE = "The directory names can not be changed.";
const std::string RENAME_DIRECTORY_FAILED = "Failed to rename the directory.";

}  // namespace

const std::string& FileManager::invalidCharactersForPath() {
    // Built on first use, so it is also ready for code that runs during static initialisation,
    // whatever the order of the source files.
    static const std::string characters = "\\/:*?\"'<>|";
    return characters;
}

bool FileManager::isContainingInvalidCharactersForPath(const std::string& name) {
    return name.find_first_of(invalidCharactersForPath()) != std::string::npos;
}

// Refuses only what would leave the current directory or cut the path short. It is looser than
// invalidCharactersForPath(), so an existing file named a:b can still be selected although save
// would write that name as a-b.
bool FileManager::isEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Replaces each listed character with a dash: a/b:c becomes a-b-c, so a slash never turns into a
// subdirectory. An empty name, "..", or a zero byte passes through unchanged, which is why callers
// still check the result with isEntryName or entryPath.
std::string FileManager::convertValidPath(const path& name) {
    std::string text = name.string();
    std::replace_if(
        text.begin(), text.end(), [](char c) { return invalidCharactersForPath().find(c) != std::string::npos; }, '-');
    return text;
}

FileManager::DirectoryTree FileManager::directoryList(const path& directory) {
    // The directory itself comes first at depth 0, so its subdirectories start at depth 1.
    DirectoryTree items{{directory, 0, true}};
    std::vector<path> ancestors = realLocation(directory);
    traverse(items, directory, 1, true, ancestors);
    return items;
}

// Appends to items what lies below directory but not directory itself; entries already in items
// stay, and depth is the level given to the first layer.
void traverseDirectory(FileManager::DirectoryTree& items, const FileManager::path& directory, unsigned depth,
                       bool directoriesOnly) {
    std::vector<path> ancestors = realLocation(directory);
    traverse(items, directory, depth, directoriesOnly, ancestors);
}

// Members are initialised in the order the class declares them, so topDirectory_ has to be
// declared before currentDirectory_, which copies it.
FileManager::FileManager(std::string name, path topDirectory)
    : name_(std::move(name)), topDirectory_(std::move(topDirectory)), currentDirectory_(topDirectory_) {}

FileManager::~FileManager() = default;

// Compares the paths as written, not the places they lead to, so the top directory must be stored
// in currentDirectory_ exactly as topDirectory_ spells it.
bool FileManager::isInTopDirectory() const { return currentDirectory_ == topDirectory_; }

FileManager::DirectoryTree FileManager::directoryListUnderTopDirectory() const {
    return isNull() ? DirectoryTree{} : directoryList(topDirectory_);
}

FileManager::DirectoryTree FileManager::directoryListUnderCurrentDirectory() const {
    return isNull() ? DirectoryTree{} : directoryList(currentDirectory_);
}

// Joins a name to the current directory if it is a plain entry name. It does not ask whether the
// entry exists, and on false it leaves entry untouched.
bool FileManager::entryPath(const std::string& name, path& entry) const {
    if (isNull() || !isEntryName(name)) {
        return false;
    }
    entry = currentDirectory_ / name;
    return true;
}

bool FileManager::isSelectedFileExist() const { return !selectedPath_.empty() && filesystem::exists(selectedPath_); }

bool FileManager::isExistInCurrentDirectory(const std::string& name) const {
    path entry;
    return entryPath(name, entry) && filesystem::exists(entry);
}

std::vector<std::string> FileManager::fileList(const std::string& ext) const {
    return isNull() ? std::vector<std::string>{} : filesystem::fileList(currentDirectory_, ext);
}

// A failed selection also drops the earlier one, so later actions can't fall on a file the caller
// has moved away from.
bool FileManager::select(const std::string& name) {
    path entry;
    if (entryPath(name, entry) && filesystem::exists(entry)) {
        selectedPath_ = entry;
        return true;
    }
    unselect();
    return false;
}

// The index refers to a listing made afresh here, so it matches what a caller displays only for
// the same extension and an unchanged directory.
bool FileManager::select(std::size_t index, const std::string& ext) {
    const std::vector<std::string> list = fileList(ext);
    if (index < list.size()) {
        selectedPath_ = list[index];
        return true;
    }
    unselect();
    return false;
}

void FileManager::unselect() { selectedPath_.clear(); }

// Moves one entry on and wraps at both ends: in a list of three, forward from index 2 leads to 0
// and backward from 0 leads to 2. When the selection is empty or not in the list for ext, either
// direction takes the first entry.
bool FileManager::selectNeighbour(const std::string& ext, bool forward) {
    const std::vector<std::string> list = fileList(ext);
    if (list.empty()) {
        unselect();
        return false;
    }
    const auto found = std::find_if(list.begin(), list.end(),
                                    [this](const std::string& entry) { return path(entry) == selectedPath_; });
    std::size_t index = 0;
    if (found != list.end()) {
        const auto position = static_cast<std::size_t>(found - list.begin());
        if (forward) {
            index = position + 1 < list.size() ? position + 1 : 0;
        } else {
            index = position > 0 ? position - 1 : list.size() - 1;
        }
    }
    selectedPath_ = list[index];
    return true;
}

bool FileManager::next(const std::string& ext) { return selectNeighbour(ext, true); }

bool FileManager::previous(const std::string& ext) { return selectNeighbour(ext, false); }

bool FileManager::canChangeDirectoryToParentDirectory() const { return !isInTopDirectory(); }

// The target is the source's own name in the current directory. An existing target is refused, so
// pasting something into the folder it already lies in fails as well.
bool FileManager::canPaste(const path& source) const {
    path target;
    if (!filesystem::exists(source) || !entryPath(source.filename().string(), target) || filesystem::exists(target)) {
        return false;
    }
    // A folder pasted into itself would copy without end.
    return !(filesystem::is_directory(source) && filesystem::isDescendant(currentDirectory_, source));
}

// Unlike the permissions below, this needs a regular file, so a selected directory can't be
// loaded. An empty name fails in entryPath.
bool FileManager::canLoad(const std::string& name) const {
    path entry;
    return entryPath(name, entry) && filesystem::is_regular_file(entry);
}

// Each permission asks the file system itself, so that a subclass narrowing one of them leaves
// the others as they are.
bool FileManager::canRename(const std::string& name) const { return isExistInCurrentDirectory(name); }

bool FileManager::canRemove(const std::string& name) const { return isExistInCurrentDirectory(name); }

bool FileManager::canCopy(const std::string& name) const { return isExistInCurrentDirectory(name); }

bool FileManager::canPack(const std::string& name) const { return isExistInCurrentDirectory(name); }

bool FileManager::canMove(const std::string& name) const { return isExistInCurrentDirectory(name); }

bool FileManager::canDuplicate(const std::string& name) const { return isExistInCurrentDirectory(name); }

// The directory changes below all pass through here, so the selection never stays behind in a
// directory that was left.
void FileManager::enter(const path& directory) {
    currentDirectory_ = directory;
    unselect();
}

void FileManager::changeDirectoryToTopDirectory() { enter(topDirectory_); }

bool FileManager::changeDirectoryToParentDirectory() {
    // The top directory is tested apart from the permission, so the limit holds whatever the
    // permission answers.
    if (!canChangeDirectoryToParentDirectory() || isInTopDirectory()) {
        return false;
    }
    enter(currentDirectory_.parent_path());
    return true;
}

// Goes down a single level: entryPath refuses ".." and names with a slash. changeDirectory takes
// longer relative paths.
bool FileManager::changeDirectoryToSubDirectory(const std::string& name) {
    path entry;
    if (!canChangeDirectoryToSubDirectory() || !entryPath(name, entry) || !filesystem::is_directory(entry)) {
        return false;
    }
    enter(entry);
    return true;
}

// The path is taken from the top directory, not from the current one.
bool FileManager::changeDirectory(const path& relative) {
    if (isNull() || relative.string().find('\0') != std::string::npos) {
        return false;
    }
    const path target = topDirectory_ / relative;
    if (!filesystem::is_directory(target) || !filesystem::isDescendant(target, topDirectory_)) {
        return false;
    }
    // Kept as the top directory and the real way down from it, so that ".." or a link inside
    // the relative part never shows in the current directory.
    boost::system::error_code ec;
    // Resolves both sides to real locations first, so an existing sub/../other is kept as other
    // below the top directory.
    const path inside = bfs::relative(target, topDirectory_, ec);
    if (ec) {
        return false;
    }
    // The top directory itself comes back as "."; appending that would give a path
    // isInTopDirectory no longer recognises.
    enter(inside == "." ? topDirectory_ : topDirectory_ / inside);
    return true;
}

// Returns false in all cases, so a caller can record the message and leave in one statement.
bool FileManager::fail(const std::string& message) {
    errorMessage_ = message;
    return false;
}

std::pair<bool, std::string> FileManager::load() {
    errorMessage_.clear();
    // Only the file name is passed on and looked up in the current directory, so the selection has
    // to lie there. A failure while reading is reported through the returned pair, not through
    // errorMessage_.
    if (!canLoad(selectedPath_.filename().string())) {
        fail(selectedPath_.empty() ? NO_FILE_SELECTED : NOT_LOADABLE);
        return {false, std::string()};
    }
    return filesystem::readTextFromFile(selectedPath_.string(), true);
}

bool FileManager::save(const std::string& fileName, const std::string& text) {
    errorMessage_.clear();
    if (!canSave()) {
        return fail(NOT_SAVABLE);
    }
    const std::string cleaned = convertValidPath(fileName);
    path target;
    if (!entryPath(cleaned, target) || !filesystem::writeTextToFile(target.string(), text, true)) {
        return fail(SAVE_FAILED);
    }
    // The file is selected under its cleaned name, which can differ from the one passed in: "take
    // 1/2" is saved and selected as "take 1-2".
    select(cleaned);
    return true;
}

bool FileManager::rename(const std::string& newName) {
    if (selectedPath_.empty()) {
        return fail(NOTHING_SELECTED);
    }
    if (!canRename(selectedPath_.filename().string())) {
        return fail(NOT_RENAMABLE);
    }
    const std::string cleaned = convertValidPath(newName);
    // Built on the selection's own parent, and the cleaned name holds no slash, so a rename never
    // moves the entry to another directory.
    const path target = selectedPath_.parent_path() / cleaned;
    if (!isEntryName(cleaned) || !filesystem::rename(selectedPath_, target)) {
        return fail(RENAME_FAILED);
    }
    errorMessage_.clear();
    // The old path no longer names the entry, so the selection has to follow it.
    selectedPath_ = target;
    return true;
}

bool FileManager::remove() {
    if (!canRemove(selectedPath_.filename().string())) {
        return fail(NOT_REMOVABLE);
    }
    if (selectedPath_.empty()) {
        return fail(NOTHING_SELECTED);
    }
    // Used for a single file as well as for a directory.
    if (!filesystem::removeDirectory(selectedPath_)) {
        return fail(REMOVE_FAILED);
    }
    errorMessage_.clear();
    unselect();
    return true;
}

bool FileManager::makeDirectory(const std::string& name) {
    errorMessage_.clear();
    if (!canMakeDirectory()) {
        return fail(NO_DIRECTORY_HERE);
    }
    const std::string cleaned = convertValidPath(name);
    path target;
    if (!entryPath(cleaned, target)) {
        return fail(MAKE_DIRECTORY_FAILED);
    }
    // Asked before creating so that a taken name gets its own message; a plain file of that name
    // counts too.
    if (filesystem::exists(target)) {
        return fail(SAME_NAME_EXISTS);
    }
    if (!filesystem::createDirectory(target)) {
        return fail(MAKE_DIRECTORY_FAILED);
    }
    select(cleaned);
    return true;
}

bool FileManager::copyFilesToCurrentDirectory(const path& source) {
    // canPaste has already refused an existing target, so the copy below does not start on a name
    // that is taken.
    if (!canPaste(source)) {
        return fail(NOT_PASTABLE + "\n" + currentDirectory_.string());
    }
    errorMessage_.clear();
    // Copies a folder with everything in it as well as a single file.
    return filesystem::copyFile(source, currentDirectory_ / source.filename());
}

bool FileManager::pack(const path& archive) {
    errorMessage_.clear();
    if (!isSelectedFileExist()) {
        return fail(NOTHING_SELECTED);
    }
    // An empty folder is caught before zip runs and reported with its own message.
    if (filesystem::is_directory(selectedPath_) && filesystem::isEmptyDirectory(selectedPath_)) {
        return fail(DIRECTORY_EMPTY);
    }
    if (!zip(selectedPath_, archive)) {
        return fail(PACK_FAILED);
    }
    return true;
}

bool FileManager::unpack(const path& archive) {
    errorMessage_.clear();
    if (!canUnpackIntoTopDirectory()) {
        return fail(NOT_UNPACKABLE + "\n" + topDirectory_.string());
    }
    // Unpacks into the top directory, wherever the current directory stands. The null test comes
    // first so that unzip isn't called for a null manager.
    if (isNull() || !unzip(archive, topDirectory_)) {
        return fail(UNPACK_FAILED);
    }
    return true;
}

// The top directory is excluded because topDirectory_ is not updated by a rename and would go on
// naming the old place.
bool FileManager::canRenameCurrentDirectory() const { return !isNull() && !isInTopDirectory(); }

bool FileManager::renameCurrentDirectory(const std::string& newName) {
    if (!canRenameCurrentDirectory()) {
        return fail(DIRECTORY_NOT_RENAMABLE);
    }
    const std::string cleaned = convertValidPath(newName);
    if (!isEntryName(cleaned)) {
        return fail(RENAME_DIRECTORY_FAILED);
    }
    // The current directory lies below the top one here, so its parent is the top directory or
    // something under it, and the new name stays inside.
    const path target = currentDirectory_.parent_path() / cleaned;
    if (filesystem::exists(target)) {
        return fail(SAME_NAME_EXISTS);
    }
    if (!filesystem::rename(currentDirectory_, target)) {
        return fail(RENAME_DIRECTORY_FAILED);
    }
    errorMessage_.clear();
    // Entering the new path replaces the stale one and clears a selection that still carries the
    // old folder name.
    enter(target);
    return true;
}

}  // namespace Drevik
