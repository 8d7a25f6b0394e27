// How far the plug-in's turns move the main run loop's clock: with the wall clock while the host
// plays in real time, with the audio when it renders faster, never by the sum of several
// instances' audio, and without running ahead of the wall clock on a real-time host's jitter.
#include <gtest/gtest.h>

#include "lv2/MainThreadTurn.hpp"

namespace Drevik::Test {
namespace {

using Lv2::AudioPlace;
using Lv2::LONGEST_AUDIO_LAG;
using Lv2::LONGEST_TURN;
using Lv2::turnLength;

// 512 frames at 48 kHz: how much audio a turn follows when a host plays blocks of 128.
constexpr double TURN_AUDIO = 512.0 / 48000.0;

// The loop's clock, moved by one turn.
double turn(double& clock, double wallSeconds, AudioPlace& place, double audioSeconds) {
    const double length = turnLength(clock, wallSeconds, place, audioSeconds);
    clock += length;
    return length;
}

TEST(MainThreadTurnTest, ARealTimeHostsTurnsFollowTheWallClock) {
    double clock = 20.0;
    AudioPlace place;
    EXPECT_NEAR(turn(clock, 0.0, place, TURN_AUDIO), TURN_AUDIO, 1e-9);  // the first turn: its audio
    for (const double wall : {0.011, 0.015, 0.02, 0.25}) {
        EXPECT_NEAR(turn(clock, wall, place, TURN_AUDIO), wall, 1e-9);
    }
    EXPECT_NEAR(turn(clock, 5.0, place, TURN_AUDIO), LONGEST_TURN, 1e-9);
}

TEST(MainThreadTurnTest, AHostFasterThanRealTimeMovesTheClockByItsAudio) {
    double clock = 0.0;
    AudioPlace place;
    for (int k = 0; k < 1000; ++k) {
        const double length = turn(clock, 0.0002, place, TURN_AUDIO);
        ASSERT_GE(length, TURN_AUDIO - 1e-12) << "turn " << k;
    }
    EXPECT_NEAR(clock, 1000 * TURN_AUDIO, 1e-9);
    // Ten seconds of audio in one turn: the clock moves the longest turn now and the rest later.
    EXPECT_NEAR(turn(clock, 0.0, place, 10.0), LONGEST_TURN, 1e-9);
    EXPECT_NEAR(turn(clock, 0.0, place, 0.0), LONGEST_TURN, 1e-9);
}

TEST(MainThreadTurnTest, InstancesRenderingSideBySideMoveTheClockByTheAudioOfTheOneAhead) {
    // Each counts its audio from the clock's time at its first turn, so the second, whose first
    // turn comes after the first's, is a turn ahead.
    double clock = 3.0;
    AudioPlace first, second;
    for (int k = 0; k < 300; ++k) {
        turn(clock, 0.0, first, TURN_AUDIO);
        turn(clock, 0.0, second, TURN_AUDIO);
    }
    EXPECT_NEAR(clock, 3.0 + 301 * TURN_AUDIO, 1e-9);
    // The first renders twice as much audio as the second: the clock follows the first.
    for (int k = 0; k < 300; ++k) {
        turn(clock, 0.0, first, 2 * TURN_AUDIO);
        turn(clock, 0.0, second, TURN_AUDIO);
    }
    EXPECT_NEAR(clock, 3.0 + 900 * TURN_AUDIO, 1e-9);
}

TEST(MainThreadTurnTest, AudioThatFellBehindMovesTheClockAgainAfterAtMostTheLongestLag) {
    double clock = 0.0;
    AudioPlace place;
    turn(clock, 0.0, place, TURN_AUDIO);
    clock += 600.0;  // ten minutes on the wall clock and other instances' turns without this one
    double audio = 0.0;
    while (turn(clock, 0.0, place, TURN_AUDIO) == 0.0) {
        audio += TURN_AUDIO;
        ASSERT_LT(audio, LONGEST_AUDIO_LAG);
    }
    for (int k = 0; k < 100; ++k) EXPECT_NEAR(turn(clock, 0.0, place, TURN_AUDIO), TURN_AUDIO, 1e-9);
}

TEST(MainThreadTurnTest, ARealTimeHostsJitterDoesNotRunTheClockAheadOfTheWallClock) {
    // The worker serves the turns unevenly, two in quick succession, then a long wait, but the
    // audio keeps to the wall clock on the whole: so does the loop's clock.
    double clock = 0.0, wall = 0.0;
    AudioPlace place;
    for (int k = 0; k < 10000; ++k) {
        const double elapsed = k % 2 == 0 ? 0.1 * TURN_AUDIO : 1.9 * TURN_AUDIO;
        wall += elapsed;
        turn(clock, elapsed, place, TURN_AUDIO);
    }
    EXPECT_GE(clock, wall - 1e-9);
    EXPECT_LE(clock, wall + LONGEST_AUDIO_LAG);
}

}  // namespace
}  // namespace Drevik::Test
