/*
 * Composes a fixed piece from constants alone, with no input, clock or random source.
 * composeDemoSong creates the tracks one after another and hands each to its composer, which turns
 * bar and eighth positions into absolute ticks through at(). Lead and pad are written out note by
 * note, while bass and chords repeat a rhythm over one harmony table entry per bar. Events are not
 * added in tick order: pedal and bend messages follow notes that start later.
 */
#include "host/DemoSong.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Drevik::Host {
namespace {

constexpr std::uint16_t TICKS_PER_QUARTER = 480;
// 240 ticks; a bar below is 1920, which assumes 4/4 as set on the conductor track.
constexpr std::uint64_t EIGHTH = TICKS_PER_QUARTER / 2;
constexpr std::uint64_t BAR = 4 * TICKS_PER_QUARTER;
// Bars 1..8 at the opening tempo, then the closing chord over bars 9 and 10.
constexpr int VERSE_BARS = 8;
// Tick 15360, the start of bar index 8; the song ends at 19200.
constexpr std::uint64_t CODA = VERSE_BARS * BAR;
constexpr std::uint64_t SONG_END = CODA + 2 * BAR;

// Channels count from 0 here, so 0 is MIDI channel 1.
constexpr int LEAD_CHANNEL = 0;
constexpr int CHORD_CHANNEL = 1;
constexpr int BASS_CHANNEL = 2;
constexpr int PAD_CHANNEL = 3;

constexpr int CONTROL_CHANGE = 0xB0;
constexpr int HOLD_PEDAL = 64;
constexpr int PITCH_BEND = 0xE0;
// Bend values have 14 bits, 0 to 16383, so there is one step less above the centre than below it.
constexpr int BEND_CENTRE = 8192;
constexpr int BEND_TOP = 16383;

// Am | F | C | G | Am | F | Dm | E
constexpr std::array<int, VERSE_BARS> BASS_ROOTS = {45, 41, 48, 43, 45, 41, 38, 40};
// Indexed by bar like BASS_ROOTS. Keys ascend within a row, because composeChords takes index 2 as
// the top voice.
constexpr std::array<std::array<int, 3>, VERSE_BARS> CHORDS = {{
    {57, 60, 64},
    {57, 60, 65},
    {55, 60, 64},
    {55, 59, 62},
    {57, 60, 64},
    {57, 60, 65},
    {57, 62, 65},
    {56, 59, 64},
}};

// A length may run past the bar line: the pad's 16 eighths span two bars.
struct Note {
    int bar;          // from 0
    int startEighth;  // within the bar
    int lengthEighths;
    int key;
    int velocity;
};

constexpr Note LEAD[] = {
    {2, 0, 2, 79, 92}, {2, 2, 1, 76, 70},   {2, 3, 1, 79, 78}, {2, 4, 2, 81, 96}, {2, 6, 2, 79, 80}, {3, 0, 3, 74, 88},
    {3, 3, 1, 71, 64}, {3, 4, 2, 74, 76},   {3, 6, 2, 79, 90}, {4, 0, 2, 76, 84}, {4, 2, 2, 81, 94}, {4, 4, 4, 84, 110},
    {5, 0, 2, 81, 90}, {5, 2, 1, 79, 68},   {5, 3, 1, 77, 72}, {5, 4, 2, 76, 84}, {5, 6, 2, 72, 70}, {6, 0, 2, 74, 82},
    {6, 2, 2, 77, 88}, {6, 4, 2, 81, 100},  {6, 6, 1, 79, 74}, {6, 7, 1, 77, 70}, {7, 0, 4, 76, 90}, {7, 4, 2, 80, 84},
    {7, 6, 2, 83, 96}, {8, 0, 12, 81, 104},
};

constexpr Note PAD[] = {
    {0, 0, 16, 64, 52}, {0, 0, 16, 69, 50}, {2, 0, 16, 67, 56}, {2, 0, 16, 72, 54}, {4, 0, 16, 64, 52},
    {4, 0, 16, 69, 50}, {6, 0, 8, 62, 56},  {6, 0, 8, 69, 54},  {7, 0, 8, 64, 58},  {7, 0, 8, 68, 56},
    {8, 0, 16, 57, 60}, {8, 0, 16, 64, 58}, {8, 0, 16, 69, 56},
};

// Both positions count from 0 and must not be negative, as the result is unsigned. at(4, 5) is
// 7680 + 1200 = 8880.
constexpr std::uint64_t at(int bar, int eighth) {
    return static_cast<std::uint64_t>(bar) * BAR + static_cast<std::uint64_t>(eighth) * EIGHTH;
}

// Each note ends release ticks early, which separates repeated keys. The release must stay below
// the shortest note, or the unsigned subtraction wraps; one lead eighth gives 240 - 30 = 210.
void addNotes(MidiFileWriter::Track& track, int channel, std::span<const Note> notes, std::uint64_t release) {
    for (const Note& note : notes) {
        track.addNote(at(note.bar, note.startEighth), note.lengthEighths * EIGHTH - release, channel, note.key,
                      note.velocity);
    }
}

void addName(MidiFileWriter::Track& track, std::string_view name) {
    constexpr std::uint8_t TRACK_NAME = 0x03;
    track.addMeta(0, TRACK_NAME, {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

void addPedal(MidiFileWriter::Track& track, std::uint64_t tick, bool down) {
    track.addMessage(tick, MidiMessage(CONTROL_CHANGE, CHORD_CHANNEL, HOLD_PEDAL, down ? 127 : 0));
}

// Expects 0 to 16383 and sends the low seven bits first: 8192 becomes 0 and 64, 16383 becomes 127
// and 127.
void addPitchBend(MidiFileWriter::Track& track, std::uint64_t tick, int value) {
    track.addMessage(tick, MidiMessage(PITCH_BEND, LEAD_CHANNEL, value & 0x7F, value >> 7));
}

// Eighth notes rocking between root, octave and fifth, accented on the beats.
void composeBass(MidiFileWriter::Track& track) {
    constexpr std::array<int, 8> OFFSETS = {0, 0, 12, 0, 7, 0, 12, 7};
    constexpr std::array<int, 8> VELOCITIES = {104, 70, 88, 66, 96, 68, 90, 74};
    for (int bar = 0; bar < VERSE_BARS; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The 40 tick gap releases a key before the next eighth strikes it again, as the first
            // two offsets of the pattern do.
            track.addNote(at(bar, eighth), EIGHTH - 40, BASS_CHANNEL, BASS_ROOTS[bar] + OFFSETS[eighth],
                          VELOCITIES[eighth]);
        }
    }
    track.addNote(CODA, 2 * BAR - 120, BASS_CHANNEL, 33, 100);
}

// Three strikes a bar under the hold pedal, which is lifted at each chord change.
void composeChords(MidiFileWriter::Track& track) {
    struct Strike {
        int eighth, lengthEighths, velocity;
    };
    constexpr Strike STRIKES[] = {{0, 2, 80}, {3, 1, 58}, {6, 2, 70}};
    for (int bar = 0; bar < VERSE_BARS; ++bar) {
        for (const Strike& strike : STRIKES) {
            for (std::size_t voice = 0; voice < CHORDS[bar].size(); ++voice) {
                // The top voice sings a little louder.
                const int velocity = strike.velocity + (voice == 2 ? 6 : 0);
                track.addNote(at(bar, strike.eighth), strike.lengthEighths * EIGHTH - 40, CHORD_CHANNEL,
                              CHORDS[bar][voice], velocity);
            }
        }
        // The pedal goes down 20 ticks after the strike, while its keys are still held, and up 20
        // ticks before the next bar. Around the second bar that is up at 1900, strike at 1920,
        // down at 1940, so neighbouring chords do not blur.
        addPedal(track, at(bar, 0) + 20, true);
        addPedal(track, at(bar + 1, 0) - 20, false);
    }
    for (const int key : {57, 60, 64, 69}) {
        track.addNote(CODA, BAR, CHORD_CHANNEL, key, 76);
    }
    // The keys are held for one bar only; the pedal carries the chord on to 120 ticks before the
    // end.
    addPedal(track, CODA + 20, true);
    addPedal(track, SONG_END - 120, false);
}

// The lead bends its high C up a whole tone (at the usual two-semitone range) and back.
void composeLead(MidiFileWriter::Track& track) {
    addNotes(track, LEAD_CHANNEL, LEAD, 30);
    // One eighth into the high C, which sounds from 8640 to 9570. The rise ends at 9000 and the
    // fall runs from 9240 to 9480, so the bend is over before the key is released.
    const std::uint64_t bendStart = at(4, 5);
    constexpr int RISE_STEPS = 8;
    constexpr int FALL_STEPS = 16;
    constexpr std::uint64_t STEP = 15;
    for (int step = 1; step <= RISE_STEPS; ++step) {
        // Multiplying before dividing makes the last step land exactly on the top: step 1 gives
        // 8192 + 1023 = 9215, step 8 gives 16383.
        addPitchBend(track, bendStart + step * STEP, BEND_CENTRE + (BEND_TOP - BEND_CENTRE) * step / RISE_STEPS);
    }
    const std::uint64_t fallStart = at(4, 6) + 120;
    for (int step = 1; step <= FALL_STEPS; ++step) {
        // The last step is exactly the centre, so later lead notes are not detuned.
        addPitchBend(track, fallStart + step * STEP, BEND_TOP - (BEND_TOP - BEND_CENTRE) * step / FALL_STEPS);
    }
}

}  // namespace

MidiFileWriter composeDemoSong() {
    MidiFileWriter song(1, TICKS_PER_QUARTER);

    MidiFileWriter::Track& conductor = song.addTrack();
    addName(conductor, "Drevik demo");
    conductor.addTimeSignature(0, {4, 4});
    conductor.addTempo(0, 96.0);
    conductor.addTempo(CODA, 80.0);

    MidiFileWriter::Track& bass = song.addTrack();
    addName(bass, "Bass");
    composeBass(bass);

    MidiFileWriter::Track& chords = song.addTrack();
    addName(chords, "Chords");
    composeChords(chords);

    MidiFileWriter::Track& lead = song.addTrack();
    addName(lead, "Lead");
    composeLead(lead);

    MidiFileWriter::Track& pad = song.addTrack();
    addName(pad, "Pad");
    addNotes(pad, PAD_CHANNEL, PAD, 60);

    // Gives every track the same end, although the last lead note stops at 18210. The references
    // are used after later addTrack calls, so earlier tracks must keep their addresses.
    for (MidiFileWriter::Track* track : {&conductor, &bass, &chords, &lead, &pad}) {
        track->setEnd(SONG_END);
    }
    return song;
}

}  // namespace Drevik::Host
