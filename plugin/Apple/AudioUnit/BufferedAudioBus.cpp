/*
 * Gives an audio unit bus a render buffer that exists from allocation to deallocation. Before each
 * pull the input side rebuilds its pull list from the buffer's own list, hands it to the host's
 * block and afterwards restores what the block may have changed. The own list is only read here,
 * so it stays the reference for both steps. init must succeed before allocateRenderResources,
 * which takes the format from the bus.
 */
#include "plugin/Apple/AudioUnit/BufferedAudioBus.hpp"

namespace Drevik::Apple::AudioUnit {

namespace Platform = ::Drevik::AudioUnit;

BufferedAudioBus::~BufferedAudioBus() = default;

bool BufferedAudioBus::init(const Platform::AVAudioFormat& format) {
    bus_ = Platform::AUAudioUnitBus::initWithFormat(format, nullptr);
    return bus_ != nullptr;
}

void BufferedAudioBus::allocateRenderResources(Platform::AUAudioFrameCount maximumFrames) {
    maximumFrames_ = maximumFrames;
    // Assigning frees any earlier buffer, so both list pointers are fetched anew from the new one.
    pcmBuffer_ = std::make_unique<Platform::AVAudioPCMBuffer>(bus_->format(), maximumFrames);
    originalList_ = pcmBuffer_->audioBufferList();
    mutableList_ = pcmBuffer_->mutableAudioBufferList();
}

void BufferedAudioBus::deallocateRenderResources() {
    maximumFrames_ = 0;
    pcmBuffer_.reset();
    originalList_ = nullptr;
    mutableList_ = nullptr;
}

void BufferedInputBus::prepareInputBufferList() {
    const Platform::AudioBufferList* original = originalAudioBufferList();
    Platform::AudioBufferList* pull = mutableAudioBufferList();
    if (original == nullptr || pull == nullptr) return;
    pull->mNumberBuffers = original->mNumberBuffers;
    for (Platform::UInt32 index = 0; index < original->usedBuffers(); ++index) {
        pull->mBuffers[index].mNumberChannels = original->mBuffers[index].mNumberChannels;
        pull->mBuffers[index].mData = original->mBuffers[index].mData;
        // The size is the full capacity, not this call's frames: 512 maximum frames of 4-byte
        // floats give 2048 bytes.
        pull->mBuffers[index].mDataByteSize = Platform::UInt32(maximumFrames() * sizeof(float));
    }
}

Platform::AUAudioUnitStatus BufferedInputBus::pullInput(Platform::AudioUnitRenderActionFlags* actionFlags,
                                                        const Platform::AudioTimeStamp* timestamp,
                                                        Platform::AUAudioFrameCount frameCount,
                                                        Platform::NSInteger inputBusNumber,
                                                        const Platform::AURenderPullInputBlock& pullInputBlock) {
    if (!pullInputBlock) return Platform::kAudioUnitErr_NoConnection;
    Platform::AudioBufferList* pull = mutableAudioBufferList();
    if (pull == nullptr) return Platform::kAudioUnitErr_Uninitialized;
    prepareInputBufferList();
    // The block may point buffers at memory of its own, hence a rebuild before every pull rather
    // than once at allocation.
    const Platform::AUAudioUnitStatus status = pullInputBlock(actionFlags, timestamp, frameCount, inputBusNumber, pull);
    const Platform::AudioBufferList* original = originalAudioBufferList();
    // What the unit reads must exist: every own channel, never a null pointer.
    pull->mNumberBuffers = original->mNumberBuffers;
    // Runs on a failed status too, so the list holds usable pointers whatever the block answered.
    for (Platform::UInt32 index = 0; index < original->usedBuffers(); ++index) {
        if (pull->mBuffers[index].mData == nullptr) pull->mBuffers[index].mData = original->mBuffers[index].mData;
    }
    return status;
}

}  // namespace Drevik::Apple::AudioUnit
