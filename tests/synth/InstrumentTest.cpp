/*
 * Checks what the base instrument does around its voices: pitch, stored MIDI state, output volume,
 * polyphony limits and the saving of micro tuning. Most tests build a probe instrument, send it
 * MIDI through the rig and then compare its state, its voices' logs or the rendered samples. Since
 * a probe voice writes a constant 0.25, an expected sample is just that level times volume and
 * gain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/MidiNote.hpp"
#include "tests/synth/InstrumentRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;

// Pitch bend sends its low seven bits first: the centre 0x2000 becomes 0x00, 0x40. value14 must
// stay within 0 to 0x3FFF to fit the two data bytes.
MidiMessage bend(int value14) { return MidiMessage(0xE0, value14 & 0x7F, value14 >> 7); }

TEST(Instrument, PitchBendUsesTheRangeOfItsDirection) {
    ProbeInstrument instrument(4, 8);
    instrument.setPitchBendRange(3, 12);
    InstrumentRig rig(instrument);
    rig.render({bend(0)});
    EXPECT_FLOAT_EQ(instrument.pitchBend(), -1.0f);
    EXPECT_NEAR(instrument.noteNumberToHz(69), 440.0f * std::exp2(-3.0f / 12.0f), 1e-3);
    // The highest bend is 8191 / 8192, not 1, so the note ends just under the octave, at about
    // 879.93 Hz.
    rig.render({bend(0x3FFF)});
    EXPECT_NEAR(instrument.noteNumberToHz(69), 880.0f * std::exp2(12.0f * (8191.0f / 8192.0f - 1.0f) / 12.0f), 1e-2);
    // A bend in a block reaches the notes rendered in that same block.
    rig.render({bend(0x2000), MidiMessage(0x90, 69, 100)});
    // The block before was bent almost fully up, so a stale bend would show here as nearly 880 Hz.
    EXPECT_FLOAT_EQ(instrument.voiceOf(69)->rendered.back().frequency, 440.0f);
}

TEST(Instrument, TransposeAndTuneMoveEveryNote) {
    ProbeInstrument instrument(4, 8);
    instrument.setTranspose(12);
    instrument.setTune(-0.5f);
    // 12 - 0.5 = 11.5 semitones above 440 Hz, about 854.95 Hz.
    EXPECT_NEAR(instrument.noteNumberToHz(69), 880.0f * std::exp2(-0.5f / 12.0f), 1e-3);
}

TEST(Instrument, MicroTuningShiftsItsPitchClassAndKeepsNotesInRange) {
    ProbeInstrument instrument(4, 8);
    ASSERT_TRUE(instrument.microTuning()->deserialize("1\n-1:0.5\n"));
    InstrumentRig rig(instrument);
    rig.render();
    EXPECT_NEAR(instrument.noteNumberToHz(60), NoteNumberToHz(59) * std::exp2(0.5f / 12.0f), 1e-3);
    // One semitone below note 0 there is no note, so the number stays at 0 while the half-semitone
    // detune still applies.
    EXPECT_NEAR(instrument.noteNumberToHz(0), NoteNumberToHz(0) * std::exp2(0.5f / 12.0f), 1e-5);
    EXPECT_FLOAT_EQ(instrument.noteNumberToHz(61), NoteNumberToHz(61));
}

TEST(Instrument, MidiStateHasATableEntryPerControllerAndNote) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    // The messages come on different channels, yet all land in the same state. Index 127 reaches
    // the last entry of each table.
    rig.render({MidiMessage(0xB3, 127, 11), MidiMessage(0xA5, 127, 22), MidiMessage(0xD0, 33, 0),
                MidiMessage(0xC1, 44, 0), MidiMessage(0xF8, 0, 0)});
    EXPECT_EQ(instrument.controllerValue(127), 11);
    EXPECT_EQ(instrument.polyphonicPressure(127), 22);
    EXPECT_EQ(instrument.channelPressure(), 33);
    EXPECT_EQ(instrument.program(), 44);
    // A note takes its key's polyphonic pressure along.
    rig.render({MidiMessage(0xA0, 60, 70), MidiMessage(0x90, 60, 100)});
    // The pressure came ahead of the note-on, when no voice held the key, so it had to be stored
    // until the note started.
    EXPECT_EQ(instrument.voiceOf(60)->pressure(), 70);
}

// The MIDI hook of subclasses: the base hands the very queue on and keeps no state from it.
TEST(Instrument, MidiProcessHandsTheQueueOnUnchanged) {
    ProbeInstrument instrument(4, 8);
    const std::deque<MidiMessage> midi{MidiMessage(0xB0, 1, 99), MidiMessage(0x90, 60, 100)};
    const std::deque<MidiMessage>& out = instrument.midiProcess(64, 48000.0f, Clock{}, midi);
    // Compares addresses, so returning an equal copy would fail.
    EXPECT_EQ(&out, &midi);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(instrument.controllerValue(1), 0);
    EXPECT_EQ(instrument.numOfActiveVoices(), 0u);
}

TEST(Instrument, AVolumeChangeRampsOverOneBlock) {
    ProbeInstrument instrument(4, 8, 0.8f);
    InstrumentRig rig(instrument, 4);
    instrument.setVolume(0.5f);
    // The repeated call makes the old and new volume equal, so the note starts flat at 0.5 x 0.8 =
    // 0.4 instead of ramping.
    instrument.setVolume(0.5f);
    rig.noteOn(60);
    EXPECT_FLOAT_EQ(rig.left[0], 0.25f * 0.4f);
    instrument.setVolume(0.2f);
    rig.render();
    const float p = 0.5f * 0.8f, v = 0.2f * 0.8f;
    for (unsigned k = 0; k < 4; ++k) {
        // The gain runs from p = 0.4 towards v = 0.16 in steps of 0.06: 0.4, 0.34, 0.28, 0.22. It
        // reaches v only at the start of the next block.
        EXPECT_FLOAT_EQ(rig.left[k], 0.25f * (p + (v - p) * k / 4.0f)) << k;
        EXPECT_FLOAT_EQ(rig.right[k], rig.left[k]) << k;
    }
    instrument.setVolume(0.2f);
    rig.render();
    EXPECT_EQ(rig.left, std::vector<float>(4, 0.25f * v));
}

// Nothing was heard at the volume an instrument is made with, nor before its render resources
// were allocated again or it was reset, so the first volume it is given starts its block flat.
TEST(Instrument, TheFirstVolumeAfterConstructionAllocationOrResetDoesNotRamp) {
    const std::vector<float> flat(4, 0.25f * 0.2f * 0.8f);
    // Driven by hand because the rig's constructor already sets a volume, which would use up the
    // first one.
    ProbeInstrument fresh(4, 8, 0.8f);
    fresh.allocateRenderResources(InstrumentRig::SAMPLE_RATE, 4);
    std::vector<float> left(4), right(4);
    fresh.setVolume(0.2f);
    fresh.audioProcess({}, {left.data(), right.data()}, 4, InstrumentRig::SAMPLE_RATE, Clock{},
                       {MidiMessage(0x90, 60, 100)});
    EXPECT_EQ(left, flat);

    for (const bool reset : {false, true}) {
        ProbeInstrument instrument(4, 8, 0.8f);
        InstrumentRig rig(instrument, 4);
        // Renders a block at volume 1 first, so there is an old volume to forget. If it were kept,
        // the next block would start at 0.25 x 0.8 = 0.2 instead of 0.04.
        rig.render();
        if (reset) {
            instrument.reset();
        } else {
            instrument.allocateRenderResources(InstrumentRig::SAMPLE_RATE, 4);
        }
        instrument.setVolume(0.2f);
        rig.noteOn(60);
        EXPECT_EQ(rig.left, flat) << (reset ? "reset" : "allocated");
    }
}

TEST(Instrument, TheBaseOutputStageClips) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    instrument.setMaxPolyphony(8);
    rig.render({MidiMessage(0x90, 60, 100), MidiMessage(0x90, 61, 100), MidiMessage(0x90, 62, 100),
                MidiMessage(0x90, 63, 100), MidiMessage(0x90, 64, 100)});
    EXPECT_EQ(rig.left, std::vector<float>(rig.frames, 1.0f));
}

TEST(Instrument, MaximumPolyphonyIsLimitedByTheCapacity) {
    ProbeInstrument instrument(4, 30);
    EXPECT_EQ(instrument.maxPolyphony(), 4u);
    instrument.setMaxPolyphony(2);
    EXPECT_EQ(instrument.maxPolyphony(), 2u);
    instrument.setMaxPolyphony(100);
    EXPECT_EQ(instrument.maxPolyphony(), 4u);
    // The allocator holds twice the capacity in voices, whatever the polyphony is set to.
    EXPECT_EQ(instrument.voiceAllocator().numOfVoices(), 8u);
}

TEST(Instrument, ReleasingRenderResourcesStopsEveryVoice) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    rig.render({MidiMessage(0x90, 60, 100), MidiMessage(0x90, 62, 100)});
    // Leaves one voice held and one releasing. The probe never finishes by itself, so releasing
    // the resources has to end both.
    rig.noteOff(62);
    instrument.deallocateRenderResources();
    EXPECT_EQ(instrument.numOfActiveVoices(), 0u);
    EXPECT_EQ(instrument.voiceAllocator().freeVoices().size(), 8u);
    EXPECT_EQ(instrument.voice(0).note(), -1);
}

TEST(Instrument, TheMicroTuningPartFollowsItsBit) {
    ProbeInstrument written(1, 1);
    ASSERT_TRUE(written.microTuning()->deserialize("1\n2:0.25\n"));
    MultiPartText text;
    written.serialize(SerializeWhat::SOUND, text);
    EXPECT_TRUE(text.partText("MicroTuning").empty());
    written.serialize(SerializeWhat::SOUND_PRESET, text);
    ASSERT_FALSE(text.partText("MicroTuning").empty());

    ProbeInstrument read(1, 1);
    // The text does contain a micro tuning part here, so the zero below shows that the requested
    // bits decide what is read, not what the text offers.
    EXPECT_TRUE(read.deserialize(SerializeWhat::SOUND, text, SerializeWhere::FILE));
    EXPECT_EQ(read.microTuning()->data(0).semitone, 0);
    EXPECT_TRUE(read.deserialize(SerializeWhat::MICRO_TUNING, text, SerializeWhere::FILE));
    EXPECT_EQ(read.microTuning()->data(0).semitone, 2);
    EXPECT_FLOAT_EQ(read.microTuning()->data(0).detune, 0.25f);

    // Initializing follows the same rule: resetting the sound alone keeps the tuning just read.
    read.initialize(SerializeWhat::SOUND, SerializeWhere::FILE);
    EXPECT_EQ(read.microTuning()->data(0).semitone, 2);
    read.initialize(SerializeWhat::MICRO_TUNING, SerializeWhere::FILE);
    EXPECT_EQ(read.microTuning()->data(0).semitone, 0);
}

}  // namespace
