#ifndef DREVIK_HOST_SONGRENDERER_HPP
#define DREVIK_HOST_SONGRENDERER_HPP

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/InstrumentHost.hpp"
#include "host/MidiFileReader.hpp"
#include "host/UnitRenderer.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Host {

// Plays a MIDI song through the instrument's audio unit the way a host does: it loads the
// instrument (InstrumentHost), sets the output format and the maximum frames, answers the
// unit's musical-context and transport questions from the song's tempo map with a running
// transport, and allocates render resources. It then pulls the song block by block, handing
// the unit each event as a render event at its own sample, cutting render calls where the
// tempo or the metre changes, and runs the main thread between calls.
class SongRenderer {
public:
    // Receives each rendered block.
    using Sink = std::function<void(const float* left, const float* right, std::size_t frames)>;
    // Told the rendered fraction of the whole after every block.
    using Progress = std::function<void(double fraction)>;

    // Without a fixed tail the song is rendered on until its sound has stayed below QUIET_DBFS
    // for QUIET_SECONDS after its end, and at most LONGEST_TAIL_SECONDS after it.
    static constexpr double QUIET_DBFS = -90.0;
    static constexpr double QUIET_SECONDS = 0.5;
    static constexpr double LONGEST_TAIL_SECONDS = 30.0;

    struct Result {
        std::int64_t frames = 0;
        float peak = 0.0f;  // largest absolute sample of either channel
        // Samples of either channel at full scale or beyond, and the frame of the first.
        std::int64_t fullScaleSamples = 0;
        std::int64_t firstFullScaleFrame = -1;
        double renderSeconds = 0.0;  // wall-clock time spent rendering
    };

    // blockFrames: frames per render call, 1..iInstrument::DEFAULT_MAXIMUM_FRAMES. Throws
    // std::runtime_error when the instrument cannot be loaded or prepared.
    SongRenderer(double sampleRate, unsigned blockFrames);
    ~SongRenderer();
    SongRenderer(const SongRenderer&) = delete;
    SongRenderer& operator=(const SongRenderer&) = delete;

    // The most frames render() gives for the song.
    std::int64_t longestRender(const MidiSong& song, std::optional<double> tailSeconds) const;
    // Renders the song and tailSeconds after its end into sink; without tailSeconds, until its
    // sound has died away (above).
    Result render(const MidiSong& song, std::optional<double> tailSeconds, const Sink& sink,
                  const Progress& progress = {});

    InstrumentHost& instrument() { return instrument_; }
    Cendrova::AudioEngine& engine() { return instrument_.engine(); }

private:
    bool answerMusicalContext(double* tempo, double* numerator, AudioUnit::NSInteger* denominator, double* beatPosition,
                              AudioUnit::NSInteger* sampleOffsetToNextBeat, double* measureDownbeatPosition) const;
    bool answerTransportState(AudioUnit::AUHostTransportStateFlags* flags, double* samplePosition, double* cycleStart,
                              double* cycleEnd);
    // One render call of frames at sampleTime, after its events; into left_ and right_ at offset.
    void renderCall(std::int64_t sampleTime, std::size_t frames, std::size_t offset);

    const double sampleRate_;
    const unsigned blockFrames_;
    InstrumentHost instrument_;
    std::unique_ptr<UnitRenderer> output_;
    std::vector<float> left_, right_;
    // The transport at the start of the current render call.
    const MidiSong* song_ = nullptr;
    std::int64_t callSampleTime_ = 0;
    bool transportChanged_ = true;
};

}  // namespace Drevik::Host

#endif
