#ifndef DREVIK_PLATFORM_AUDIOUNIT_AVAUDIOFORMAT_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AVAUDIOFORMAT_HPP

#include <optional>

#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::AudioUnit {

// The standard format: non-interleaved 32-bit float, one buffer per channel.
class AVAudioFormat {
public:
    static constexpr AUAudioChannelCount MAXIMUM_CHANNELS = AudioBufferList::MAXIMUM_BUFFERS;

    // None for a rate that is not positive and finite, or a channel count of 0 or above the maximum.
    static std::optional<AVAudioFormat> initStandardFormatWithSampleRate(double sampleRate,
                                                                         AUAudioChannelCount channels);

    double sampleRate() const { return sampleRate_; }
    AUAudioChannelCount channelCount() const { return channels_; }
    bool operator==(const AVAudioFormat&) const = default;

private:
    AVAudioFormat(double sampleRate, AUAudioChannelCount channels) : sampleRate_(sampleRate), channels_(channels) {}
    double sampleRate_;
    AUAudioChannelCount channels_;
};

}  // namespace Drevik::AudioUnit

#endif
