#ifndef DREVIK_PLATFORM_AUDIOUNIT_AVAUDIOPCMBUFFER_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AVAUDIOPCMBUFFER_HPP

#include <vector>

#include "platform/audiounit/AVAudioFormat.hpp"

namespace Drevik::AudioUnit {

// Zeroed float storage for frameCapacity frames of every channel of a standard format, with two
// buffer lists over it: audioBufferList() always describes the whole storage; mutableAudioBufferList()
// starts equal and may be changed by whoever renders into it (byte sizes, data pointers).
class AVAudioPCMBuffer {
public:
    AVAudioPCMBuffer(const AVAudioFormat& format, AUAudioFrameCount frameCapacity);
    AVAudioPCMBuffer(const AVAudioPCMBuffer&) = delete;
    AVAudioPCMBuffer& operator=(const AVAudioPCMBuffer&) = delete;

    const AVAudioFormat& format() const { return format_; }
    AUAudioFrameCount frameCapacity() const { return frameCapacity_; }
    float* floatChannelData(AUAudioChannelCount channel) {
        return samples_.data() + std::size_t(channel) * frameCapacity_;
    }

    const AudioBufferList* audioBufferList() const { return &list_; }
    AudioBufferList* mutableAudioBufferList() { return &mutableList_; }

private:
    AVAudioFormat format_;
    AUAudioFrameCount frameCapacity_;
    std::vector<float> samples_;
    AudioBufferList list_;
    AudioBufferList mutableList_;
};

}  // namespace Drevik::AudioUnit

#endif
