#ifndef DREVIK_TESTS_SUPPORT_FRESHTEMPORARYDIRECTORY_HPP
#define DREVIK_TESTS_SUPPORT_FRESHTEMPORARYDIRECTORY_HPP

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Drevik::Test {

// Points TMPDIR at a fresh folder while it lives and removes the folder afterwards, so what
// the code caches in the system's temporary directory (the wavetables) never touches the
// machine's own. As a global environment it covers a whole test program; register it with
// ::testing::AddGlobalTestEnvironment(new FreshTemporaryDirectory) in one of its files.
class FreshTemporaryDirectory : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    std::string previous;
    bool hadPrevious = false;
};

}  // namespace Drevik::Test

#endif
