#ifndef DREVIK_TESTS_LV2_LV2TEST_HPP
#define DREVIK_TESTS_LV2_LV2TEST_HPP

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/MidiFileReader.hpp"
#include "tests/lv2/Lv2Host.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Test {

// A test of the plug-in as a host loads it: the user's folders and settings in a fresh home, the
// resources the bundle carries, and a lilv world that sees the build's bundle.
class Lv2Test : public ::testing::Test {
protected:
    Lv2Test();

    Lv2World& world() { return *world_; }
    const std::filesystem::path& folder() const { return home_.path(); }

private:
    TemporaryHome home_;
    std::optional<Lv2World> world_;
};

// Plays a song through an instance as a host plays it: a rolling transport at the song's first
// tempo from frame 0, every message at its frame, blocks of blockFrames, tailSeconds after the end.
void playSong(Lv2Instance& instance, const Host::MidiSong& song, double tailSeconds, std::uint32_t blockFrames);

// Runs a program with those words and waits for it; its exit status, -1 when it did not run or end.
int runProgram(const std::vector<std::string>& words);

// The first frame at which two signals differ by more than tolerance; the shorter length when
// none does.
std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b, float tolerance = 0.0f);

}  // namespace Drevik::Test

#endif
