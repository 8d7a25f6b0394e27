// The instrument under abuse: every note at once at full velocity, notes and controllers at every
// frame, notes one frame long, every parameter at each end of its range alone and all together:
// the output stays finite and bounded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/audiounit/AUParameterTree.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/SoundChecks.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using AudioUnit::AUAudioFrameCount;

class MidiStorms : public ValidationTest {
protected:
    const std::unique_ptr<Instrument> instrument = Instrument::load();
    HostSession host{instrument->sharedUnit()};
};

TEST_F(MidiStorms, EveryNoteAtFullVelocityAtOnce) {
    for (int note = 0; note < 128; ++note) host.noteOn(note, 127);
    host.renderSeconds(0.5);
    for (int note = 0; note < 128; ++note) host.noteOff(note);
    host.renderSeconds(0.5);
    expectSane(host.output(), "all 128 notes at velocity 127");
}

// A note on and off at every frame of every call, on rotating keys and channels, under a pitch
// bend that swings from end to end at every frame.
TEST_F(MidiStorms, NotesAndBendsAtEveryFrame) {
    for (int call = 0; call < 12; ++call) {
        for (AUAudioFrameCount frame = 0; frame < 256; ++frame) {
            const int note = int((call * 256 + frame) * 7 % 128);
            const auto channel = std::uint8_t(frame % 16);
            host.midi(std::uint8_t((frame % 2 == 0 ? 0x90 : 0x80) | channel), std::uint8_t(note), 127, frame);
            host.midi(std::uint8_t(0xE0 | channel), 0, frame % 2 == 0 ? 0 : 127, frame);
        }
        host.renderCall(256);
    }
    host.renderSeconds(0.3);
    expectSane(host.output(), "note on, note off and full pitch bend at every frame");
}

// Notes that last one frame, or no frame at all (on and off at the same time), repeated fast.
TEST_F(MidiStorms, NotesOfOneFrameOrNone) {
    for (int call = 0; call < 24; ++call) {
        for (AUAudioFrameCount frame = 0; frame < 256; frame += 8) {
            const auto note = std::uint8_t(24 + (call + frame) % 96);
            host.noteOn(note, 127, frame);
            host.noteOff(note, frame + (call % 2));
        }
        host.renderCall(256);
    }
    host.renderSeconds(0.3);
    expectSane(host.output(), "notes of one frame or none");
}

// Every controller, the channel pressure and the program change at both ends, while notes play.
TEST_F(MidiStorms, EveryControllerAtBothEnds) {
    for (const int note : {36, 60, 84}) host.noteOn(note, 127);
    for (const std::uint8_t value : {std::uint8_t(127), std::uint8_t(0), std::uint8_t(127)}) {
        for (int controller = 0; controller < 128; ++controller) {
            host.midi(0xB0, std::uint8_t(controller), value, AUAudioFrameCount(controller));
        }
        host.midi(0xD0, value, 0);
        host.midi(0xC0, value, 0);
        host.renderSeconds(0.2);
        for (const int note : {36, 60, 84}) host.noteOn(note, 127);
    }
    host.renderSeconds(0.2);
    expectSane(host.output(), "every controller at 0 and 127");
}

// A chord across the keyboard with the hold pedal down, at full velocity, as a parameter changes.
void playChord(HostSession& host) {
    host.midi(0xB0, 64, 127);
    for (const int note : {24, 48, 60, 67, 96, 120}) host.noteOn(note, 127);
}

class ParameterEnds : public ValidationTest, public ::testing::WithParamInterface<HostParameterCase> {};

TEST_P(ParameterEnds, AloneAtEachEnd) {
    const HostParameterCase& parameter = GetParam();
    const auto instrument = Instrument::load();
    HostSession host(instrument->sharedUnit());
    for (const float value : {parameter.minimum, parameter.maximum, parameter.minimum}) {
        host.parameter(parameter.address, value);
        playChord(host);
        host.renderSeconds(0.15);
        expectSane(host.output(), parameter.identifier + " at " + std::to_string(value));
    }
}

INSTANTIATE_TEST_SUITE_P(Instrument, ParameterEnds, ::testing::ValuesIn(instrumentParameters()), caseName);

class AllParameters : public ValidationTest {
protected:
    void setAll(HostSession& host, const std::function<float(const HostParameterCase&)>& value) {
        for (const HostParameterCase& parameter : instrumentParameters())
            host.parameter(parameter.address, value(parameter));
    }
};

TEST_F(AllParameters, AtTheirMinimaThenMaximaThenAtRandom) {
    const auto instrument = Instrument::load();
    HostSession host(instrument->sharedUnit());
    setAll(host, [](const HostParameterCase& parameter) { return parameter.minimum; });
    playChord(host);
    host.renderSeconds(0.3);
    expectSane(host.output(), "every parameter at its minimum");

    host.clearOutput();
    setAll(host, [](const HostParameterCase& parameter) { return parameter.maximum; });
    playChord(host);
    host.renderSeconds(0.3);
    expectSane(host.output(), "every parameter at its maximum");

    std::mt19937 random(2024);
    for (int round = 0; round < 6; ++round) {
        host.clearOutput();
        setAll(host, [&random](const HostParameterCase& parameter) {
            return std::uniform_real_distribution<float>(parameter.minimum, parameter.maximum)(random);
        });
        playChord(host);
        host.renderSeconds(0.2);
        expectSane(host.output(), "random parameter values, round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace Drevik::Validation
