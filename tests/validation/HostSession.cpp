/*
 * Drives an audio unit offline, block by block, and gathers what it renders. Events go to the
 * renderer with an offset into the next call, so they are scheduled before the render that should
 * hear them. Each successful call appends both channels to one growing output, then turns the main
 * run loop by the block's length. Longer renders are loops over that single call.
 */
#include "tests/validation/HostSession.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik::Validation {

using namespace AudioUnit;

std::vector<float> Stereo::slice(int index, std::size_t first, std::size_t count) const {
    const std::vector<float>& samples = channel(index);
    // The start is clamped first because the subtraction below is unsigned and would wrap past the
    // end. With 100 samples, a start of 120 becomes 100 and the count 0, so the slice is empty.
    first = std::min(first, samples.size());
    count = std::min(count, samples.size() - first);
    return {samples.begin() + std::ptrdiff_t(first), samples.begin() + std::ptrdiff_t(first + count)};
}

HostSession::HostSession(std::shared_ptr<AUAudioUnit> unit, double sampleRate, AUAudioFrameCount maximumFrames)
    : renderer_(std::move(unit)) {
    renderer_.setTempo(120.0);
    Foundation::NSError error;
    if (!renderer_.prepare(sampleRate, maximumFrames, &error)) {
        throw std::runtime_error("the unit did not allocate at " + std::to_string(sampleRate) + " Hz, " +
                                 std::to_string(maximumFrames) + " frames");
    }
}

std::size_t HostSession::framesOf(double seconds) const { return std::size_t(std::lround(seconds * sampleRate())); }

void HostSession::noteOn(int note, int velocity, AUAudioFrameCount offset, int channel) {
    // The channel must be 0 to 15, as it fills the low four bits: channel 2 gives 0x92, while 32
    // would give 0xB0, a control change.
    midi(std::uint8_t(0x90 | channel), std::uint8_t(note), std::uint8_t(velocity), offset);
}

void HostSession::noteOff(int note, AUAudioFrameCount offset, int channel) {
    midi(std::uint8_t(0x80 | channel), std::uint8_t(note), 0, offset);
}

void HostSession::midi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, AUAudioFrameCount offset) {
    const std::array<std::uint8_t, 3> bytes{status, data1, data2};
    renderer_.scheduleMIDI(offset, bytes);
}

void HostSession::parameter(AUParameterAddress address, AUValue value, AUAudioFrameCount offset) {
    renderer_.scheduleParameter(offset, address, value);
}

void HostSession::renderCall(AUAudioFrameCount frames) {
    const AUAudioUnitStatus status = renderer_.render(frames);
    if (status != noErr) {
        // The failure is not fatal: this block adds no samples and no run loop time, but a loop in
        // render() goes on to the next one.
        ADD_FAILURE() << "a render call of " << frames << " frames at " << sampleRate() << " Hz answered " << status;
        return;
    }
    const HostBufferList& buffers = renderer_.output();
    for (int index = 0; index < 2; ++index) {
        const std::span<const float> channel = buffers.channel(AUAudioChannelCount(index));
        std::vector<float>& collected = index == 0 ? output_.left : output_.right;
        collected.insert(collected.end(), channel.begin(), channel.end());
    }
    Foundation::NSRunLoop::mainRunLoop().advance(double(frames) / sampleRate());
}

void HostSession::render(std::size_t frames, AUAudioFrameCount blockFrames) {
    while (frames > 0) {
        // 1000 frames in blocks of 256 become 256, 256, 256 and 232. A block size of 0 would never
        // finish.
        const auto call = AUAudioFrameCount(std::min<std::size_t>(frames, blockFrames));
        renderCall(call);
        frames -= call;
    }
}

void HostSession::renderSeconds(double seconds, AUAudioFrameCount blockFrames) {
    render(framesOf(seconds), blockFrames);
}

void HostSession::clearOutput() {
    output_.left.clear();
    output_.right.clear();
}

}  // namespace Drevik::Validation
