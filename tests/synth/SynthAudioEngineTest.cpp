/*
 * Drives a probe synth engine through a rig, one audio block per render call, and checks what
 * leaves it. Parameter writes and arpeggiator records go in first; the next render carries them,
 * with the MIDI passed to it, to the instrument, whose getters the tests then read. A setting
 * therefore needs a render after it before the instrument is asked about it. Messages collected in
 * rig.midi and values collected in rig.notifications show what was played and reported. Other
 * tests need no audio and follow the state through serialize, initialize, deserialize and the
 * unpacking of preset archives. Each test builds its own rig, so nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ZipArchives.hpp"
#include "tests/synth/EngineRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;

// Parameter writes in these tests pass as coming from the host and, where setValue asks for an
// event type, as plain changes outside an automation gesture.
constexpr auto HOST = ParameterObserver::TOKEN_HOST;
constexpr auto PLAIN = AutomationEventType::NO_GESTURE;

using Rig = EngineRig<ProbeSynthEngine>;

// Returns a reference into the engine's own parameters, so a write through it is a write to the
// engine; it must not outlive the rig.
iSynthAudioEngine::SynthCommonParameters& common(Rig& rig) { return *rig.engine.commonParameters(); }

// Masks off the channel nibble, so a note-on counts on any of the sixteen channels: 0x93 & 0xF0 is
// 0x90. The velocity is not looked at, and the notes keep the order of the messages.
std::vector<int> noteOnsOf(const std::vector<MidiMessage>& messages) {
    std::vector<int> notes;
    for (const MidiMessage& message : messages) {
        if ((message.status & 0xF0) == 0x90) notes.push_back(message.data1);
    }
    return notes;
}

// Pins the ids, serialized names, defaults and content masks by which documents and callers find a
// parameter. Stepped values are normalized in 127ths: the polyphony default of 3 / 127 is the
// three voices the next test reads from the instrument.
TEST(SynthAudioEngine, TheCommonParametersHaveTheirVocabulary) {
    Rig rig;
    struct Row {
        int id;
        const char* name;
        float defaultNormalized;
        SerializeWhat mask;
    };
    const Row rows[] = {
        {2110, "MASTER_TRANSPOSE", 64.0f / 127, SerializeWhat::MASTER},
        {2111, "MASTER_TUNE", 0.5f, SerializeWhat::MASTER},
        {2120, "MASTER_MAX_POLYPHONY", 3.0f / 127, SerializeWhat::MASTER},
        {2200, "COMMON_VOLUME", 0.5f, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {2210, "COMMON_PORTAMENTO", 0.0f, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {2211, "COMMON_OCTAVE", 64.0f / 127, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {2220, "COMMON_PB_NEGATIVE", 1.0f / 127, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {2221, "COMMON_PB_POSITIVE", 1.0f / 127, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {2230, "COMMON_MONOMODE", 0.0f, SerializeWhat::SOUND | SerializeWhat::MASTER},
        {3000, "COMMON_ARPEGGIATOR", 0.0f, SerializeWhat::ARPEGGIATOR},
        {2001, "KEYBOARD_HOLD", 0.0f, SerializeWhat::NOTHING},
    };
    for (const Row& row : rows) {
        const Parameter* parameter = rig.engine.parameterManager().getParameter(row.id);
        // Has to be an ASSERT, since the pointer is dereferenced right after; the id in the
        // message tells which row is missing.
        ASSERT_NE(parameter, nullptr) << row.id;
        EXPECT_EQ(parameter->serializedName(), row.name);
        EXPECT_FLOAT_EQ(parameter->normalizedDefaultValue(), row.defaultNormalized) << row.name;
        EXPECT_EQ(parameter->contentMask(), row.mask) << row.name;
    }
    // Normalized like the default, so the highest value that can be set is 4, one above the
    // default of 3.
    EXPECT_FLOAT_EQ(common(rig).master.maxPolyphony.normalizedMaxValue(), 4.0f / 127);
    // These options are what make the hold switch stay out of documents and outlast an
    // initialisation; the keyboard hold test below shows the effect.
    EXPECT_EQ(rig.engine.parameterManager().getParameter(2001)->options(), Parameter::Options::KEEP_ON_INITIALIZE |
                                                                               Parameter::Options::NO_DESERIALIZE |
                                                                               Parameter::Options::NO_SERIALIZE);
}

// Nothing is set before the first render, so the first group of checks reads the defaults after
// the engine has handed them over; the second group shows that later changes arrive with the
// following block.
TEST(SynthAudioEngine, DefaultsReachTheInstrumentEveryBlock) {
    Rig rig;
    rig.render();
    const iInstrument& instrument = rig.engine.instrument();
    // The volume parameter defaults to 0.5 normalized, yet the instrument gets 9/64: the value
    // passes through a curve and is not copied.
    EXPECT_FLOAT_EQ(instrument.volume(), 0.140625f);
    EXPECT_EQ(instrument.transpose(), 0);
    EXPECT_FLOAT_EQ(instrument.tune(), 0.0f);
    EXPECT_EQ(instrument.pitchBendRangeDown(), 2);
    EXPECT_EQ(instrument.pitchBendRangeUp(), 2);
    EXPECT_EQ(instrument.portamentoMode(), iInstrument::PORTAMENTO_WHILE_HELD);
    EXPECT_EQ(instrument.monoMode(), iInstrument::MONO_MODE_POLY);
    EXPECT_EQ(instrument.audioQuality(), AudioQuality::Normal);
    EXPECT_EQ(instrument.maxPolyphony(), 3u);

    // Octave and transpose are summed into one transposition in semitones: 2 x 12 - 12 = 12.
    common(rig).common.octave.setValue(2, HOST, PLAIN);
    common(rig).master.transpose.setValue(-12, HOST, PLAIN);
    common(rig).master.tune.setValue(0.5f, HOST, PLAIN);
    // The stored value is one less than the range in semitones, so 11 gives 12, just as the
    // default of 1 gave 2 above.
    common(rig).common.pitchBendRange.negative.setValue(11u, HOST, PLAIN);
    common(rig).common.monoMode.setValue(2u, HOST, PLAIN);
    common(rig).master.maxPolyphony.setValue(2u, HOST, PLAIN);
    // Reached by its id through the parameter manager; its concrete value of 2 arrives at the
    // instrument as AudioQuality::High.
    rig.engine.parameterManager().getParameter(1190)->setConcreteValue(2.0f, HOST);
    rig.render();
    EXPECT_EQ(instrument.transpose(), 12);
    EXPECT_FLOAT_EQ(instrument.tune(), 0.5f);
    EXPECT_EQ(instrument.pitchBendRangeDown(), 12);
    EXPECT_EQ(instrument.monoMode(), iInstrument::MONO_MODE_LEGATO);
    EXPECT_EQ(instrument.maxPolyphony(), 2u);
    EXPECT_EQ(instrument.audioQuality(), AudioQuality::High);
}

// While the arpeggiator runs, the portamento mode becomes every-note and the step's flag decides
// whether the amount is the parameter's or zero. Both go back to the plain behaviour once it is
// switched off.
TEST(SynthAudioEngine, WithTheArpeggiatorOnOnlyFlaggedStepsGlide) {
    Rig rig;
    common(rig).common.portamento.setValue(0.5f, HOST, PLAIN);
    common(rig).common.arpeggiator.setValue(true, HOST, PLAIN);
    ArpeggiatorData data = rig.engine.arpeggiatorData();
    // All steps get the same flag, so the result does not depend on which step the engine reads.
    // The record is a copy, so it has to be handed back to take effect.
    for (auto& step : data.steps) step.portamento = true;
    rig.engine.setArpeggiatorData(data);
    rig.render({MidiMessage(0x90, 60, 100)});
    EXPECT_EQ(rig.engine.instrument().portamentoMode(), iInstrument::PORTAMENTO_EVERY_NOTE);
    EXPECT_FLOAT_EQ(rig.engine.instrument().portamento(), 0.5f);

    for (auto& step : data.steps) step.portamento = false;
    rig.engine.setArpeggiatorData(data);
    // No new key is sent: the flag is read again in this block, and the amount falls to 0 although
    // the parameter still stands at 0.5.
    rig.render();
    EXPECT_FLOAT_EQ(rig.engine.instrument().portamento(), 0.0f);

    common(rig).common.arpeggiator.setValue(false, HOST, PLAIN);
    rig.render();
    EXPECT_EQ(rig.engine.instrument().portamentoMode(), iInstrument::PORTAMENTO_WHILE_HELD);
    EXPECT_FLOAT_EQ(rig.engine.instrument().portamento(), 0.5f);
}

// The flag read in a block is that of the step at the step counter: without sync to key-on the
// step that fired; with it the step after, since firing has already moved the counter on (a
// flagged step glides into the next one).
TEST(SynthAudioEngine, ThePortamentoFlagReadIsTheStepCounters) {
    // Only the step numbered flagged carries the portamento flag; portamento is the amount the
    // instrument should then have, 0.5 if that step is the one read and 0 if not.
    struct Case {
        bool keySync;
        unsigned flagged;
        float portamento;
    };
    // After step 0 has fired, the counter stands at 0 without key sync and at 1 with it. Flagging
    // step 0 thus gives 0.5 in the first case and 0 in the third, and flagging step 1 the reverse.
    for (const Case& c : {Case{false, 0, 0.5f}, Case{false, 1, 0.0f}, Case{true, 0, 0.0f}, Case{true, 1, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "key sync " << c.keySync << ", step " << c.flagged << " flagged");
        // A new rig for each case starts the song position and the step counter afresh.
        Rig rig;
        common(rig).common.portamento.setValue(0.5f, HOST, PLAIN);
        common(rig).common.arpeggiator.setValue(true, HOST, PLAIN);
        ArpeggiatorData data = rig.engine.arpeggiatorData();
        data.keySync = c.keySync;
        data.steps[c.flagged].portamento = true;
        rig.engine.setArpeggiatorData(data);
        // Step 0 fires in the block of the key-on, at song position 0.
        rig.render({MidiMessage(0x90, 60, 100)});
        // Makes sure that step 0 really fired in this block; without that the flag read would
        // prove nothing about the counter.
        ASSERT_EQ(noteOnsOf(rig.midi.received), std::vector<int>{60});
        EXPECT_FLOAT_EQ(rig.engine.instrument().portamento(), c.portamento);
    }
}

// Sixteenth-note arpeggio at 120 BPM in 64-frame blocks: the block in which each note-on came.
std::vector<int> arpeggioBlocks(float swing) {
    // At 48 kHz a block of 64 frames lasts 1.33 ms, which is fine enough to tell straight from
    // swung steps.
    Rig rig(64);
    common(rig).common.arpeggiator.setValue(true, HOST, PLAIN);
    ArpeggiatorData data = rig.engine.arpeggiatorData();
    data.swing = swing;
    rig.engine.setArpeggiatorData(data);
    std::vector<int> blocks;
    rig.render({MidiMessage(0x90, 60, 100)});
    // The note-on in the key's own block 0 is left out. Four more sixteenths end at about block 4
    // x 93.75 = 375, so the limit of 400 is reached only if notes fail to come, and the size check
    // in the caller then reports it.
    for (int block = 1; block < 400 && blocks.size() < 4; ++block) {
        // Emptied before each render, so that a note-on found afterwards belongs to this block and
        // not to an earlier one.
        rig.midi.received.clear();
        rig.render();
        if (!noteOnsOf(rig.midi.received).empty()) blocks.push_back(block);
    }
    return blocks;
}

TEST(SynthAudioEngine, TheArpeggiatorRunsOnTheSwungClock) {
    // A sixteenth is 0.125 s = 93.75 blocks; swing 1 moves every second one to 2/3 of the eighth.
    const std::vector<int> straight = arpeggioBlocks(0.0f);
    const std::vector<int> swung = arpeggioBlocks(1.0f);
    ASSERT_EQ(straight.size(), 4u);
    ASSERT_EQ(swung.size(), 4u);
    // Blocks are whole numbers, so a gap of 93.75 shows up as 93 or 94.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(straight[i + 1] - straight[i], 94, 1) << i;
    // Long and short gaps alternate; eighth-note lines stay in place.
    const int first = swung[1] - swung[0], second = swung[2] - swung[1];
    // An eighth is 187.5 blocks: two thirds are 125 and the rest is 62.5. Taking the larger and
    // the smaller gap keeps the check free of whether the first recorded note is an off-beat one.
    EXPECT_NEAR(std::max(first, second), 125, 1);
    EXPECT_NEAR(std::min(first, second), 63, 1);
    // Two steps apart, the swing cancels out and a whole eighth of 187.5 blocks remains.
    EXPECT_NEAR(swung[3] - swung[1], 188, 1);
}

// The ticks come from the clock alone, with no key down and the arpeggiator off. Sixty blocks of
// 512 frames last 0.64 s, about five sixteenths at 120 BPM, hence at least four ticks; only the
// step from one to the next is checked, not the number they start from.
TEST(SynthAudioEngine, GrooveSixteenthsAreNotified) {
    Rig rig(512);
    for (int block = 0; block < 60; ++block) rig.render();
    const std::vector<int> ticks = rig.notifications.take(NotificationID::GROOVE_SIXTEENTH_TICK);
    ASSERT_GE(ticks.size(), 4u);
    EXPECT_EQ(ticks[1], ticks[0] + 1);
}

TEST(SynthAudioEngine, KeyboardHoldKeepsNotesAndReportsThem) {
    Rig rig;
    common(rig).common.keyboardHold.setValue(true, HOST, PLAIN);
    rig.render({MidiMessage(0x90, 60, 100)});
    rig.render({MidiMessage(0x80, 60, 0)});
    EXPECT_EQ(rig.notifications.take(NotificationID::HELD_NOTE_ON), (std::vector<int>{60}));
    EXPECT_EQ(rig.engine.instrument().numOfActiveVoices(), 1u);
    // Being in the key-held list is not enough, since a voice let go by the pedal can stay there
    // while it sounds out; the voice itself must still count its key as held.
    EXPECT_TRUE(rig.engine.instrument().voiceAllocator().keyHeldVoices().front()->isKeyHeld());

    // Latch: a new chord ends the held one.
    rig.render({MidiMessage(0x90, 64, 100)});
    EXPECT_EQ(rig.notifications.take(NotificationID::HELD_NOTE_OFF), (std::vector<int>{60}));

    // Keyboard hold never enters a document and survives loads and initialisation.
    const std::string text = rig.engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);
    EXPECT_EQ(text.find("KEYBOARD_HOLD"), std::string::npos);
    rig.engine.initialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
    ASSERT_TRUE(rig.engine.deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::AU_HOST));
    EXPECT_TRUE(common(rig).common.keyboardHold.normalizedValue() > 0.0f);
}

// The pattern record and the on switch travel together under the arpeggiator bit: a sound preset
// contains them, a plain sound does not.
TEST(SynthAudioEngine, TheArpeggiatorPartTravelsWithItsBit) {
    Rig rig;
    ArpeggiatorData data;
    data.style = 4;
    data.steps[2].transpose = 7;
    rig.engine.setArpeggiatorData(data);
    common(rig).common.arpeggiator.setValue(true, HOST, PLAIN);
    const std::string document = rig.engine.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
    EXPECT_NE(document.find("[[Arpeggiator]]"), std::string::npos);
    EXPECT_NE(document.find("[[MicroTuning]]"), std::string::npos);
    EXPECT_EQ(rig.engine.serialize(SerializeWhat::SOUND, SerializeWhere::FILE).find("[[Arpeggiator]]"),
              std::string::npos);

    // A second engine that never saw the record, so what it holds after the load can only have
    // come from the document.
    Rig other;
    ASSERT_TRUE(other.engine.deserialize(SerializeWhat::SOUND_PRESET, document, SerializeWhere::FILE));
    EXPECT_EQ(other.engine.arpeggiatorData(), data);
    EXPECT_TRUE(other.engine.commonParameters()->common.arpeggiator.normalizedValue() > 0.0f);

    // Without the part the rest loads and the record stays.
    const std::string soundOnly = rig.engine.serialize(SerializeWhat::SOUND, SerializeWhere::FILE);
    other.engine.setArpeggiatorData(ArpeggiatorData{});
    EXPECT_TRUE(other.engine.deserialize(SerializeWhat::SOUND_PRESET, soundOnly, SerializeWhere::FILE));
    EXPECT_EQ(other.engine.arpeggiatorData(), ArpeggiatorData{});

    // A part whose version line is not a number fails the load.
    EXPECT_FALSE(other.engine.deserialize(SerializeWhat::ARPEGGIATOR, "[[Arpeggiator]]\nabc\n", SerializeWhere::FILE));
    // Another version changes nothing but loads.
    EXPECT_TRUE(other.engine.deserialize(SerializeWhat::ARPEGGIATOR, "[[Arpeggiator]]\n3\n1\n", SerializeWhere::FILE));
}

// Initialising the arpeggiator alone resets the pattern record but leaves its on switch, although
// that parameter carries the arpeggiator mask. Initialising a whole sound preset resets the
// record, the switch, the volume and the micro tuning.
TEST(SynthAudioEngine, InitialisingOnlyTheArpeggiatorLeavesParameters) {
    Rig rig;
    ArpeggiatorData data;
    data.rate = 0;
    rig.engine.setArpeggiatorData(data);
    common(rig).common.arpeggiator.setValue(true, HOST, PLAIN);
    common(rig).common.volume.setValue(0.9f, HOST, PLAIN);
    // Taken and thrown away, so that the check below sees only what the initialisation itself
    // reports.
    rig.notifications.take(NotificationID::DESERIALIZED);

    rig.engine.initialize(SerializeWhat::ARPEGGIATOR, SerializeWhere::FILE);
    EXPECT_EQ(rig.engine.arpeggiatorData(), ArpeggiatorData{});
    EXPECT_TRUE(common(rig).common.arpeggiator.normalizedValue() > 0.0f);
    EXPECT_EQ(rig.notifications.take(NotificationID::DESERIALIZED), (std::vector<int>{0x40000}));

    rig.engine.setArpeggiatorData(data);
    // Loads a tuning first, so that the preset initialisation has one to replace; the last check
    // expects note 0 back at semitone 0.
    ASSERT_TRUE(rig.engine.instrument().microTuning()->deserialize("1\n2:0\n"));
    rig.engine.initialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
    EXPECT_EQ(rig.engine.arpeggiatorData(), ArpeggiatorData{});
    EXPECT_FALSE(common(rig).common.arpeggiator.normalizedValue() > 0.0f);
    EXPECT_FLOAT_EQ(common(rig).common.volume.normalizedValue(), 0.5f);
    EXPECT_EQ(rig.engine.instrument().microTuning()->data(0).semitone, 0);
}

// The archive's extension decides the folder its contents go to. A return value of true would not
// show where they went, so the unpacked files are looked up on disk.
TEST(SynthAudioEngine, PacksOfArpeggiatorPatternsAndTuningsAreUnpackedIntoTheirRoots) {
    Rig rig;
    const std::filesystem::path arpeggios = rig.home.path() / "Up.drevik_arp_pack";
    makeArchive(arpeggios, {{"Up.drevik_arp", "[[Arpeggiator]]\n2\n"}});
    EXPECT_TRUE(rig.engine.unpackPresetFile(arpeggios.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(rig.home.path() / "Arpeggiator/User/Up.drevik_arp"));

    const std::filesystem::path tunings = rig.home.path() / "Just.drevik_tng_pack";
    makeArchive(tunings, {{"Just.drevik_tng", "[[MicroTuning]]\n1\n"}});
    EXPECT_TRUE(rig.engine.unpackPresetFile(tunings.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(rig.home.path() / "Microtuning/User/Just.drevik_tng"));

    // The same bytes under an upper-case extension are refused: the extension is compared with
    // regard to case.
    const std::filesystem::path shouting = rig.home.path() / "Up.DREVIK_ARP_PACK";
    std::filesystem::copy_file(arpeggios, shouting);
    EXPECT_FALSE(rig.engine.unpackPresetFile(shouting.string()));
}

}  // namespace
