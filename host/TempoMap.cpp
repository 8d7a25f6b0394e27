/*
 * Converts ticks to seconds, and seconds to quarter notes and bars, through two sorted lists of
 * changes. An entry stores its tick, time and quarter-note position when it is added, so a query
 * finds the entry in force and extrapolates from it. New entries are placed by the tempos already
 * listed, which is why changes must arrive in order.
 */
#include "host/TempoMap.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Drevik::Host {
namespace {

// Keeps a position that lands on a bar line, give or take rounding, in the bar it starts.
constexpr double BAR_LINE_TOLERANCE = 1e-9;

// The latest change at or before the key, or the first change when the key precedes them all.
template <typename Change, typename Key, typename Member>
const Change& changeInForce(const std::vector<Change>& changes, Key key, Member member) {
    // The change before the first one beyond the key is in force: with changes at ticks 0 and 960,
    // key 960 gives the second and 959 the first. The list must be sorted by the chosen member and
    // not empty.
    const auto after = std::upper_bound(changes.begin(), changes.end(), key,
                                        [member](Key k, const Change& change) { return k < change.*member; });
    return after == changes.begin() ? changes.front() : *(after - 1);
}

}  // namespace

TempoMap::TempoMap(double ticksPerQuarterNote, double ticksPerSecond)
    : ticksPerQuarterNote(ticksPerQuarterNote), ticksPerSecond(ticksPerSecond) {}

TempoMap TempoMap::metrical(int ticksPerQuarterNote) {
    if (ticksPerQuarterNote <= 0) {
        throw std::invalid_argument("ticks per quarter note must be positive");
    }
    return TempoMap(ticksPerQuarterNote, 0.0);
}

TempoMap TempoMap::timecode(double ticksPerSecond) {
    // Negated so that NaN is refused too.
    if (!(ticksPerSecond > 0.0) || !std::isfinite(ticksPerSecond)) {
        throw std::invalid_argument("ticks per second must be positive");
    }
    return TempoMap(0.0, ticksPerSecond);
}

void TempoMap::addTempo(std::uint64_t tick, std::uint32_t microsecondsPerQuarterNote) {
    if (microsecondsPerQuarterNote == 0) {
        throw std::invalid_argument("a tempo needs a positive quarter-note length");
    }
    // Checked against both lists, since a tempo put in before a placed signature would leave that
    // signature's stored position stale.
    if (tick < tempos.back().tick || tick < signatures.back().tick) {
        throw std::invalid_argument("tempo change out of tick order");
    }
    const double bpm = 60e6 / microsecondsPerQuarterNote;
    if (tick == tempos.back().tick) {
        // Time and position at this tick depend only on earlier tempos, so they stay valid.
        tempos.back().bpm = bpm;
        return;
    }
    const double seconds = secondsAt(tick);
    tempos.push_back({tick, seconds, quarterNotesAt(seconds), bpm});
}

void TempoMap::addTimeSignature(std::uint64_t tick, TimeSignature timeSignature) {
    if (timeSignature.numerator <= 0 || timeSignature.denominator <= 0) {
        throw std::invalid_argument("a time signature needs a positive numerator and denominator");
    }
    if (tick < tempos.back().tick || tick < signatures.back().tick) {
        throw std::invalid_argument("time signature change out of tick order");
    }
    if (tick == signatures.back().tick) {
        signatures.back().timeSignature = timeSignature;
        return;
    }
    const double seconds = secondsAt(tick);
    signatures.push_back({tick, seconds, quarterNotesAt(seconds), timeSignature});
}

double TempoMap::secondsAt(std::uint64_t tick) const {
    if (ticksPerSecond > 0.0) {
        return static_cast<double>(tick) / ticksPerSecond;
    }
    // At 480 ticks per quarter note and 120 bpm a tick lasts 60 / 57600 s, so 480 ticks take 0.5
    // s. The first entry sits at tick 0, so the unsigned difference below cannot wrap.
    const TempoChange& tempo = changeInForce(tempos, tick, &TempoChange::tick);
    const double secondsPerTick = 60.0 / (tempo.bpm * ticksPerQuarterNote);
    return tempo.seconds + static_cast<double>(tick - tempo.tick) * secondsPerTick;
}

double TempoMap::quarterNotesAt(double seconds) const {
    const TempoChange& tempo = changeInForce(tempos, seconds, &TempoChange::seconds);
    return tempo.quarterNotePosition + (seconds - tempo.seconds) * tempo.bpm / 60.0;
}

MusicalPosition TempoMap::positionAt(double seconds) const {
    const TempoChange& tempo = changeInForce(tempos, seconds, &TempoChange::seconds);
    const TimeSignatureChange& signature = changeInForce(signatures, seconds, &TimeSignatureChange::seconds);
    const double quarterNotes = quarterNotesAt(seconds);
    const double barLength = signature.timeSignature.numerator * 4.0 / signature.timeSignature.denominator;
    // Whole bars since the signature: with 6/8 placed at 4, a bar is 3 long and position 11.5 lies
    // 2.5 bars on, so the downbeat is 4 + 2 * 3 = 10. Rounding down also holds before 0, where -1
    // in 4/4 has its downbeat at -4.
    const double bars = std::floor((quarterNotes - signature.quarterNotePosition) / barLength + BAR_LINE_TOLERANCE);
    return {tempo.bpm, quarterNotes, signature.quarterNotePosition + bars * barLength, signature.timeSignature};
}

}  // namespace Drevik::Host
