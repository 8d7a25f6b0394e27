#ifndef DREVIK_HOST_SONGRENDERER_HPP
#define DREVIK_HOST_SONGRENDERER_HPP

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "host/EngineHost.hpp"
#include "host/MidiFileReader.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Host {

// Plays a MIDI song through the product engine the way a host does: it creates the engine with
// its audio I/O, loads the start-up sound, allocates render resources, then pulls the song block
// by block, cutting each block at the times of its MIDI events so that every event lands on its
// own sample, with the song's tempo map as a running transport.
class SongRenderer {
public:
    // Receives each rendered block.
    using Sink = std::function<void(const float* left, const float* right, std::size_t frames)>;
    // Told the rendered fraction of the whole after every block.
    using Progress = std::function<void(double fraction)>;

    struct Result {
        std::int64_t frames = 0;
        float peak = 0.0f;              // largest absolute sample of either channel
        double renderSeconds = 0.0;     // wall-clock time spent rendering
    };

    // blockFrames: frames per render call, 1..iInstrument::DEFAULT_MAXIMUM_FRAMES.
    SongRenderer(double sampleRate, unsigned blockFrames);
    ~SongRenderer();
    SongRenderer(const SongRenderer&) = delete;
    SongRenderer& operator=(const SongRenderer&) = delete;

    // Replaces the sound by a sound document; throws FileError when it cannot be read or does
    // not load.
    void loadSound(const std::filesystem::path& document);

    // Renders the song and tailSeconds after its end into sink.
    Result render(const MidiSong& song, double tailSeconds, const Sink& sink, const Progress& progress = {});

    Cendrova::AudioEngine& engine() { return host_.engine(); }

private:
    const double sampleRate_;
    const unsigned blockFrames_;
    EngineHost host_;
    std::vector<float> left_, right_;
};

}  // namespace Drevik::Host

#endif
