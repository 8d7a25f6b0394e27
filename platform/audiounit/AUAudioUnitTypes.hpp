#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNITTYPES_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNITTYPES_HPP

#include <cstdint>
#include <functional>
#include <string>

#include "platform/audiounit/AudioTypes.hpp"
#include "platform/audiounit/AURenderEvent.hpp"

namespace Drevik::AudioUnit {

// Fills inputData (its buffers, or their data pointers when null) with the input for one call.
using AURenderPullInputBlock = std::function<AUAudioUnitStatus(
    AudioUnitRenderActionFlags* actionFlags, const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
    NSInteger inputBusNumber, AudioBufferList* inputData)>;

// What a unit renders with: the call's events come as a linked list sorted by sample time. An
// empty pull-input block means there is no input connection.
using AUInternalRenderBlock = std::function<AUAudioUnitStatus(
    AudioUnitRenderActionFlags* actionFlags, const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
    NSInteger outputBusNumber, AudioBufferList* outputData, const AURenderEvent* realtimeEventListHead,
    const AURenderPullInputBlock& pullInputBlock)>;

// What a host calls: the scheduled events are gathered for the unit.
using AURenderBlock = std::function<AUAudioUnitStatus(
    AudioUnitRenderActionFlags* actionFlags, const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
    NSInteger outputBusNumber, AudioBufferList* outputData, const AURenderPullInputBlock& pullInputBlock)>;

// Event scheduling, called by the host in its render context. A time is an absolute sample time, or
// AUEventSampleTimeImmediate plus a frame offset into the next render call.
using AUScheduleParameterBlock =
    std::function<void(AUEventSampleTime eventSampleTime, AUAudioFrameCount rampDurationSampleFrames,
                       AUParameterAddress parameterAddress, AUValue value)>;
using AUScheduleMIDIEventBlock = std::function<void(AUEventSampleTime eventSampleTime, std::uint8_t cable,
                                                    NSInteger length, const std::uint8_t* midiBytes)>;

// The host's answers; each pointer may be null, and the block answers false when it has nothing.
using AUHostMusicalContextBlock = std::function<bool(
    double* currentTempo, double* timeSignatureNumerator, NSInteger* timeSignatureDenominator,
    double* currentBeatPosition, NSInteger* sampleOffsetToNextBeat, double* currentMeasureDownbeatPosition)>;

using AUHostTransportStateFlags = NSUInteger;
inline constexpr AUHostTransportStateFlags AUHostTransportStateChanged = 1;
inline constexpr AUHostTransportStateFlags AUHostTransportStateMoving = 2;
inline constexpr AUHostTransportStateFlags AUHostTransportStateRecording = 4;
inline constexpr AUHostTransportStateFlags AUHostTransportStateCycling = 8;

using AUHostTransportStateBlock =
    std::function<bool(AUHostTransportStateFlags* transportStateFlags, double* currentSamplePosition,
                       double* cycleStartBeatPosition, double* cycleEndBeatPosition)>;

struct AUAudioUnitPreset {
    NSInteger number = 0;
    std::string name;
    bool operator==(const AUAudioUnitPreset&) const = default;
};

struct AUAudioUnitViewConfiguration {
    double width = 0.0;
    double height = 0.0;
    bool hostHasController = false;
};

}  // namespace Drevik::AudioUnit

#endif
