#ifndef DREVIK_PLATFORM_AUDIOUNIT_HOSTRENDERER_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_HOSTRENDERER_HPP

#include <memory>
#include <optional>
#include <span>

#include "platform/audiounit/AUAudioUnit.hpp"
#include "platform/audiounit/HostBufferList.hpp"

namespace Drevik::AudioUnit {

// Drives one audio unit as a host does: configures the output format and maximum frames, answers
// the musical-context and transport blocks from its own timeline, schedules events relative to the
// next call, and calls the render block with a time stamp that runs on from call to call.
// Use it from one thread (the host's render thread); it must outlive nothing the unit keeps, as its
// destructor takes its blocks back and deallocates.
class HostRenderer {
public:
    explicit HostRenderer(std::shared_ptr<AUAudioUnit> unit);
    ~HostRenderer();
    HostRenderer(const HostRenderer&) = delete;
    HostRenderer& operator=(const HostRenderer&) = delete;

    AUAudioUnit& unit() { return *unit_; }

    // Output bus 0 gets the rate (its channel count kept), the unit gets maximumFrames, the host
    // blocks are installed, render resources are allocated. False (with the unit's error) on failure.
    bool prepare(double sampleRate, AUAudioFrameCount maximumFrames, Foundation::NSError* outError = nullptr);
    void deallocate();

    // The timeline the blocks report: tempo, metre, whether the transport moves, and whether the
    // host answers at all (a host without musical context or transport answers false).
    void setTempo(double beatsPerMinute) { tempo_ = beatsPerMinute; }
    void setTimeSignature(double numerator, NSInteger denominator);
    void setPlaying(bool playing);
    void setProvidesMusicalContext(bool provides) { providesMusicalContext_ = provides; }
    void setProvidesTransportState(bool provides) { providesTransportState_ = provides; }
    double beatPosition() const { return beatPosition_; }

    // Events at a frame offset from the start of the next render call.
    void scheduleMIDI(AUAudioFrameCount offset, std::span<const std::uint8_t> bytes, std::uint8_t cable = 0);
    void scheduleParameter(AUAudioFrameCount offset, AUParameterAddress address, AUValue value,
                           AUAudioFrameCount rampDurationSampleFrames = 0);

    // With null data pointers in the output list the unit renders into its own buffers.
    void setRendersInPlace(bool inPlace) { rendersInPlace_ = inPlace; }

    // One render call of `frames` frames at the current sample time; on success the time stamp,
    // and while playing the timeline, move on. A request above the prepared maximum still reaches
    // the unit (which refuses it) and touches no host buffer.
    AUAudioUnitStatus render(AUAudioFrameCount frames);
    // The last call's output, one span per channel.
    const HostBufferList& output() const { return *output_; }
    AUEventSampleTime sampleTime() const { return sampleTime_; }
    double sampleRate() const { return sampleRate_; }

private:
    bool answerMusicalContext(double* tempo, double* numerator, NSInteger* denominator, double* beatPosition,
                              NSInteger* sampleOffsetToNextBeat, double* measureDownbeatPosition) const;
    bool answerTransportState(AUHostTransportStateFlags* flags, double* samplePosition, double* cycleStart,
                              double* cycleEnd);

    std::shared_ptr<AUAudioUnit> unit_;
    AURenderBlock renderBlock_;
    AUScheduleMIDIEventBlock scheduleMIDI_;
    AUScheduleParameterBlock scheduleParameter_;
    std::unique_ptr<HostBufferList> output_;
    double sampleRate_ = 44100.0;
    AUEventSampleTime sampleTime_ = 0;
    bool rendersInPlace_ = false;

    double tempo_ = 120.0;
    double numerator_ = 4.0;
    NSInteger denominator_ = 4;
    bool playing_ = false;
    bool transportChanged_ = false;
    bool providesMusicalContext_ = true;
    bool providesTransportState_ = true;
    double beatPosition_ = 0.0;
    double songSamplePosition_ = 0.0;
};

}  // namespace Drevik::AudioUnit

#endif
