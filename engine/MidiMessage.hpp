#ifndef DREVIK_ENGINE_MIDIMESSAGE_HPP
#define DREVIK_ENGINE_MIDIMESSAGE_HPP

namespace Drevik {

// One MIDI event. Channel messages carry the channel in the low four bits of status; every field
// holds 0..255. A render block's MIDI travels as a std::deque of these, in time order.
class MidiMessage {
public:
    // Fields clamped to 0..255; a note-on whose given velocity is 0 or below becomes a note-off
    // on the same channel.
    MidiMessage(int status, int data1, int data2);
    // status's low four bits replaced by channel (clamped to 0..15); same note-on rule.
    MidiMessage(int status, int channel, int data1, int data2);
    virtual ~MidiMessage() = default;

    MidiMessage(const MidiMessage&) = default;
    MidiMessage& operator=(const MidiMessage&) = default;

    // The status without its channel bits; system messages (0xF0 and above) are their own type.
    int type() const;

    // Pitch-bend position -1 .. 8191/8192 for a pitch-bend message, 0 for any other.
    float toPitchBend() const;

    int status;
    int data1;
    int data2;
};

}  // namespace Drevik

#endif
