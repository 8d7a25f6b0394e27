/*
 * Makes a unique folder, remembers the old TMPDIR and points the variable at the folder, then
 * undoes both in TearDown.
 */
#include "tests/support/FreshTemporaryDirectory.hpp"

#include <cstdlib>
#include <stdexcept>

namespace Drevik::Test {

void FreshTemporaryDirectory::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drevik-tmp-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    if (const char* value = std::getenv("TMPDIR")) {
        previous = value;
        hadPrevious = true;
    }
    ::setenv("TMPDIR", folder.c_str(), 1);
}

void FreshTemporaryDirectory::TearDown() {
    if (hadPrevious)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // With an error code, a failed removal does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace Drevik::Test
