/*
 * Keeps a host's sample storage apart from the list describing it, since a render call may change
 * the list's pointers. Both prepare calls rebuild the entries, and channel() reads through the
 * list, so it follows a pointer the unit put in.
 */
#include "platform/audiounit/HostBufferList.hpp"

#include <algorithm>

namespace Drevik::AudioUnit {

HostBufferList::HostBufferList(AUAudioChannelCount channels, AUAudioFrameCount frameCapacity)
    : channels_(std::min<AUAudioChannelCount>(channels, AudioBufferList::MAXIMUM_BUFFERS)),
      capacity_(frameCapacity),
      samples_(std::size_t(channels_) * frameCapacity, 0.0f) {}

AudioBufferList* HostBufferList::prepare(AUAudioFrameCount frames) {
    prepareWithoutData(frames);
    for (AUAudioChannelCount channel = 0; channel < channels_; ++channel) {
        // Channels are spaced by capacity, not by the prepared frames, so their start addresses
        // stay fixed when a call is shorter.
        list_.mBuffers[channel].mData = samples_.data() + std::size_t(channel) * capacity_;
    }
    return &list_;
}

AudioBufferList* HostBufferList::prepareWithoutData(AUAudioFrameCount frames) {
    frames_ = std::min(frames, capacity_);
    list_.mNumberBuffers = channels_;
    for (AUAudioChannelCount channel = 0; channel < channels_; ++channel) {
        list_.mBuffers[channel] = AudioBuffer{1, UInt32(frames_ * sizeof(float)), nullptr};
    }
    return &list_;
}

std::span<const float> HostBufferList::channel(AUAudioChannelCount channel) const {
    if (channel >= list_.buffers().size() || list_.mBuffers[channel].mData == nullptr) return {};
    // The length is the prepared frame count, whatever byte size the list shows now.
    return {static_cast<const float*>(list_.mBuffers[channel].mData), frames_};
}

}  // namespace Drevik::AudioUnit
