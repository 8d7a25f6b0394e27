#ifndef DREVIK_PLATFORM_ZIPARCHIVE_ZIPARCHIVE_HPP
#define DREVIK_PLATFORM_ZIPARCHIVE_ZIPARCHIVE_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Zip archives of files and folders: deflate at the default level, no password, Unix
// permissions stored with each entry. An archive is written to a temporary file beside its
// path and renamed into place only when complete.
namespace Drevik::ZipArchive {

// What one unpacking may produce at most.
struct Limits {
    std::uint64_t bytes = std::uint64_t{256} << 20;
    std::size_t entries = 10000;
};

// Writes the archive anew from every file below the directory, named by its path inside the
// directory (with the directory's own name and "/" in front when keepParentDirectory); a folder
// with nothing in it becomes a folder entry. Symbolic links to files are stored as the file
// they name; symbolic links to folders are left out.
bool zipDirectory(const std::string& directory, const std::string& archive, bool keepParentDirectory);

// Writes the archive anew from the files, each entry named by the file's own name. Fails when
// any of them is not a readable file.
bool zipFiles(const std::vector<std::string>& files, const std::string& archive);

// Unpacks every entry under the destination, an existing folder, creating folders as needed and
// replacing files of the same name. Entries are first unpacked into a hidden folder inside the
// destination and moved into place only once all of them came out whole, so a failure leaves
// nothing half written. Never written: entries whose name is absolute, holds a ".." element or a
// NUL byte, entries below "__MACOSX/", symbolic links, devices, pipes and sockets, and entries
// whose path in the destination passes through a symbolic link. Stored permissions are applied
// without set-user-ID, set-group-ID and sticky bits, never granting more than the process's file
// creation mask allows, and always leave the owner able to read and write. Refused whole: archives
// of more entries or more unpacked bytes than the limits, and encrypted entries.
bool unzip(const std::string& archive, const std::string& destination, const Limits& limits = {});

}  // namespace Drevik::ZipArchive

#endif
