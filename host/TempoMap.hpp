#ifndef DREVIK_HOST_TEMPOMAP_HPP
#define DREVIK_HOST_TEMPOMAP_HPP

#include <cstdint>
#include <vector>

#include "engine/TimeSignature.hpp"

namespace Drevik::Host {

struct TempoChange {
    std::uint64_t tick = 0;
    double seconds = 0.0;
    double quarterNotePosition = 0.0;
    double bpm = 120.0;
};

// A new metre starts a new bar where it is placed.
struct TimeSignatureChange {
    std::uint64_t tick = 0;
    double seconds = 0.0;
    double quarterNotePosition = 0.0;
    TimeSignature timeSignature;
};

// What a host transport reports at one moment: positions in quarter notes from the song start,
// the downbeat being the start of the bar that holds the moment.
struct MusicalPosition {
    double bpm = 120.0;
    double quarterNotePosition = 0.0;
    double downbeatPosition = 0.0;
    TimeSignature timeSignature;
};

// A MIDI file's clock: turns ticks into seconds and seconds into musical positions. 120 bpm and
// 4/4 hold until a change says otherwise.
class TempoMap {
public:
    // Ticks count fractions of a quarter note, so a tempo change moves the clock.
    static TempoMap metrical(int ticksPerQuarterNote);
    // Ticks count fractions of a second (timecode); a tempo change only moves musical positions.
    static TempoMap timecode(double ticksPerSecond);

    // Both kinds of change are added in one non-decreasing tick order; a change at the tick of
    // the latest one of its kind replaces it.
    void addTempo(std::uint64_t tick, std::uint32_t microsecondsPerQuarterNote);
    void addTimeSignature(std::uint64_t tick, TimeSignature timeSignature);

    double secondsAt(std::uint64_t tick) const;
    // seconds must be finite; before 0 the opening tempo and metre extend backwards.
    MusicalPosition positionAt(double seconds) const;

    // Each list starts with the change in force at tick 0.
    const std::vector<TempoChange>& tempoChanges() const { return tempos; }
    const std::vector<TimeSignatureChange>& timeSignatureChanges() const { return signatures; }

private:
    TempoMap(double ticksPerQuarterNote, double ticksPerSecond);
    double quarterNotesAt(double seconds) const;

    // Exactly one of the two is non-zero.
    double ticksPerQuarterNote;
    double ticksPerSecond;
    std::vector<TempoChange> tempos{TempoChange{}};
    std::vector<TimeSignatureChange> signatures{TimeSignatureChange{}};
};

}  // namespace Drevik::Host

#endif
