#ifndef DREVIK_HOST_MIDIFILEWRITER_HPP
#define DREVIK_HOST_MIDIFILEWRITER_HPP

#include <cstdint>
#include <deque>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/MidiMessage.hpp"
#include "engine/TimeSignature.hpp"

namespace Drevik::Host {

// Builds a standard MIDI file from events placed at absolute ticks. Each track is written in
// tick order (events at one tick in the order they were added) and closed by an end-of-track
// event at its last event or at the end set for it, whichever is later.
class MidiFileWriter {
public:
    class Track {
    public:
        void addMessage(std::uint64_t tick, const MidiMessage& message);
        // A note-on now and its note-off length ticks later.
        void addNote(std::uint64_t tick, std::uint64_t length, int channel, int key, int velocity);
        void addTempo(std::uint64_t tick, double bpm);
        void addTimeSignature(std::uint64_t tick, TimeSignature timeSignature);
        void addMeta(std::uint64_t tick, std::uint8_t type, std::span<const std::uint8_t> data);
        // data is the message after its leading 0xF0, normally ending with 0xF7.
        void addSystemExclusive(std::uint64_t tick, std::span<const std::uint8_t> data);
        void setEnd(std::uint64_t tick) { endTick = tick; }

    private:
        friend class MidiFileWriter;
        struct Event {
            std::uint64_t tick;
            std::vector<std::uint8_t> bytes;  // a status byte first, lengths already encoded
        };
        std::vector<Event> events;
        std::uint64_t endTick = 0;
    };

    // division: ticks per quarter note (1..32767), or a timecode word with its top bit set.
    MidiFileWriter(int format, std::uint16_t division);

    // The reference stays valid as more tracks are added.
    Track& addTrack();
    // Running status leaves out a channel message's status byte when it repeats the one before.
    void setRunningStatus(bool enabled) { runningStatus = enabled; }

    std::vector<std::uint8_t> bytes() const;
    // Through a temporary file beside the target; throws FileError.
    void write(const std::filesystem::path& path) const;

private:
    int format;
    std::uint16_t division;
    bool runningStatus = true;
    std::deque<Track> tracks;
};

}  // namespace Drevik::Host

#endif
