/*
 * Lays the channels end to end in one vector and points both buffer lists into it: at a capacity
 * of 512, channel 2 starts at float 1024.
 */
#include "platform/audiounit/AVAudioPCMBuffer.hpp"

namespace Drevik::AudioUnit {

AVAudioPCMBuffer::AVAudioPCMBuffer(const AVAudioFormat& format, AUAudioFrameCount frameCapacity)
    : format_(format),
      frameCapacity_(frameCapacity),
      samples_(std::size_t(format.channelCount()) * frameCapacity, 0.0f) {
    list_.mNumberBuffers = format.channelCount();
    for (AUAudioChannelCount channel = 0; channel < format.channelCount(); ++channel) {
        list_.mBuffers[channel] = AudioBuffer{1, UInt32(frameCapacity * sizeof(float)), floatChannelData(channel)};
    }
    // Copied once sizes and pointers are filled in; both lists share the samples.
    mutableList_ = list_;
}

}  // namespace Drevik::AudioUnit
