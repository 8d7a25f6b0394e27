#ifndef DREVIK_DSP_MIDI_NOTEMESSAGES_HPP
#define DREVIK_DSP_MIDI_NOTEMESSAGES_HPP

#include <algorithm>
#include <deque>

#include "engine/MidiMessage.hpp"

namespace Drevik::MIDI {

// One render block of MIDI, in time order.
using MidiQueue = std::deque<MidiMessage>;

constexpr int NOTE_OFF = 0x80;
constexpr int NOTE_ON = 0x90;

inline int channelOf(const MidiMessage& message) { return message.status & 0x0F; }
inline bool isNoteOn(const MidiMessage& message) { return (message.status & 0xF0) == NOTE_ON; }
inline bool isNoteOff(const MidiMessage& message) { return (message.status & 0xF0) == NOTE_OFF; }

// Effectors only emit MIDI data bytes, whatever arithmetic produced a note or a velocity.
inline int toDataByte(int value) { return std::clamp(value, 0, 127); }

// Note messages with their note and velocity in the MIDI range; any other message unchanged.
inline MidiMessage inDataRange(const MidiMessage& message) {
    if (!isNoteOn(message) && !isNoteOff(message)) {
        return message;
    }
    MidiMessage clamped = message;
    clamped.data1 = toDataByte(message.data1);
    clamped.data2 = toDataByte(message.data2);
    return clamped;
}

// A note-on below velocity 1 is stored as a note-off by the message itself.
inline MidiMessage noteOnMessage(int channel, int note, int velocity) {
    return MidiMessage(NOTE_ON, channel, toDataByte(note), toDataByte(velocity));
}

inline MidiMessage noteOffMessage(int channel, int note, int velocity) {
    return MidiMessage(NOTE_OFF, channel, toDataByte(note), toDataByte(velocity));
}

// Appends messages at the back of a queue. (A range insert at the end of an empty deque is one at
// its front, which takes a new node whenever the node it kept has no room before its start: on
// the render thread, every few blocks. Appending one by one only ever fills the kept node first.)
inline void append(MidiQueue& queue, const MidiQueue& messages) {
    for (const MidiMessage& message : messages) queue.push_back(message);
}

}  // namespace Drevik::MIDI

#endif
