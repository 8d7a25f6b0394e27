/*
 * Runs a randomised stress test over two chained effectors, judging what is left sounding rather
 * than exact output bytes. Each simulated block moves a clock on, sends random key events through
 * the holder and feeds the holder's queue to the arpeggiator. A tracker is given the arpeggiator's
 * output of each block, so it follows the notes across the whole run. After the random phase the
 * keys are released and both effectors switched off before the tracker is examined.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "dsp/midi/Arpeggiator.hpp"
#include "dsp/midi/KeyboardHolder.hpp"
#include "tests/dsp/midi/MidiTestSupport.hpp"

namespace {

using Drevik::Clock;
using Drevik::GrooveClockAdapter;
using Drevik::TimeSignature;
using Drevik::MIDI::Arpeggiator;
using Drevik::MIDI::KeyboardHolder;
using Drevik::MIDI::QUANTIZATION_RATE;
using namespace Drevik::Test;

// Hold, then the arpeggiator on the swung clock, as the engine runs them, played and switched at
// random with transport loops: once every key is up and both are off, nothing may still sound,
// and no note may start twice without ending in between.
TEST(EffectorChain, RandomPlayingAndSwitchingLeavesNoHangingNotes) {
    for (TimeSignature metre : {TimeSignature{4, 4}, TimeSignature{6, 8}}) {
        // Seeding from the metre gives 4/4 and 6/8 different sequences, while a rerun of the same
        // build repeats them, so a failure can be reproduced.
        std::mt19937 random(metre.denominator);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

        KeyboardHolder holder;
        Arpeggiator arpeggiator(16);
        Clock clock;
        GrooveClockAdapter groove;
        SoundingNotes sounding;
        std::array<bool, 16> down{};  // keys 60..67 on channels 0 and 1
        bool holdOn = false;
        bool arpeggiatorOn = true;
        double beat = 0.0;

        auto runBlock = [&](const MidiQueue& in) {
            // The clock has to take the new beat before the groove adapter reads it, and both must
            // be current before the effectors run.
            clock.hostSync_pre(metre, 120.0, beat, 0.0);
            groove.process(&clock, 0.6, 0.0);
            holder.activate(holdOn);
            arpeggiator.activate(arpeggiatorOn);
            const MidiQueue& held = holder.process(in, clock);
            // Changes pile up in the holder until they are cleared, and nothing here reads them.
            holder.changedHeldNotes().clear();
            sounding.apply(arpeggiator.process(held, groove));
            clock.hostSync_post(256, 48000.0f);
            beat += 0.05;
        };

        for (int block = 0; block < 4000; ++block) {
            MidiQueue in;
            for (int k = 0; k < 2; ++k) {
                if (chance(0.15)) {
                    const int key = pick(0, 15);
                    const int channel = key / 8;
                    const int note = 60 + key % 8;
                    // The down flag picks press or release, so no key gets two note-ons in a row;
                    // key 13 is note 65 on channel 1. Velocity starts at 1 because MIDI reads a
                    // note-on with velocity 0 as a note-off.
                    in.push_back(down[key] ? off(note, channel) : on(note, pick(1, 127), channel));
                    down[key] = !down[key];
                }
            }
            holdOn = chance(0.02) ? !holdOn : holdOn;
            arpeggiatorOn = chance(0.02) ? !arpeggiatorOn : arpeggiatorOn;
            if (chance(0.01)) {
                holder.setMode(static_cast<unsigned>(pick(0, 1)));
            }
            if (chance(0.02)) {
                arpeggiator.setStyle(static_cast<Arpeggiator::ARPEGGIO_STYLE>(pick(1, 6)));
                arpeggiator.setSyncToKeyOn(chance(0.5));
                arpeggiator.setRate(static_cast<QUANTIZATION_RATE>(pick(1, 4)));
                arpeggiator.setOctaveRange(static_cast<unsigned>(pick(0, 3)));
                arpeggiator.setDuration(static_cast<float>(pick(0, 10)) / 10.0f);
                arpeggiator.setStepLength(static_cast<unsigned>(pick(1, 16)));
                arpeggiator.setPatternLength(static_cast<unsigned>(pick(0, 16)));
                arpeggiator.step(static_cast<unsigned>(pick(0, 15)))
                    .setDuration(static_cast<float>(pick(0, 30)) / 10.0f);
                arpeggiator.step(static_cast<unsigned>(pick(0, 15))).setActive(chance(0.7));
                arpeggiator.step(static_cast<unsigned>(pick(0, 15))).setProgram(pick(-4, 4));
            }
            if (chance(0.005)) {
                // Jumps landing before the start are clamped: from beat 3, going back 8 gives 0.
                beat = std::max(0.0, beat - pick(1, 8));  // the host loops back
            }
            runBlock(in);
        }

        MidiQueue release;
        for (int key = 0; key < 16; ++key) {
            if (down[key]) {
                release.push_back(off(60 + key % 8, key / 8));
            }
        }
        // Hold and arpeggiator are still as the loop left them, so notes may outlast their keys
        // and fall to the switch-off below.
        runBlock(release);
        holdOn = false;
        arpeggiatorOn = false;
        // The flags are passed on before processing, so the first empty block already carries the
        // switch-off.
        for (int i = 0; i < 3; ++i) {
            runBlock({});
        }
        EXPECT_TRUE(sounding.sounding().empty()) << metre.denominator << ": " << sounding.sounding().size() << " left";
        EXPECT_EQ(sounding.doubleNoteOns(), 0) << metre.denominator;
    }
}

}  // namespace
