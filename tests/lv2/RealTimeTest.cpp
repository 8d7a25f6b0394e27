// run() as a real-time callback: in steady state, with notes, automation and the host's
// positions in every block, it allocates nothing and reads or writes no file, nor does it while
// the host renders far faster than real time; and two instances in one process, sharing the one
// main run loop, play as each plays alone.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "tests/lv2/Lv2Test.hpp"
#include "tests/support/AllocationCount.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/ThreadIoCount.hpp"

namespace Drevik::Test {
namespace {

constexpr double RATE = 48000.0;
constexpr std::uint32_t BLOCK = 128;

class RealTimeTest : public Lv2Test {};

// One block of a busy session: a note on and off, two ports moved, and the position.
void busyBlock(Lv2Instance& instance, int block) {
    const auto key = std::uint8_t(48 + block % 24);
    instance.addPosition(0, 120.0, 1.0);
    instance.addMidi(3, 0x90, key, 100);
    instance.addMidi(BLOCK - 5, 0x80, std::uint8_t(48 + (block + 12) % 24), 0);
    instance.addMidi(BLOCK / 2, 0xe0, 0, std::uint8_t(block % 128));
    instance.setControl("FLT_1_FREQ", float(block % 10) / 10.0f);
    instance.setControl("OSC_1_PITCH_SEM", float(block % 5));
}

TEST_F(RealTimeTest, RunAllocatesNothingAndTouchesNoFile) {
    Lv2Instance instance(world(), RATE);
    instance.loadPreset(world().presets().at("Arp Pluck"));
    ThreadIoCount io;
    for (int block = 0; block < 200; ++block) {  // warm-up: every voice and every buffer in use once
        busyBlock(instance, block);
        instance.run(BLOCK);
    }
    long allocations = 0, calls = 0;
    for (int block = 0; block < 400; ++block) {
        busyBlock(instance, block);
        instance.prepareRun(BLOCK);
        const AllocationTally before = threadAllocations();
        const long ioBefore = io.callsSinceStart();
        instance.runPlugin(BLOCK);
        calls += io.callsSinceStart() - ioBefore;
        allocations += (threadAllocations() - before).heap;
        instance.finishRun(BLOCK);
    }
    std::cout << "400 run() calls: " << allocations << " allocations, " << calls << " reads or writes, "
              << instance.workerTurns() << " main-thread turns through the worker so far\n";
    EXPECT_EQ(allocations, 0);
    if (io.available()) EXPECT_EQ(calls, 0);
    EXPECT_GT(instance.workerTurns(), 0);
    EXPECT_TRUE(allFinite(instance.left) && allFinite(instance.right));
}

// A host that renders far faster than real time, as one that exports does: long blocks of dense
// MIDI and no sound, which even a slow build renders well ahead of the wall clock. The main
// thread still gets its turns after as much audio as in real time, so it takes the MIDI that
// run() queues for it after every block; a block's 768 messages fit the queue as it starts, two
// blocks' would not, and run() allocates nothing however fast the host calls it.
TEST_F(RealTimeTest, RunAllocatesNothingWhileTheHostRendersFarFasterThanRealTime) {
    constexpr std::uint32_t LONG_BLOCK = 4096;
    constexpr std::uint32_t SPACING = 64;  // frames from one burst of messages to the next
    constexpr std::uint32_t BURST = 12;    // messages at one frame
    Lv2Instance instance(world(), RATE);
    auto denseBlock = [&](int block) {
        instance.addPosition(0, 120.0, 1.0);
        for (std::uint32_t frame = 0; frame < LONG_BLOCK; frame += SPACING) {
            for (std::uint32_t k = 0; k < BURST; ++k) {
                instance.addMidi(frame, 0xe0, 0, std::uint8_t((std::uint32_t(block) + frame / SPACING + k) % 128));
            }
        }
    };
    denseBlock(0);  // warm-up: every buffer in use once
    instance.run(LONG_BLOCK);
    long allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int block = 1; block <= 60; ++block) {  // five seconds of audio
        denseBlock(block);
        instance.prepareRun(LONG_BLOCK);
        const AllocationTally before = threadAllocations();
        instance.runPlugin(LONG_BLOCK);
        allocations += (threadAllocations() - before).heap;
        instance.finishRun(LONG_BLOCK);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "5 s of audio in " << seconds << " s: " << allocations << " allocations in run()\n";
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(instance.workerTurns(), 60);
}

TEST_F(RealTimeTest, TwoInstancesSharingTheMainRunLoopPlayAsEachPlaysAlone) {
    auto play = [](Lv2Instance& instance, int block) {
        if (block == 0) {
            instance.addPosition(0, 100.0, 1.0);
            for (std::uint8_t key : {60, 67}) instance.addMidi(0, 0x90, key, 100);
        }
        instance.run(256);
    };
    std::vector<float> aloneFirst, aloneSecond;
    for (const char* preset : {"Glass Bell", "Arp Pluck"}) {
        Lv2Instance alone(world(), RATE);
        alone.loadPreset(world().presets().at(preset));
        for (int block = 0; block < 300; ++block) play(alone, block);
        (aloneFirst.empty() ? aloneFirst : aloneSecond) = alone.left;
    }
    Lv2Instance first(world(), RATE), second(world(), RATE);
    first.loadPreset(world().presets().at("Glass Bell"));
    second.loadPreset(world().presets().at("Arp Pluck"));
    for (int block = 0; block < 300; ++block) {
        play(first, block);
        play(second, block);
    }
    EXPECT_GT(rms(first.left), 1e-3f);
    EXPECT_EQ(firstDifference(first.left, aloneFirst), aloneFirst.size());
    EXPECT_EQ(firstDifference(second.left, aloneSecond), aloneSecond.size());
}

}  // namespace
}  // namespace Drevik::Test
