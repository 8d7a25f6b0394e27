#ifndef DREVIK_HOST_PLAY_PLAYCOMMAND_HPP
#define DREVIK_HOST_PLAY_PLAYCOMMAND_HPP

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "host/InstrumentOptions.hpp"

namespace Drevik::Host {

// What "drevik play [options]" was asked to do.
struct PlayOptions {
    int sampleRate = 48000;                       // --sample-rate, 8000..192000 Hz
    unsigned bufferFrames = 256;                  // --buffer FRAMES, 16..4096 per render call
    std::optional<std::string> midiIn;            // --midi-in CLIENT:PORT
    std::optional<std::filesystem::path> script;  // --script FILE, "-" for standard input, in real time
    InstrumentSetup instrument;                   // --preset, --param, --load-state; --save-state on quit
};

// Reads the words after "play"; throws UsageError.
PlayOptions parsePlayOptions(std::span<const std::string> words);

// Runs "drevik play": the instrument's editor in a window, played live through the audio device
// with MIDI in from the ALSA sequencer, until the window is closed (or SIGINT or SIGTERM), then
// the saved state is written and a line of figures (render calls, underruns, the longest render)
// printed on out. No display or no audio device: one line on err and status 2; no sequencer:
// one line on err and it plays without MIDI in.
int runPlayCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err);

}  // namespace Drevik::Host

#endif
