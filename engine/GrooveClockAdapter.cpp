#include "engine/GrooveClockAdapter.hpp"

#include <cmath>

#include "engine/SafeConversion.hpp"

namespace Drevik {
namespace {

// Moves the middle of every unit of v to x = swing / 6 + 0.5 of the unit, stretching the first
// part and squeezing the second; whole units stay where they are.
double warp(double v, double swing) {
    if (swing == 0.0) {
        return v;
    }
    const double x = swing / 6.0 + 0.5;
    double whole = 0.0;
    const double f = std::modf(v, &whole);
    const double warped = f <= x ? (0.5 / x) * f : 0.5 + (0.5 / (1.0 - x)) * (f - x);
    return whole + warped;
}

}  // namespace

void GrooveClockAdapter::process(const Clock* clock, double swing, double shift) {
    clock_ = clock;
    const double wrappedPosition = clock_ ? clock_->beatPosition() : Clock::beatPosition();
    const double beat = wrappedPosition - (std::isfinite(shift) ? shift : 0.0);
    swungBeatPosition_ = warp(2.0 * beat, clampOrLow(swing, 0.0, 1.0)) / 2.0;
    notes_.update(swungBeatPosition_ * beatPerQuaterNote());
}

// Forwarded answers call the wrapped clock; before the first process they answer from the
// base part of this adapter, which is a fresh clock.
const TimeSignature& GrooveClockAdapter::timeSignature() const {
    return clock_ ? clock_->timeSignature() : Clock::timeSignature();
}
double GrooveClockAdapter::bpm() const { return clock_ ? clock_->bpm() : Clock::bpm(); }
bool GrooveClockAdapter::isTempoChanged() const { return clock_ ? clock_->isTempoChanged() : Clock::isTempoChanged(); }
std::uint64_t GrooveClockAdapter::sampleTime() const { return clock_ ? clock_->sampleTime() : Clock::sampleTime(); }
bool GrooveClockAdapter::isRewinded() const { return clock_ ? clock_->isRewinded() : Clock::isRewinded(); }
double GrooveClockAdapter::secPerBeat() const { return clock_ ? clock_->secPerBeat() : Clock::secPerBeat(); }
double GrooveClockAdapter::beatPerSec() const { return clock_ ? clock_->beatPerSec() : Clock::beatPerSec(); }
double GrooveClockAdapter::beatPerQuaterNote() const {
    return clock_ ? clock_->beatPerQuaterNote() : Clock::beatPerQuaterNote();
}
double GrooveClockAdapter::secPerQuaterNote() const {
    return clock_ ? clock_->secPerQuaterNote() : Clock::secPerQuaterNote();
}
const Clock::BeatCounter& GrooveClockAdapter::beatCounter() const {
    return clock_ ? clock_->beatCounter() : Clock::beatCounter();
}

double GrooveClockAdapter::beatPosition() const { return swungBeatPosition_; }

const Clock::BeatCounter& GrooveClockAdapter::beat4Counter() const { return notes_.grid4; }
const Clock::BeatCounter& GrooveClockAdapter::beat6Counter() const { return notes_.grid6; }
const Clock::BeatCounter& GrooveClockAdapter::beat8Counter() const { return notes_.grid8; }
const Clock::BeatCounter& GrooveClockAdapter::beat12Counter() const { return notes_.grid12; }
const Clock::BeatCounter& GrooveClockAdapter::beat16Counter() const { return notes_.grid16; }
const Clock::BeatCounter& GrooveClockAdapter::beat32Counter() const { return notes_.grid32; }

}  // namespace Drevik
