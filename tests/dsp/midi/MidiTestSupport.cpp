/*
 * Helpers that drive MIDI effectors in blocks and turn what comes out into values a test can
 * compare. EffectorRun asks BlockClock for a clock at its next position, passes it to the effector
 * and logs the output stamped with the beat at which the block starts; the note lists are derived
 * from that log. SoundingNotes follows a message stream on its own and keeps state between calls,
 * so queues must be applied in output order.
 */
#include "MidiTestSupport.hpp"

#include <cmath>

namespace Drevik::Test {

MidiMessage on(int note, int velocity, int channel) { return MidiMessage(0x90, channel, note, velocity); }
MidiMessage off(int note, int channel, int velocity) { return MidiMessage(0x80, channel, note, velocity); }

std::ostream& operator<<(std::ostream& out, const Bytes& bytes) {
    return out << std::hex << "{0x" << bytes.status << std::dec << ", " << bytes.data1 << ", " << bytes.data2 << "}";
}

std::vector<Bytes> bytesOf(const MidiQueue& messages) {
    std::vector<Bytes> bytes;
    for (const MidiMessage& message : messages) {
        bytes.push_back({message.status, message.data1, message.data2});
    }
    return bytes;
}

const Clock& BlockClock::at(double beatPosition) {
    // The host block is closed when the following one opens, so the returned clock still describes
    // the current block while the effector reads it. The first call has nothing to close.
    if (started_) {
        clock_.hostSync_post(512, 48000.0f);
    }
    started_ = true;
    clock_.hostSync_pre(metre_, 120.0, beatPosition, 0.0);
    groove_.process(&clock_, swing_, 0.0);
    return groove_;
}

const MidiQueue& EffectorRun::block(const MidiQueue& in) {
    const double beat = position();
    const MidiQueue& out = effector_.process(in, clock_.at(beat));
    for (const MidiMessage& message : out) {
        events_.push_back({beat, message});
    }
    ++blocks_;
    return out;
}

void EffectorRun::runUntil(double beat) {
    // The tolerance keeps rounding in the product from adding a block when a position lands a hair
    // below beat. blockBeats_ must be above zero, or the position would not advance.
    while (position() < beat - 1e-9) {
        block();
    }
}

std::vector<int> EffectorRun::noteOnNotes() const {
    std::vector<int> notes;
    for (const Event& event : events_) {
        if (MIDI::isNoteOn(event.message)) {
            notes.push_back(event.message.data1);
        }
    }
    return notes;
}

std::vector<PlayedNote> EffectorRun::playedNotes() const {
    std::vector<PlayedNote> notes;
    for (const Event& event : events_) {
        const int channel = MIDI::channelOf(event.message);
        const int note = event.message.data1;
        if (MIDI::isNoteOn(event.message)) {
            notes.push_back({channel, note, event.message.data2, event.beat});
        } else if (MIDI::isNoteOff(event.message)) {
            for (PlayedNote& played : notes) {
                // A negative off marks an open note. The loop has no break, so after two note-ons
                // of one key a single note-off closes both entries at the same beat.
                if (played.channel == channel && played.note == note && played.off < 0.0) {
                    played.off = event.beat;
                }
            }
        }
    }
    return notes;
}

void SoundingNotes::apply(const MidiQueue& messages) {
    for (const MidiMessage& message : messages) {
        const std::pair<int, int> key{MIDI::channelOf(message), message.data1};
        if (MIDI::isNoteOn(message)) {
            if (!sounding_.insert(key).second) {
                ++doubleNoteOns_;
            }
        } else if (MIDI::isNoteOff(message)) {
            sounding_.erase(key);
        }
    }
}

}  // namespace Drevik::Test
