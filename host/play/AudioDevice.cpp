/*
 * Plays the unit through SDL: the constructor opens the device paused, start hands over the
 * renderer and the inbox and lets the callback run, and stop closes the device. Each callback
 * passes SDL's buffer to render, which for one chunk after another takes the MIDI due, renders and
 * interleaves. The counters are atomic so that figures can read them from another thread.
 */
#include "host/play/AudioDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace Drevik::Host {
namespace {

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

AudioDevice::AudioDevice(int sampleRate, unsigned bufferFrames) : sampleRate_(sampleRate), bufferFrames_(bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw NoAudioDevice(std::string("no audio device: ") + SDL_GetError());
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &AudioDevice::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the device takes, and every callback is one buffer.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw NoAudioDevice(std::string("no audio device: ") + SDL_GetError());
    }
}

AudioDevice::~AudioDevice() {
    stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::start(UnitRenderer& renderer, MidiInbox& inbox) {
    // The renderer pointer is not cleared by stop, so a second start does nothing.
    if (device_ == 0 || renderer_ != nullptr) return;
    renderer_ = &renderer;
    inbox_ = &inbox;
    // The callback uses both pointers unchecked, so they must be set before the device is
    // unpaused.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::stop() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    // Zero marks the device as closed, so a later stop, such as the destructor's, does nothing.
    device_ = 0;
}

const char* AudioDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "none";
}

AudioDevice::Figures AudioDevice::figures() const {
    return {callbacks_.load(std::memory_order_relaxed), underruns_.load(std::memory_order_relaxed),
            double(worstRenderNanoseconds_.load(std::memory_order_relaxed)) * 1e-9};
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<AudioDevice*>(self);
    // A stereo float frame takes 8 bytes: 2048 bytes are 256 frames.
    const auto frames = static_cast<std::uint32_t>(length / int(2 * sizeof(float)));
    device.render(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::render(float* interleaved, std::uint32_t frames) {
    const std::int64_t started = nowNanoseconds();
    bool rendered = true;
    for (std::uint32_t done = 0; done < frames;) {
        // No render call exceeds bufferFrames_: with 256, a request for 600 frames runs as 256,
        // 256 and 88.
        const std::uint32_t count = std::min<std::uint32_t>(frames - done, bufferFrames_);
        inbox_->deliver(started, count, sampleRate_, [this](std::uint32_t frame, std::span<const std::uint8_t> bytes) {
            renderer_->scheduleMidi(sampleTime_ + frame, bytes);
        });
        if (renderer_->render(sampleTime_, count) == AudioUnit::noErr) {
            const auto left = renderer_->left(), right = renderer_->right();
            for (std::uint32_t k = 0; k < count; ++k) {
                interleaved[2 * (done + k)] = left[k];
                interleaved[2 * (done + k) + 1] = right[k];
            }
        } else {
            std::fill(interleaved + 2 * done, interleaved + 2 * (done + count), 0.0f);
            rendered = false;
        }
        // Time moves on past a silent chunk too, so sample times keep step with the frames handed
        // to the device.
        sampleTime_ += count;
        done += count;
    }
    const std::int64_t took = nowNanoseconds() - started;
    // The time the buffer lasts: 256 frames at 48000 Hz give about 5.33 million nanoseconds.
    const auto budget = static_cast<std::int64_t>(double(frames) / sampleRate_ * 1e9);
    if (!rendered || took > budget) underruns_.fetch_add(1, std::memory_order_relaxed);
    // Only the render thread writes this, so a separate load and store lose no update.
    if (took > worstRenderNanoseconds_.load(std::memory_order_relaxed)) {
        worstRenderNanoseconds_.store(took, std::memory_order_relaxed);
    }
    callbacks_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Drevik::Host
