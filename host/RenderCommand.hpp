#ifndef DREVIK_HOST_RENDERCOMMAND_HPP
#define DREVIK_HOST_RENDERCOMMAND_HPP

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/UsageError.hpp"
#include "host/WavWriter.hpp"
#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::Host {

// What "drevik render IN.mid -o OUT.wav [options]" (or "drevik render --list-presets") was asked
// to do. The instrument is set up in this order: the loaded state, the preset or sound document,
// then the parameters; the saved state is the one the song starts with.
struct RenderOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    double sampleRate = 44100.0;  // --sample-rate, 8000..192000 Hz
    unsigned blockFrames = 256;   // --block, 1..4096 frames per render call
    // --preset NAME: one of the audio unit's factory presets; --preset FILE (a word with a "/" or
    // the sound document extension): a sound document.
    std::optional<std::string> factoryPreset;
    std::optional<std::filesystem::path> soundDocument;
    // --param ID=VALUE, repeatable: a host parameter's normalised value, 0..1.
    std::vector<std::pair<AudioUnit::AUParameterAddress, AudioUnit::AUValue>> parameters;
    bool listPresets = false;                         // --list-presets: print the factory presets, render nothing
    std::optional<std::filesystem::path> loadState;   // --load-state FILE, JSON
    std::optional<std::filesystem::path> saveState;   // --save-state FILE, JSON
    WavSampleFormat format = WavSampleFormat::Pcm24;  // --bits 16, 24 or 32f
    double tailSeconds = 2.0;                         // --tail, 0..60 s after the last event
};

// Reads the words after "render"; throws UsageError.
RenderOptions parseRenderOptions(std::span<const std::string> words);

// Runs the render command on the words after "render": loads the instrument through its audio
// unit, renders the file, writes the WAV file (which appears only once it is complete) and prints
// one line of figures on out; or, with --list-presets, prints "NUMBER<TAB>NAME" per factory preset. Bad input
// gets one line on err and the status 2. With progress, a bar on err follows the rendering.
int runRenderCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err, bool progress);

}  // namespace Drevik::Host

#endif
