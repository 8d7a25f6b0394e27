/*
 * Drives an audio unit the way a host does, from bus format to rendered buffers. The constructor
 * settles the format and the frame limit, allocates render resources and only then fetches the
 * blocks that scheduleMidi() and render() call. Both take sample times on the same timeline, and
 * render() leaves its sound in output_, where left() and right() read it.
 */
#include "host/UnitRenderer.hpp"

#include <stdexcept>
#include <string>

#include "platform/audiounit/AVAudioFormat.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik::Host {

UnitRenderer::UnitRenderer(Drevik_iOS_AudioUnit& unit, double sampleRate, unsigned maximumFrames)
    : unit_(unit), sampleRate_(sampleRate), maximumFrames_(maximumFrames) {
    Foundation::NSError error;
    const auto bus = unit.outputBusses()->objectAtIndexedSubscript(0);
    const auto format =
        AudioUnit::AVAudioFormat::initStandardFormatWithSampleRate(sampleRate, bus->format().channelCount());
    // The order matters: the null check guards *format, and a failed step skips the ones after it.
    if (!format || !bus->setFormat(*format, &error) || !unit.setMaximumFramesToRender(maximumFrames, &error)) {
        throw std::runtime_error("the instrument does not play at " + std::to_string(sampleRate) + " Hz");
    }
    if (!unit.allocateRenderResourcesAndReturnError(&error)) {
        throw std::runtime_error("the instrument cannot prepare to play: " + error.localizedDescription);
    }
    renderBlock_ = unit.renderBlock();
    scheduleMIDI_ = unit.scheduleMIDIEventBlock();
    output_ = std::make_unique<AudioUnit::HostBufferList>(format->channelCount(), maximumFrames);
}

// unit_ is only a reference, so the unit must outlive this object.
UnitRenderer::~UnitRenderer() { unit_.deallocateRenderResources(); }

void UnitRenderer::scheduleMidi(std::int64_t sampleTime, std::span<const std::uint8_t> message) const {
    // The 0 is the virtual cable.
    scheduleMIDI_(sampleTime, 0, static_cast<AudioUnit::NSInteger>(message.size()), message.data());
}

AudioUnit::AUAudioUnitStatus UnitRenderer::render(std::int64_t sampleTime, std::size_t frames) {
    AudioUnit::AudioBufferList* list = output_->prepare(AudioUnit::AUAudioFrameCount(frames));
    AudioUnit::AudioUnitRenderActionFlags flags = 0;
    // The host time is the sample time in nanoseconds: sample 24000 at 48000 Hz gives 500000000.
    const AudioUnit::AudioTimeStamp timestamp{
        double(sampleTime), AudioUnit::UInt64(double(sampleTime) / sampleRate_ * 1e9),
        AudioUnit::kAudioTimeStampSampleTimeValid | AudioUnit::kAudioTimeStampHostTimeValid};
    // The 0 is the output bus and the empty last argument means there is no input to pull.
    return renderBlock_(&flags, &timestamp, AudioUnit::AUAudioFrameCount(frames), 0, list, {});
}

}  // namespace Drevik::Host
