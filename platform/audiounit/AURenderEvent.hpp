#ifndef DREVIK_PLATFORM_AUDIOUNIT_AURENDEREVENT_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AURENDEREVENT_HPP

#include <cstdint>

#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::AudioUnit {

// Add a frame offset to this to schedule an event relative to the start of the next render call.
inline constexpr AUEventSampleTime AUEventSampleTimeImmediate = AUEventSampleTime(-0x100000000LL);

enum class AURenderEventType : std::uint8_t {
    Parameter = 1,
    ParameterRamp = 2,
    MIDI = 8,
    MIDISysEx = 9,
};

union AURenderEvent;

// The three structs share their first members (next, eventSampleTime, eventType), so reading the
// header of any event is valid before looking at the member its type names.
struct AURenderEventHeader {
    const AURenderEvent* next;
    AUEventSampleTime eventSampleTime;
    AURenderEventType eventType;
    std::uint8_t reserved;
};

struct AUParameterEvent {
    const AURenderEvent* next;
    AUEventSampleTime eventSampleTime;
    AURenderEventType eventType;  // Parameter or ParameterRamp
    std::uint8_t reserved[3];
    AUAudioFrameCount rampDurationSampleFrames;
    AUParameterAddress parameterAddress;
    AUValue value;  // the ramp's end value for a ramp
};

struct AUMIDIEvent {
    const AURenderEvent* next;
    AUEventSampleTime eventSampleTime;
    AURenderEventType eventType;  // MIDI
    std::uint8_t reserved;
    std::uint16_t length;  // bytes used in data, 1 to 3
    std::uint8_t cable;
    std::uint8_t data[3];
};

union AURenderEvent {
    AURenderEventHeader head;
    AUParameterEvent parameter;
    AUMIDIEvent MIDI;
};

}  // namespace Drevik::AudioUnit

#endif
