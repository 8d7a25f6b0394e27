#ifndef DREVIK_TESTS_DSP_MIDI_MIDITESTSUPPORT_HPP
#define DREVIK_TESTS_DSP_MIDI_MIDITESTSUPPORT_HPP

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "dsp/midi/Effector.hpp"
#include "engine/Clock.hpp"
#include "engine/GrooveClockAdapter.hpp"

// Builders and observers for tests of the MIDI effectors: messages, a clock placed at chosen
// beat positions, a block runner that timestamps the output and a tracker of sounding notes.
namespace Drevik::Test {

using MIDI::MidiQueue;

MidiMessage on(int note, int velocity = 100, int channel = 0);
MidiMessage off(int note, int channel = 0, int velocity = 0);

struct Bytes {
    int status = 0;
    int data1 = 0;
    int data2 = 0;
    friend bool operator==(const Bytes&, const Bytes&) = default;
};
std::ostream& operator<<(std::ostream& out, const Bytes& bytes);
std::vector<Bytes> bytesOf(const MidiQueue& messages);

// A host-synced clock at 120 BPM whose blocks start at the positions asked for, seen through a
// groove adapter with the given swing.
class BlockClock {
public:
    explicit BlockClock(TimeSignature metre = {4, 4}, double swing = 0.0) : metre_(metre), swing_(swing) {}

    // The swung view; with swing 0 its grids are the plain clock's.
    const Clock& at(double beatPosition);
    const Clock& plain() const { return clock_; }

private:
    TimeSignature metre_;
    double swing_;
    Clock clock_;
    GrooveClockAdapter groove_;
    bool started_ = false;
};

struct Event {
    double beat = 0.0;
    MidiMessage message;
};

// A note from its note-on to its note-off, in beats of the block starts.
struct PlayedNote {
    int channel = 0;
    int note = 0;
    int velocity = 0;
    double on = 0.0;
    double off = -1.0;  // -1 while still sounding
};

// Runs an effector block by block from beat 0, keeping every output message with its block.
class EffectorRun {
public:
    EffectorRun(MIDI::Effector& effector, BlockClock& clock, double blockBeats)
        : effector_(effector), clock_(clock), blockBeats_(blockBeats) {}

    double position() const { return blockBeats_ * static_cast<double>(blocks_); }
    const MidiQueue& block(const MidiQueue& in = {});
    // Blocks until the next block would start at or after beat.
    void runUntil(double beat);

    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    std::vector<int> noteOnNotes() const;
    std::vector<PlayedNote> playedNotes() const;

private:
    MIDI::Effector& effector_;
    BlockClock& clock_;
    double blockBeats_;
    std::uint64_t blocks_ = 0;
    std::vector<Event> events_;
};

// Which notes sound after the messages seen so far; a note-on for a note that already sounds
// counts as a fault (the instrument would stack or lose it).
class SoundingNotes {
public:
    void apply(const MidiQueue& messages);
    const std::set<std::pair<int, int>>& sounding() const { return sounding_; }  // {channel, note}
    int doubleNoteOns() const { return doubleNoteOns_; }

private:
    std::set<std::pair<int, int>> sounding_;
    int doubleNoteOns_ = 0;
};

}  // namespace Drevik::Test

#endif
