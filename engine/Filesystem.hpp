#ifndef DREVIK_ENGINE_FILESYSTEM_HPP
#define DREVIK_ENGINE_FILESYSTEM_HPP

#include <boost/filesystem/path.hpp>
#include <string>
#include <utility>
#include <vector>

// File utilities of the engine. Nothing here throws on an ordinary failure: each function answers
// a boolean (or an empty result) and the directory operations write one line naming the
// operation, the path and the system's error description to standard error. No operation
// replaces an existing item: moving or copying onto a name that exists fails.
namespace Drevik::filesystem {

using path = boost::filesystem::path;

// The string without one trailing "/".
std::string trimLastSlash(const std::string& text);

// The string without one leading "." (a path extension becomes the bare extension).
std::string trimHeadDot(const std::string& text);

// The system's temporary directory, without a trailing "/".
std::string temporaryPath();

// True when anything exists at the path (symbolic links followed).
bool exists(const path& target);

// True when something exists at the path and it is not a directory.
bool is_regular_file(const path& target);

bool is_directory(const path& target);

// Moves or renames a file or a directory tree, also across file systems. Fails when anything
// exists at the destination.
bool rename(const path& from, const path& to);

// Creates the directory; with intermediate, the missing directories above it too (an existing
// directory then counts as success). Without intermediate an existing item fails.
bool createDirectory(const path& directory, bool intermediate = false);

// Removes a file or a whole directory tree (symbolic links themselves, never their targets).
bool removeDirectory(const path& target);

// Copies a file or a directory tree (symbolic links as links) to a new path. Fails when
// anything exists at the destination; a tree that fails half way is removed again.
bool copyFile(const path& from, const path& to);
bool copyDirectory(const path& from, const path& to);

// Full paths of the directory's entries, directories first, then files, each group sorted by
// name byte for byte. With an extension ("ext" or ".ext"; "" and "." mean none) only names
// ending in ".ext" are listed, directories included.
std::vector<std::string> fileList(const path& directory, const std::string& extension);

// True when the directory can be listed and has no entries.
bool isEmptyDirectory(const path& directory);

// True when target is base itself or lies below it, both taken with symbolic links resolved
// as far as they exist.
bool isDescendant(const path& target, const path& base);

// True when parent is the directory directly above child.
bool isParent(const path& parent, const path& child);

// The whole file's bytes, under an exclusive advisory lock when asked. A file that cannot be
// opened prints "ERROR! : readTextFromFile(<path>) fopen faild." without a newline.
std::pair<bool, std::string> readTextFromFile(const std::string& file, bool lock);

// Replaces the file's contents with the text up to its first NUL byte. The text goes to a
// temporary file in the same folder, which is flushed to disk and renamed over the file, so a
// reader sees the old contents or the new ones, never a mix; any write error leaves the old
// file as it was and answers false. With lock, the old file is held under an exclusive
// advisory lock for the whole replacement. A symbolic link at the path keeps pointing at the
// file it names, which is the one replaced.
bool writeTextToFile(const std::string& file, const std::string& text, bool lock);

}  // namespace Drevik::filesystem

#endif
