#ifndef DREVIK_HOST_MIDIFILEREADER_HPP
#define DREVIK_HOST_MIDIFILEREADER_HPP

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/MidiMessage.hpp"
#include "host/TempoMap.hpp"

namespace Drevik::Host {

// One channel message of a MIDI file, placed in time.
struct TimedMidiMessage {
    std::uint64_t tick = 0;
    double seconds = 0.0;
    // The sample frame the message falls on, at the sample rate the file was read for.
    std::int64_t sampleTime = 0;
    // The track chunk it came from, counted from 0 (messages for people count from 1).
    int track = 0;
    MidiMessage message{0, 0, 0};
};

// A standard MIDI file made ready to play: every channel message of every track in time order,
// and the clock that tempo and metre events make. At one tick the note-offs come first (but
// one that ends a note its own track started at that tick), then the other messages; ties
// keep track order, then file order. System-exclusive and other meta events are read past.
struct MidiSong {
    int format = 0;
    int trackCount = 0;
    TempoMap tempoMap;
    std::vector<TimedMidiMessage> messages;
    // Where the last track ends (its end-of-track event, else its last event).
    double endSeconds = 0.0;
    std::int64_t endSampleTime = 0;
    // One line for each tempo or metre event that cannot be played and was left out, naming
    // its track and tick.
    std::vector<std::string> warnings;
};

// Songs longer than this are refused rather than rendered.
constexpr double MAXIMUM_SONG_SECONDS = 24.0 * 60.0 * 60.0;

// Read a format 0 or 1 file of at most 256 MiB for playing at sampleRate (Hz, above 0 and at
// most 10 MHz). Throws FileError with a one-line reason when the file cannot be read or is not
// a usable MIDI file.
MidiSong readMidiFile(const std::filesystem::path& path, double sampleRate);
MidiSong parseMidiFile(std::span<const std::uint8_t> bytes, double sampleRate);

}  // namespace Drevik::Host

#endif
