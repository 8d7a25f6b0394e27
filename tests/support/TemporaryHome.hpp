#ifndef DREVIK_TESTS_SUPPORT_TEMPORARYHOME_HPP
#define DREVIK_TESTS_SUPPORT_TEMPORARYHOME_HPP

#include <filesystem>
#include <string>

namespace Drevik::Test {

// A fresh folder for one test, removed at the end. While it lives, DREVIK_HOME,
// XDG_CONFIG_HOME and DREVIK_RESOURCES point into it, so no test touches the
// user's own files. Not for tests that run threads reading the environment.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path dataRoot() const { return root / "data"; }
    std::filesystem::path configRoot() const { return root / "config"; }
    std::filesystem::path resourceRoot() const { return root / "resources"; }

    // Writes text to a file below the folder, creating parent folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path root;
};

// The bytes of a file, read on their own (not through the code under test); empty when it
// cannot be read.
std::string fileText(const std::filesystem::path& file);

}  // namespace Drevik::Test

#endif
