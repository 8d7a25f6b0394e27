// Any bytes as a standard MIDI file: a song or a FileError, never a crash or a bad read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/FileError.hpp"
#include "host/MidiFileReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Drevik::Host::MidiSong song = Drevik::Host::parseMidiFile(std::span(data, size), 48000.0);
        double previous = 0.0;
        for (const auto& timed : song.messages) {
            if (timed.seconds < previous || timed.seconds > song.endSeconds) std::abort();
            previous = timed.seconds;
        }
        for (const double seconds : {0.0, song.endSeconds * 0.5, song.endSeconds}) {
            const auto position = song.tempoMap.positionAt(seconds);
            if (!std::isfinite(position.quarterNotePosition) || !std::isfinite(position.downbeatPosition)) {
                std::abort();
            }
        }
    } catch (const Drevik::Host::FileError&) {
    }
    return 0;
}
