#ifndef DREVIK_HOST_UNITRENDERER_HPP
#define DREVIK_HOST_UNITRENDERER_HPP

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "platform/audiounit/HostBufferList.hpp"

namespace Drevik {
class Drevik_iOS_AudioUnit;
}

namespace Drevik::Host {

// The instrument's audio unit made ready to play, as a host makes it: the output bus's format at
// the sample rate, the most frames a render call asks for, render resources allocated (the
// host's musical-context and transport blocks, if any, are installed before), and the blocks and
// the output buffers a host calls it with. The resources go with it.
class UnitRenderer {
public:
    // Main thread. Throws std::runtime_error when the unit does not play so.
    UnitRenderer(Drevik_iOS_AudioUnit& unit, double sampleRate, unsigned maximumFrames);
    ~UnitRenderer();
    UnitRenderer(const UnitRenderer&) = delete;
    UnitRenderer& operator=(const UnitRenderer&) = delete;

    double sampleRate() const { return sampleRate_; }
    unsigned maximumFrames() const { return maximumFrames_; }

    // ---- Render context: one thread at a time, nothing allocated.
    // A MIDI channel message for the render call that holds the sample time (or the next one).
    void scheduleMidi(std::int64_t sampleTime, std::span<const std::uint8_t> message) const;
    // Renders frames (1..maximumFrames) starting at the sample time; the unit's status.
    AudioUnit::AUAudioUnitStatus render(std::int64_t sampleTime, std::size_t frames);
    // What the last render call made: the left and the right channel (a mono output twice).
    std::span<const float> left() const { return output_->channel(0); }
    std::span<const float> right() const { return output_->channel(output_->channelCount() > 1 ? 1 : 0); }

private:
    Drevik_iOS_AudioUnit& unit_;
    const double sampleRate_;
    const unsigned maximumFrames_;
    AudioUnit::AURenderBlock renderBlock_;
    AudioUnit::AUScheduleMIDIEventBlock scheduleMIDI_;
    std::unique_ptr<AudioUnit::HostBufferList> output_;
};

}  // namespace Drevik::Host

#endif
