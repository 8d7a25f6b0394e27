#ifndef DREVIK_PLATFORM_AUDIOUNIT_HOSTBUFFERLIST_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_HOSTBUFFERLIST_HPP

#include <span>
#include <vector>

#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::AudioUnit {

// A host's side of a buffer list: float storage for every channel and the AudioBufferList it hands
// a render block, one buffer per channel.
class HostBufferList {
public:
    HostBufferList(AUAudioChannelCount channels, AUAudioFrameCount frameCapacity);
    HostBufferList(const HostBufferList&) = delete;
    HostBufferList& operator=(const HostBufferList&) = delete;

    AUAudioChannelCount channelCount() const { return channels_; }
    AUAudioFrameCount frameCapacity() const { return capacity_; }

    // Points every buffer at this storage, sized for `frames` (clamped to the capacity).
    AudioBufferList* prepare(AUAudioFrameCount frames);
    // The same sizes with null data pointers: the unit renders into buffers of its own and fills them in.
    AudioBufferList* prepareWithoutData(AUAudioFrameCount frames);
    AudioBufferList* list() { return &list_; }

    // The prepared frames of a channel, wherever the list's data pointer shows now; empty when the
    // pointer is null or the channel does not exist.
    std::span<const float> channel(AUAudioChannelCount channel) const;

private:
    AUAudioChannelCount channels_;
    AUAudioFrameCount capacity_;
    AUAudioFrameCount frames_ = 0;
    std::vector<float> samples_;
    AudioBufferList list_;
};

}  // namespace Drevik::AudioUnit

#endif
