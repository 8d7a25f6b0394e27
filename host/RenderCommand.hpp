#ifndef DREVIK_HOST_RENDERCOMMAND_HPP
#define DREVIK_HOST_RENDERCOMMAND_HPP

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "host/InstrumentOptions.hpp"
#include "host/UsageError.hpp"
#include "host/WavWriter.hpp"

namespace Drevik::Host {

// What "drevik render" was asked to do; renderHelp() says what each option means. The
// instrument is set up in this order: the loaded state, the preset or sound document, then
// the parameters; the saved state is the one the song starts with.
struct RenderOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    double sampleRate = 44100.0;
    unsigned blockFrames = 256;
    InstrumentSetup instrument;  // --preset (a name, a number or a file), --param, --load-state, --save-state
    WavSampleFormat format = WavSampleFormat::Pcm24;
    std::optional<double> tailSeconds;  // none: until the sound has died away
    bool listPresets = false;
    bool listParameters = false;
    bool help = false;
    bool version = false;
};

// The words after "render"; throws UsageError.
RenderOptions parseRenderOptions(std::span<const std::string> words);

// How "drevik render" is called, a line for each form.
std::string renderUsage();
// What the command and each of its options does, with defaults, ranges and examples (after the
// usage, which it leaves out).
std::string renderHelp();
// The product's and the engine's versions.
std::string versionText();

// Runs "drevik render" on the words after "render": loads the instrument through its audio
// unit, renders the file and writes the WAV file (where and when TemporaryOutputFile says),
// then the saved state; prints one line of figures on out (on err when the WAV file goes to
// standard output), warnings and a report of samples at full scale on err. The lists, the help
// and the version go to out. Bad input gets one line on err and the status 2; an interruption
// (Interruption.hpp) leaves nothing behind and answers 128 + its signal. With progress, a bar on
// err follows the rendering.
int runRenderCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err, bool progress);

}  // namespace Drevik::Host

#endif
