/*
 * Plays notes into a probe instrument and checks which voice takes each one, how voices are
 * stolen, sustained, released and freed, and what they add to the mix. The rig's noteOn, noteOff
 * and pedal each send their message and render one block, so a fade of one block is over when the
 * call returns. The probe voices log their events and rendered blocks, while the allocator's lists
 * show where each voice stands: free, key-held, releasing or fading. The portamento tests read the
 * frequency from the same log. Calls made on the instrument itself, such as allNoteOff, render
 * nothing, so their effect is seen before any further block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/MidiNote.hpp"
#include "tests/synth/InstrumentRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;

// Reduces a voice's log to the kinds of its events, in order: "on", "off" for a release, and
// "kill" for a stop without one.
std::vector<std::string> kinds(const ProbeVoice& voice) {
    std::vector<std::string> result;
    for (const auto& event : voice.events) result.push_back(event.kind);
    return result;
}

// Keeps the order of the list, so comparing the result checks the order of the voices as well as
// their notes.
std::vector<int> notesOf(const VoiceAllocator::VoiceList& list) {
    std::vector<int> notes;
    for (const iVoice* voice : list) notes.push_back(voice->note());
    return notes;
}

// With a polyphony of 2 the third note takes the place of the first. The pool has voices to spare,
// so the new note gets one of them at once while the old voice fades over the same block.
TEST(VoiceAllocation, TheOldestHeldVoiceIsStolenAndFadesWithoutANoteOff) {
    ProbeInstrument instrument(2, 2);
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    ProbeVoice* first = instrument.voiceOf(60);
    rig.noteOn(62);
    rig.noteOn(64);
    const VoiceAllocator& pool = instrument.voiceAllocator();
    EXPECT_EQ(notesOf(pool.keyHeldVoices()), (std::vector<int>{62, 64}));
    // The stolen voice rendered once more, faded out, and was stopped without a note-off.
    EXPECT_TRUE(pool.fadingVoices().empty());
    EXPECT_EQ(kinds(*first), (std::vector<std::string>{"on", "kill"}));
    EXPECT_EQ(first->rendered.size(), 3u);
    // Three voices rendered in the stealing block: the faded one falls from 1 towards 0.
    EXPECT_FLOAT_EQ(rig.left[0], 0.75f);
    // The last frame still has 1 / frames of the fading voice's level of 0.25; the other two
    // voices give the constant 0.5.
    EXPECT_NEAR(rig.left[rig.frames - 1], 0.5f + 0.25f / rig.frames, 1e-6);
    EXPECT_EQ(instrument.numOfActiveVoices(), 2u);
}

// The voice of 60 is already releasing when 64 needs room, so it goes and the held 62 stays.
TEST(VoiceAllocation, AReleasingVoiceIsStolenBeforeAHeldOne) {
    ProbeInstrument instrument(2, 2);
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    rig.noteOff(60);
    rig.noteOn(62);
    rig.noteOn(64);
    const VoiceAllocator& pool = instrument.voiceAllocator();
    EXPECT_EQ(notesOf(pool.keyHeldVoices()), (std::vector<int>{62, 64}));
    EXPECT_TRUE(pool.releasingVoices().empty());
}

// All five note-ons share one block, so no faded voice is freed in between. The pool has four
// voices for a polyphony of 2: 60 and 62 take the first two, 64 and 65 the spare ones while 60 and
// 62 fade, and 67 finds none free.
TEST(VoiceAllocation, NotesBeyondTheFreeVoicesRestartTheOldestAtOnce) {
    ProbeInstrument instrument(2, 2);
    InstrumentRig rig(instrument);
    rig.render({MidiMessage(0x90, 60, 100), MidiMessage(0x90, 62, 100), MidiMessage(0x90, 64, 100),
                MidiMessage(0x90, 65, 100), MidiMessage(0x90, 67, 100)});
    const VoiceAllocator& pool = instrument.voiceAllocator();
    EXPECT_EQ(notesOf(pool.keyHeldVoices()), (std::vector<int>{65, 67}));
    // 60 and 62 faded; the voice of 64 was stopped and restarted with 67, no fade.
    ProbeVoice& restarted = instrument.voice(2);
    EXPECT_EQ(restarted.note(), 67);
    EXPECT_EQ(kinds(restarted), (std::vector<std::string>{"on", "kill", "on"}));
    // The two faded voices are back in the free list once the block is rendered.
    EXPECT_EQ(pool.freeVoices().size(), 2u);
}

// The mode is kept as the number cast to monoMode_t; change is the voicing expected of each note
// that moves the sounding voice.
struct MonoCase {
    int mode;
    VoicingType change;
};

class MonoModes : public ::testing::TestWithParam<MonoCase> {};

// Pressing a second key moves voice 0 to it, and letting that key go moves the voice back to the
// key still held. Each move is logged as a new note-on, hence three events and no "off".
TEST_P(MonoModes, ANewKeyAndItsReleaseMoveTheOneVoice) {
    ProbeInstrument instrument(4, 8);
    instrument.setMonoMode(static_cast<iInstrument::monoMode_t>(GetParam().mode));
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    rig.noteOn(64);
    rig.noteOff(64);
    ProbeVoice& voice = instrument.voice(0);
    ASSERT_EQ(voice.events.size(), 3u);
    // The first note has nothing to tie on to, so it retriggers in legato mode too.
    EXPECT_EQ(voice.events[0].voicing, VoicingType::MonoRetrigger);
    EXPECT_EQ(voice.events[1].note, 64);
    EXPECT_EQ(voice.events[1].voicing, GetParam().change);
    EXPECT_EQ(voice.events[2].note, 60);
    EXPECT_EQ(voice.events[2].voicing, GetParam().change);
    EXPECT_EQ(voice.events[2].previousNote, 64);
    EXPECT_EQ(voice.note(), 60);
    EXPECT_EQ(instrument.numOfActiveVoices(), 1u);

    // Releasing a key the voice does not play changes nothing.
    rig.noteOn(67);
    rig.noteOff(60);
    EXPECT_EQ(voice.note(), 67);
    // The fourth event is the move to 67; letting go of 60 added none.
    EXPECT_EQ(voice.events.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Voicing, MonoModes,
                         ::testing::Values(MonoCase{1, VoicingType::MonoRetrigger}, MonoCase{2, VoicingType::Legato}));

// With 60 and 67 still down after 64 is let go, the voice returns to 60, the lowest, and not to
// 67, the later one. The release is sent only when the last key goes up.
TEST(VoiceAllocation, MonoFallsBackToTheLowestHeldKey) {
    ProbeInstrument instrument(4, 8);
    instrument.setMonoMode(iInstrument::MONO_MODE_MONO);
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    rig.noteOn(67);
    rig.noteOn(64);
    rig.noteOff(64);
    EXPECT_EQ(instrument.voice(0).note(), 60);
    rig.noteOff(67);
    rig.noteOff(60);
    EXPECT_EQ(instrument.voice(0).events.back().kind, "off");
    EXPECT_TRUE(instrument.voiceAllocator().keyHeldVoices().empty());
}

// No mono mode is set here: a polyphony of 1 by itself gives the single moving voice, with the
// fallback to a held key.
TEST(VoiceAllocation, PolyphonyOfOneIsMonoWithRetriggers) {
    ProbeInstrument instrument(4, 1);
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    rig.noteOn(64);
    rig.noteOff(64);
    const ProbeVoice& voice = instrument.voice(0);
    ASSERT_EQ(voice.events.size(), 3u);
    for (const auto& event : voice.events) EXPECT_EQ(event.voicing, VoicingType::MonoRetrigger);
    EXPECT_EQ(voice.note(), 60);
}

// The mode changes while two poly voices sound. When 64 comes, the voice of 62 is faded and
// killed, not released, and 64 is the one key-held note left.
TEST(VoiceAllocation, MonoFadesOtherVoicesWhenItTakesOver) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    rig.noteOn(60);
    rig.noteOn(62);
    instrument.setMonoMode(iInstrument::MONO_MODE_MONO);
    rig.noteOn(64);
    EXPECT_EQ(notesOf(instrument.voiceAllocator().keyHeldVoices()), (std::vector<int>{64}));
    EXPECT_EQ(kinds(instrument.voice(1)), (std::vector<std::string>{"on", "kill"}));
}

TEST(VoiceAllocation, HoldPedalSustainsUntilItIsReleased) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    rig.pedal(true);
    rig.noteOn(60);
    // The release velocity of 90 is lost: the pedal holds the note-off back, and the one sent when
    // the pedal goes up has velocity 0.
    rig.noteOff(60, 90);
    ProbeVoice& voice = instrument.voice(0);
    EXPECT_TRUE(voice.isSustained());
    EXPECT_EQ(kinds(voice), (std::vector<std::string>{"on"}));
    EXPECT_EQ(notesOf(instrument.voiceAllocator().keyHeldVoices()), (std::vector<int>{60}));

    rig.pedal(false);
    ASSERT_EQ(kinds(voice), (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(voice.events[1].velocity, 0);
    EXPECT_EQ(voice.state(), iVoice::IDLE);  // released, then one block rendered
    // It sounds out from the key-held list and is freed once it ends.
    EXPECT_EQ(instrument.voiceAllocator().keyHeldVoices().size(), 1u);
    // Lets the probe voice end; the allocator notices this in the next block and then frees it.
    voice.finish();
    rig.render();
    EXPECT_EQ(instrument.numOfActiveVoices(), 0u);
}

// A voice stolen and stopped while the pedal is down comes back for a later note, which the
// pedal must still sustain.
TEST(VoiceAllocation, AVoiceReusedWhileThePedalIsDownIsSustained) {
    ProbeInstrument instrument(2, 2);
    InstrumentRig rig(instrument);
    rig.pedal(true);
    // Each note renders its own block, so a stolen voice is free again for the next note but one.
    // 60, 62, 64 and 65 take voices 0 to 3, and 67 gets voice 0, the first to be freed.
    for (int note : {60, 62, 64, 65, 67}) rig.noteOn(note);
    ProbeVoice* reused = instrument.voiceOf(67);
    ASSERT_EQ(reused, &instrument.voice(0));
    ASSERT_EQ(kinds(*reused), (std::vector<std::string>{"on", "kill", "on"}));
    rig.noteOff(67);
    EXPECT_TRUE(reused->isSustained());
    // The last event is still the new "on": the key's release was held back on the reused voice as
    // on a fresh one.
    EXPECT_EQ(kinds(*reused).back(), "on");
    rig.pedal(false);
    EXPECT_EQ(kinds(*reused).back(), "off");
}

// Sustained or held, the voices get their note-off at once and move to the releasing list, and the
// held keys are forgotten. With no single key behind it, the logged event has the note -1.
TEST(VoiceAllocation, AllNotesOffReleasesEvenUnderThePedal) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    rig.pedal(true);
    rig.render({MidiMessage(0x90, 60, 100), MidiMessage(0x90, 64, 100)});
    instrument.allNoteOff();
    const VoiceAllocator& pool = instrument.voiceAllocator();
    EXPECT_TRUE(pool.keyHeldVoices().empty());
    EXPECT_EQ(pool.releasingVoices().size(), 2u);
    EXPECT_TRUE(pool.heldNotes().empty());
    EXPECT_EQ(instrument.voice(0).events.back().kind, "off");
    EXPECT_EQ(instrument.voice(0).events.back().note, -1);
}

// A voice the pedal's release already let go sounds out from the key-held list; all notes off
// moves it on without a second note-off, which would start its release again.
TEST(VoiceAllocation, AllNotesOffDoesNotReleaseAVoiceTwice) {
    ProbeInstrument instrument(4, 8);
    InstrumentRig rig(instrument);
    rig.pedal(true);
    rig.noteOn(60);
    rig.noteOff(60);
    rig.pedal(false);
    // Still found by its note, although released: the voice remains in the key-held list until it
    // ends.
    ProbeVoice* letGo = instrument.voiceOf(60);
    ASSERT_EQ(kinds(*letGo), (std::vector<std::string>{"on", "off"}));
    rig.noteOn(64);
    instrument.allNoteOff();
    EXPECT_EQ(kinds(*letGo), (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(kinds(*instrument.voiceOf(64)), (std::vector<std::string>{"on", "off"}));
    EXPECT_TRUE(instrument.voiceAllocator().keyHeldVoices().empty());
    EXPECT_EQ(notesOf(instrument.voiceAllocator().releasingVoices()), (std::vector<int>{60, 64}));
}

// Blocks of four frames make the whole fade readable, with gains of 4/4, 3/4, 2/4 and 1/4 on the
// level of 0.25. The next block is silent. A capacity of 1 makes a pool of two voices, both free
// at the end.
TEST(VoiceAllocation, AnEndedVoiceFadesOverItsLastBlockAndIsFreed) {
    ProbeInstrument instrument(1, 1);
    InstrumentRig rig(instrument, 4);
    rig.noteOn(60);
    rig.noteOff(60);
    instrument.voice(0).finish();
    rig.render();
    EXPECT_EQ(rig.left, (std::vector<float>{0.25f, 0.1875f, 0.125f, 0.0625f}));
    EXPECT_EQ(instrument.voiceAllocator().freeVoices().size(), 2u);
    rig.render();
    EXPECT_EQ(rig.left, (std::vector<float>(4, 0.0f)));
}

// Drives one voice without the allocator, so the buffer has to be reserved before process fills
// it. By the ramp of longer fades a single frame would keep its full level; here it must become 0.
TEST(VoiceAllocation, AOneSampleFadeIsSilent) {
    ProbeVoice probe;
    iVoice& voice = probe;
    voice.reserve(1);
    ProbeInstrument instrument(1, 1);
    voice.noteOn(&instrument, false, false, 60, 60, 100, 0);
    voice.process(&instrument, {}, 1, 48000.0f, Clock{}, {});
    voice.fadeout(1);
    EXPECT_EQ(voice.channel(0)[0], 0.0f);
}

// Covers a polyphony of 0 with voices present and a pool with no voices, both in mono mode, where
// a note would otherwise go to the one mono voice.
TEST(VoiceAllocation, NoPolyphonyOrNoVoicesSoundNothing) {
    for (auto [capacity, polyphony] : {std::pair{4u, 0u}, std::pair{0u, 8u}}) {
        ProbeInstrument instrument(capacity, polyphony);
        instrument.setMonoMode(iInstrument::MONO_MODE_MONO);
        InstrumentRig rig(instrument);
        rig.noteOn(60);
        rig.noteOff(60);
        rig.noteOn(62);
        EXPECT_EQ(instrument.numOfActiveVoices(), 0u);
        EXPECT_EQ(rig.left, std::vector<float>(rig.frames, 0.0f));
        EXPECT_EQ(rig.right, std::vector<float>(rig.frames, 0.0f));
        // The last note is recorded even though nothing sounded.
        EXPECT_EQ(instrument.voiceAllocator().lastNote(), 62);
    }
}

// The mix is the voices added one after another in the order they render, to the last bit: the
// levels are such that any other order of the additions rounds differently.
TEST(VoiceAllocation, TheMixAddsTheVoicesInTheirOrder) {
    // Near 1e8 neighbouring floats lie 8 apart, so 1e8 + 0.3 stays 1e8 and adding -1e8 leaves 0;
    // adding the two large values first would leave 0.3.
    const float levels[] = {1e8f, 0.3f, -1e8f, 0.7f, 3.1f, -2.9e7f, 0.013f, 5e-3f, 2.2e7f, -0.37f};
    for (unsigned count = 1; count <= std::size(levels); ++count) {
        ProbeInstrument instrument(16, 16);
        InstrumentRig rig(instrument);
        for (unsigned v = 0; v < count; ++v) {
            rig.noteOn(40 + int(v));
            // The level is set after the note's own block, so another render is needed before the
            // mix holds all the levels.
            instrument.voiceOf(40 + int(v))->level = levels[v];
        }
        rig.render();
        const VoiceAllocator& pool = instrument.voiceAllocator();
        ASSERT_EQ(pool.keyHeldVoices().size(), count);
        float expected = 0.0f;
        for (std::size_t v = 0; v < count; ++v) {
            const float level = static_cast<const ProbeVoice*>(pool.keyHeldVoices()[v])->level;
            expected = v == 0 ? level : expected + level;
        }
        for (const auto& channel : pool.mixBuffers()) {
            // Compared exactly: a tolerance would hide a changed order of the additions.
            for (unsigned k = 0; k < rig.frames; ++k) ASSERT_EQ(channel[k], expected) << count << " voices, " << k;
        }
    }
}

// The glide moves (1 - c) of the remaining distance each block, c = 1 - e^(-2 pi p^2).
TEST(Portamento, GlidesFromThePreviousNoteOnlyWhileAKeyIsHeld) {
    ProbeInstrument instrument(4, 8);
    instrument.setPortamento(0.5f);
    InstrumentRig rig(instrument);
    // At an amount of 0.5 c is about 0.792, so a voice covers about 21% of the remaining distance
    // in each block.
    const float c = 1.0f - std::exp(-2.0f * 3.14159265f * 0.25f);
    rig.noteOn(57);
    rig.noteOff(57);
    rig.noteOn(69);  // no key held: at its own pitch at once
    ProbeVoice* a = instrument.voiceOf(69);
    EXPECT_FLOAT_EQ(a->rendered.back().frequency, 440.0f);
    rig.noteOn(81);  // 69 still held: glides, also in poly mode
    ProbeVoice* b = instrument.voiceOf(81);
    // The first block already glides: 880 x 0.208 + 440 x 0.792 is about 531.5 Hz, and the next
    // one reaches about 604 Hz.
    const float first = 880.0f * (1.0f - c) + 440.0f * c;
    EXPECT_NEAR(b->rendered.back().frequency, first, 1e-3);
    // The key follows the glide as a fraction, about 72.27 for 531.5 Hz, with 69 at 440 Hz.
    EXPECT_NEAR(b->rendered.back().key, 12.0f * std::log2(first / 440.0f) + 69.0f, 1e-4);
    rig.render();
    EXPECT_NEAR(b->rendered.back().frequency, 880.0f * (1.0f - c) + first * c, 1e-3);

    // Gliding on every note starts from the last note even with no key held.
    instrument.allNoteOff();
    instrument.setPortamentoMode(iInstrument::PORTAMENTO_EVERY_NOTE);
    rig.noteOn(57);
    // The start is 880 Hz, the pitch of the last note 81 itself, and not the 604 Hz its unfinished
    // glide had reached.
    EXPECT_NEAR(instrument.voiceOf(57)->rendered.back().frequency, 220.0f * (1.0f - c) + 880.0f * c, 1e-3);
}

// No note was played before, and the glide then starts from note 64. At the full amount c is about
// 0.998, so the first block moves only some 0.2 Hz up from about 329.6 Hz, yet the pitch does not
// stand still.
TEST(Portamento, FullAmountBarelyMovesInOneBlock) {
    ProbeInstrument instrument(4, 8);
    instrument.setPortamento(1.0f);
    instrument.setPortamentoMode(iInstrument::PORTAMENTO_EVERY_NOTE);
    InstrumentRig rig(instrument);
    rig.noteOn(69);
    const float c = 1.0f - std::exp(-2.0f * 3.14159265f);
    EXPECT_NEAR(instrument.voiceOf(69)->rendered.back().frequency, 440.0f * (1.0f - c) + NoteNumberToHz(64) * c, 1e-3);
}

}  // namespace
