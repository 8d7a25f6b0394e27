#ifndef DREVIK_HOST_PLAY_AUDIODEVICE_HPP
#define DREVIK_HOST_PLAY_AUDIODEVICE_HPP

#include <atomic>
#include <cstdint>
#include <stdexcept>

#include "host/play/MidiInbox.hpp"
#include "host/UnitRenderer.hpp"

namespace Drevik::Host {

// The machine has no audio output the program can open; the message says why.
class NoAudioDevice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The instrument played live through SDL's audio device: the device's callback is the render
// thread, which takes the MIDI that arrived (MidiInbox), renders the unit for the buffer and
// interleaves it into the device's buffer. It neither locks, allocates nor touches files. A
// buffer the unit could not render in its own duration (or at all: then it is silence) is an
// underrun, counted.
class AudioDevice {
public:
    // What the render thread has done so far.
    struct Figures {
        std::uint64_t callbacks = 0;
        std::uint64_t underruns = 0;
        double worstRenderSeconds = 0.0;  // of one buffer
    };

    // Opens the default output device for 32-bit float stereo at the rate and buffer size, silent
    // until started; throws NoAudioDevice.
    AudioDevice(int sampleRate, unsigned bufferFrames);
    // Stops the device and waits for its callback to end.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays the unit, ready for bufferFrames at the rate, with the inbox's MIDI; once.
    void start(UnitRenderer& renderer, MidiInbox& inbox);
    // Stops and closes the device; no callback runs after it returns.
    void stop();

    Figures figures() const;
    const char* driverName() const;

private:
    static void callback(void* self, std::uint8_t* stream, int length);
    void render(float* interleaved, std::uint32_t frames);

    UnitRenderer* renderer_ = nullptr;
    MidiInbox* inbox_ = nullptr;
    const double sampleRate_;
    const unsigned bufferFrames_;
    std::uint32_t device_ = 0;
    // Render thread only, but the sample time.
    std::int64_t sampleTime_ = 0;
    std::atomic<std::uint64_t> callbacks_{0};
    std::atomic<std::uint64_t> underruns_{0};
    std::atomic<std::int64_t> worstRenderNanoseconds_{0};
};

}  // namespace Drevik::Host

#endif
