/*
 * Turns the two pack operations into ZipArchive calls, choosing on packing between a whole folder
 * and a single file.
 */
#include "engine/Zip.hpp"

#include "engine/Filesystem.hpp"
#include "platform/ziparchive/ZipArchive.hpp"

namespace Drevik {

bool zip(const boost::filesystem::path& source, const boost::filesystem::path& archive) {
    if (filesystem::is_directory(source)) {
        return ZipArchive::zipDirectory(source.string(), archive.string(), true);
    }
    // A single file is passed as a list of one.
    return ZipArchive::zipFiles({source.string()}, archive.string());
}

bool unzip(const boost::filesystem::path& archive, const boost::filesystem::path& destination) {
    return ZipArchive::unzip(archive.string(), destination.string());
}

}  // namespace Drevik
