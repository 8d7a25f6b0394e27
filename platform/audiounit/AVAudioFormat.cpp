/*
 * Checks rate and channel count before the private constructor runs, so a format obtained here has
 * a positive, finite rate and 1 to 16 channels.
 */
#include "platform/audiounit/AVAudioFormat.hpp"

#include <cmath>

namespace Drevik::AudioUnit {

std::optional<AVAudioFormat> AVAudioFormat::initStandardFormatWithSampleRate(double sampleRate,
                                                                             AUAudioChannelCount channels) {
    if (!(std::isfinite(sampleRate) && sampleRate > 0.0)) return std::nullopt;
    if (channels == 0 || channels > MAXIMUM_CHANNELS) return std::nullopt;
    return AVAudioFormat(sampleRate, channels);
}

}  // namespace Drevik::AudioUnit
