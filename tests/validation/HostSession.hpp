#ifndef DREVIK_TESTS_VALIDATION_HOSTSESSION_HPP
#define DREVIK_TESTS_VALIDATION_HOSTSESSION_HPP

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audiounit/HostRenderer.hpp"

namespace Drevik::Validation {

// Two channels of rendered sound.
struct Stereo {
    std::vector<float> left, right;

    std::size_t frames() const { return left.size(); }
    const std::vector<float>& channel(int index) const { return index == 0 ? left : right; }
    // Frames first..first+count of a channel (clamped to what there is).
    std::vector<float> slice(int index, std::size_t first, std::size_t count) const;
};

// A host's session with one unit: the renderer prepared at a rate and a maximum block, the
// host's main run loop turned by the time of each call after it, and the output collected.
// Render thread and main thread are the caller's, as in a host that renders offline.
class HostSession {
public:
    HostSession(std::shared_ptr<AudioUnit::AUAudioUnit> unit, double sampleRate = 48000.0,
                AudioUnit::AUAudioFrameCount maximumFrames = 1024);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    AudioUnit::HostRenderer& renderer() { return renderer_; }
    double sampleRate() const { return renderer_.sampleRate(); }
    std::size_t framesOf(double seconds) const;

    // Events at a frame offset from the start of the next render call.
    void noteOn(int note, int velocity = 100, AudioUnit::AUAudioFrameCount offset = 0, int channel = 0);
    void noteOff(int note, AudioUnit::AUAudioFrameCount offset = 0, int channel = 0);
    void midi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, AudioUnit::AUAudioFrameCount offset = 0);
    void parameter(AudioUnit::AUParameterAddress address, AudioUnit::AUValue value,
                   AudioUnit::AUAudioFrameCount offset = 0);

    // One render call; fails the test (with the frame count) unless the unit answers noErr. The
    // main run loop then runs for the call's duration.
    void renderCall(AudioUnit::AUAudioFrameCount frames);
    // `frames` frames in calls of `blockFrames` (the last one shorter).
    void render(std::size_t frames, AudioUnit::AUAudioFrameCount blockFrames = 256);
    void renderSeconds(double seconds, AudioUnit::AUAudioFrameCount blockFrames = 256);

    // Everything rendered so far (or since the last clear).
    const Stereo& output() const { return output_; }
    void clearOutput();

private:
    AudioUnit::HostRenderer renderer_;
    Stereo output_;
};

}  // namespace Drevik::Validation

#endif
