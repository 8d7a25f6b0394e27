#ifndef DREVIK_TESTS_PLATFORM_RECORDINGUNIT_HPP
#define DREVIK_TESTS_PLATFORM_RECORDINGUNIT_HPP

#include <array>
#include <memory>
#include <vector>

#include "platform/audiounit/AUAudioUnit.hpp"
#include "platform/audiounit/AVAudioPCMBuffer.hpp"

namespace Drevik::AudioUnit::Test {

inline constexpr AudioComponentDescription RECORDING_DESCRIPTION{kAudioUnitType_MusicDevice, fourCharCode("rcrd"),
                                                                 fourCharCode("Test"), 0, 0};

// A stereo instrument that records what its render block receives and writes the sample time of
// each frame into every output channel, into the host's buffers or, when they are null, its own.
class RecordingUnit : public AUAudioUnit {
public:
    struct Event {
        AUEventSampleTime time;
        AURenderEventType type;
        AUParameterAddress address = 0;
        AUValue value = 0.0f;
        AUAudioFrameCount ramp = 0;
        std::vector<std::uint8_t> midi;
    };
    struct Call {
        Float64 sampleTime;
        AUAudioFrameCount frames;
        std::vector<Event> events;
    };

    RecordingUnit();

    std::shared_ptr<AUAudioUnitBusArray> outputBusses() override { return outputs_; }
    bool allocateRenderResourcesAndReturnError(Foundation::NSError* outError) override;
    void deallocateRenderResources() override;
    AUInternalRenderBlock internalRenderBlock() override;

    std::shared_ptr<AUAudioUnitBus> outputBus() const { return outputs_->objectAtIndexedSubscript(0); }
    const float* ownChannel(AUAudioChannelCount channel) { return ownBuffer_->floatChannelData(channel); }

    std::vector<Call> calls;
    // What the tree's implementor value observer received.
    std::vector<std::pair<AUParameterAddress, AUValue>> implementorSets;
    std::array<AUValue, 2> engineValues{0.25f, 0.5f};  // addresses 1100 and 2001

private:
    std::shared_ptr<AUAudioUnitBusArray> outputs_;
    std::unique_ptr<AVAudioPCMBuffer> ownBuffer_;
};

}  // namespace Drevik::AudioUnit::Test

#endif
