/*
 * Builds messages with their fields forced into byte range and silent note-ons rewritten as
 * note-offs, so readers can tell the two apart by type alone.
 */
#include "engine/MidiMessage.hpp"

#include <algorithm>

namespace Drevik {
namespace {

constexpr int NOTE_OFF = 0x80;
constexpr int NOTE_ON = 0x90;
constexpr int PITCH_BEND = 0xE0;

int toByte(int value) { return std::clamp(value, 0, 255); }

}  // namespace

MidiMessage::MidiMessage(int status, int data1, int data2)
    : status(toByte(status)), data1(toByte(data1)), data2(toByte(data2)) {
    // The mask clears only bit 0x10 and keeps the channel: 0x93 becomes 0x83.
    if (data2 <= 0 && (this->status & 0xF0) == NOTE_ON) {
        this->status &= 0x8F;
    }
}

MidiMessage::MidiMessage(int status, int channel, int data1, int data2)
    : status((status & 0xF0) | std::clamp(channel, 0, 15)), data1(toByte(data1)), data2(toByte(data2)) {
    if (data2 <= 0 && (this->status & 0xF0) == NOTE_ON) {
        this->status = NOTE_OFF | (this->status & 0x0F);
    }
}

int MidiMessage::type() const { return status >= 0xF0 ? status : status & 0xF0; }

float MidiMessage::toPitchBend() const {
    if (type() != PITCH_BEND) {
        return 0.0f;
    }
    // data2 holds the upper seven bits: 0 and 64 give 8192, the centre, hence 0.
    return static_cast<float>((data1 + 128 * data2) - 8192) / 8192.0f;
}

}  // namespace Drevik
