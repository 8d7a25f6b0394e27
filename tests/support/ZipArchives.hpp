#ifndef DREVIK_TESTS_SUPPORT_ZIPARCHIVES_HPP
#define DREVIK_TESTS_SUPPORT_ZIPARCHIVES_HPP

#include <filesystem>
#include <string>
#include <vector>

namespace Drevik::Test {

// One entry of an archive made by hand. Unix entries carry their mode in the high half of the
// external attributes; a declared size or CRC other than the real one makes a lying entry.
struct Entry {
    std::string name;
    std::string content;
    unsigned mode = 0100644;
    bool unixHost = true;
    long long declaredSize = -1;
    bool wrongCrc = false;
    const char* password = nullptr;
};

// Writes the archive with exactly these entries, names taken as they stand.
void makeArchive(const std::filesystem::path& archive, const std::vector<Entry>& entries);

// The entry names of an archive in stored order; none when it cannot be opened.
std::vector<std::string> entryNames(const std::filesystem::path& archive);

}  // namespace Drevik::Test

#endif
