/*
 * Gives a test its own folder tree and steers three environment variables into it, then clears
 * them and deletes the tree on destruction. The environment belongs to the whole process, so only
 * one such object may live at a time.
 */
#include "tests/support/TemporaryHome.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Drevik::Test {

TemporaryHome::TemporaryHome() {
    // mkdtemp overwrites the six X in place, so it needs a writable string, which afterwards holds
    // the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "drevik-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    std::filesystem::create_directories(dataRoot());
    std::filesystem::create_directories(configRoot());
    std::filesystem::create_directories(resourceRoot());
    ::setenv("DREVIK_HOME", dataRoot().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", configRoot().c_str(), 1);
    ::setenv("DREVIK_RESOURCES", resourceRoot().c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    ::unsetenv("DREVIK_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("DREVIK_RESOURCES");
    std::error_code ignored;
    // A test may have taken rights from the root, and remove_all needs them to list and unlink.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TemporaryHome::write(const std::string& relative, const std::string& text) const {
    const auto target = root / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
    return target;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace Drevik::Test
