#ifndef DREVIK_PLUGIN_APPLE_AUDIOUNIT_BUFFEREDAUDIOBUS_HPP
#define DREVIK_PLUGIN_APPLE_AUDIOUNIT_BUFFEREDAUDIOBUS_HPP

#include <memory>

#include "platform/audiounit/AUAudioUnitBus.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "platform/audiounit/AVAudioPCMBuffer.hpp"

namespace Drevik::Apple::AudioUnit {

// A bus of an audio unit with a render buffer of its own, sized to the maximum frames at
// allocation. The buffer's own list always describes the whole buffer; the pull list is the
// writable copy that input is pulled into.
class BufferedAudioBus {
public:
    virtual ~BufferedAudioBus();
    BufferedAudioBus(const BufferedAudioBus&) = delete;
    BufferedAudioBus& operator=(const BufferedAudioBus&) = delete;

    // Makes the bus in that format; false when it cannot be made.
    bool init(const ::Drevik::AudioUnit::AVAudioFormat& format);
    // A buffer of maximumFrames frames in the bus's current format.
    void allocateRenderResources(::Drevik::AudioUnit::AUAudioFrameCount maximumFrames);
    void deallocateRenderResources();

    const std::shared_ptr<::Drevik::AudioUnit::AUAudioUnitBus>& bus() const { return bus_; }
    // 0 while no buffer is allocated.
    ::Drevik::AudioUnit::AUAudioFrameCount maximumFrames() const { return maximumFrames_; }
    // Both null while no buffer is allocated.
    const ::Drevik::AudioUnit::AudioBufferList* originalAudioBufferList() const { return originalList_; }
    ::Drevik::AudioUnit::AudioBufferList* mutableAudioBufferList() const { return mutableList_; }

protected:
    BufferedAudioBus() = default;

private:
    std::shared_ptr<::Drevik::AudioUnit::AUAudioUnitBus> bus_;
    ::Drevik::AudioUnit::AUAudioFrameCount maximumFrames_ = 0;
    std::unique_ptr<::Drevik::AudioUnit::AVAudioPCMBuffer> pcmBuffer_;
    const ::Drevik::AudioUnit::AudioBufferList* originalList_ = nullptr;
    ::Drevik::AudioUnit::AudioBufferList* mutableList_ = nullptr;
};

// An input bus: pulls the host's input into its own buffer.
class BufferedInputBus : public BufferedAudioBus {
public:
    BufferedInputBus() = default;

    // The pull list gets the own list's buffers: same count, channels and data, byte sizes for
    // the maximum frames.
    void prepareInputBufferList();
    // kAudioUnitErr_NoConnection without a pull-input block; otherwise the block's status from
    // pulling into the pull list. A buffer the block leaves without data points at the own buffer.
    ::Drevik::AudioUnit::AUAudioUnitStatus pullInput(::Drevik::AudioUnit::AudioUnitRenderActionFlags* actionFlags,
                                                     const ::Drevik::AudioUnit::AudioTimeStamp* timestamp,
                                                     ::Drevik::AudioUnit::AUAudioFrameCount frameCount,
                                                     ::Drevik::AudioUnit::NSInteger inputBusNumber,
                                                     const ::Drevik::AudioUnit::AURenderPullInputBlock& pullInputBlock);
};

// An output bus: its buffer is where the unit renders when the host gives no buffers of its own.
class BufferedOutputBus : public BufferedAudioBus {
public:
    BufferedOutputBus() = default;
};

}  // namespace Drevik::Apple::AudioUnit

#endif
