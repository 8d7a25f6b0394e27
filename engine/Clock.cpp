/*
 * Turns tempo and elapsed frames, counted MIDI ticks or a host position into one beat position per
 * block, and derives the grid counters from it. A pre step stores tempo and position and updates
 * every counter; the post step then works out predictedBeatPosition_, where the next block starts
 * unless it restarts or the host gives a position. The post step therefore has to follow its pre
 * step, once per block. The query methods read through other virtual accessors, so overriding
 * bpm(), timeSignature() or a counter accessor also changes the values derived from it.
 */
#include "engine/Clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SafeConversion.hpp"

namespace Drevik {
namespace {

constexpr unsigned MIDI_TICKS_PER_QUARTER_NOTE = 24;
// A MIDI clock at 20 BPM sends its ticks 60 / (20 * 24) = 0.125 seconds apart, so this is about
// the slowest tempo that can hold the lock.
constexpr double MIDI_CLOCK_TIMEOUT_SECONDS = 0.125;
// The estimate while no interval between ticks is known.
constexpr double MIDI_CLOCK_UNKNOWN_BPM = 999.0;

// Seconds that a block of frames lasts; a sample rate that is not a positive number lets no
// time pass, so positions stay finite.
double blockSeconds(unsigned frames, float sampleRate) {
    // The negated comparison also catches NaN, which a test for sampleRate <= 0 would let through.
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) {
        return 0.0;
    }
    return static_cast<double>(frames) / static_cast<double>(sampleRate);
}

}  // namespace

// Splits a position into cell and fraction and compares the cell with that of the previous call.
// Position 2.75 gives index 2 and fraction 0.75, so distanceToTrigger() is -0.25 and
// distanceToNextTrigger() 0.25. A change of cell counts as one trigger in either direction and
// however many lines were jumped; since index starts at -1, the first update at position 0
// triggers too.
void Clock::BeatCounter::update(double position) {
    double whole = 0.0;
    const double part = std::modf(position, &whole);
    const int cell = saturatingTruncate<int>(whole);
    triggered = cell != index;
    index = cell;
    // A NaN position has a NaN part; storing 0 keeps the distances finite.
    fraction = std::isfinite(part) ? part : 0.0;
}

void Clock::NoteGrids::update(double quarterNotes) {
    grid4.update(quarterNotes);
    grid6.update(1.5 * quarterNotes);
    grid8.update(2.0 * quarterNotes);
    grid12.update(3.0 * quarterNotes);
    grid16.update(4.0 * quarterNotes);
    grid32.update(8.0 * quarterNotes);
}

double Clock::beatsPerQuarterNote(const TimeSignature& timeSignature) {
    const int denominator = timeSignature.denominator == 0 ? 4 : timeSignature.denominator;
    return 4.0 / static_cast<double>(denominator);
}

const TimeSignature& Clock::timeSignature() const { return timeSignature_; }
double Clock::bpm() const { return bpm_; }
// An exact comparison with the tempo of the previous pre step. A tempo that is not finite leaves
// bpm_ as it was and so reads as unchanged.
bool Clock::isTempoChanged() const { return bpm_ != previousBpm_; }
std::uint64_t Clock::sampleTime() const { return sampleTime_; }

double Clock::beatPosition() const { return beatPosition_; }
double Clock::quaterNotePosition() const { return beatPosition() * beatPerQuaterNote(); }
bool Clock::isRewinded() const { return rewound_; }

double Clock::secPerBeat() const { return 60.0 / bpm(); }
double Clock::beatPerSec() const { return bpm() / 60.0; }
double Clock::beatPerQuaterNote() const { return beatsPerQuarterNote(timeSignature()); }
double Clock::secPerQuaterNote() const { return beatPerQuaterNote() * secPerBeat(); }

bool Clock::isTriggered_beat() const { return beatCounter().triggered; }
bool Clock::isTriggered_4() const { return beat4Counter().triggered; }
bool Clock::isTriggered_6() const { return beat6Counter().triggered; }
bool Clock::isTriggered_8() const { return beat8Counter().triggered; }
bool Clock::isTriggered_12() const { return beat12Counter().triggered; }
bool Clock::isTriggered_16() const { return beat16Counter().triggered; }
bool Clock::isTriggered_32() const { return beat32Counter().triggered; }

double Clock::distanceToTrigger_beat() const { return beatCounter().distanceToTrigger(); }
double Clock::distanceToTrigger_4() const { return beat4Counter().distanceToTrigger(); }
double Clock::distanceToTrigger_6() const { return beat6Counter().distanceToTrigger(); }
double Clock::distanceToTrigger_8() const { return beat8Counter().distanceToTrigger(); }
double Clock::distanceToTrigger_12() const { return beat12Counter().distanceToTrigger(); }
double Clock::distanceToTrigger_16() const { return beat16Counter().distanceToTrigger(); }
double Clock::distanceToTrigger_32() const { return beat32Counter().distanceToTrigger(); }

double Clock::distanceToNextTrigger_beat() const { return beatCounter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_4() const { return beat4Counter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_6() const { return beat6Counter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_8() const { return beat8Counter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_12() const { return beat12Counter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_16() const { return beat16Counter().distanceToNextTrigger(); }
double Clock::distanceToNextTrigger_32() const { return beat32Counter().distanceToNextTrigger(); }

int Clock::beat4() const { return beat4Counter().index; }
int Clock::beat6() const { return beat6Counter().index; }
int Clock::beat8() const { return beat8Counter().index; }
int Clock::beat12() const { return beat12Counter().index; }
int Clock::beat16() const { return beat16Counter().index; }
int Clock::beat32() const { return beat32Counter().index; }

const Clock::BeatCounter& Clock::beatCounter() const { return beat_; }
const Clock::BeatCounter& Clock::beat4Counter() const { return notes_.grid4; }
const Clock::BeatCounter& Clock::beat6Counter() const { return notes_.grid6; }
const Clock::BeatCounter& Clock::beat8Counter() const { return notes_.grid8; }
const Clock::BeatCounter& Clock::beat12Counter() const { return notes_.grid12; }
const Clock::BeatCounter& Clock::beat16Counter() const { return notes_.grid16; }
const Clock::BeatCounter& Clock::beat32Counter() const { return notes_.grid32; }

void Clock::pre_process(const TimeSignature& timeSignature, double bpm, double beatPosition) {
    timeSignature_ = timeSignature;
    // Saved on each pre step, even when the new tempo is refused, so a change is reported for one
    // block only.
    previousBpm_ = bpm_;
    if (std::isfinite(bpm)) {
        bpm_ = bpm;
    }
    double position = beatPosition;
    if (!std::isfinite(position)) {
        // The prediction can itself overflow with an extreme tempo, hence the second check and the
        // fall back to 0.
        position = std::isfinite(predictedBeatPosition_) ? predictedBeatPosition_ : 0.0;
    }
    beatPosition_ = position;
    // Has to come before previousBeatPosition_ is overwritten. A position held still counts as
    // rewound only at 0.
    rewound_ = position == 0.0 || position < previousBeatPosition_;
    previousBeatPosition_ = position;

    beat_.update(position);
    // The note grids count in quarter notes, not beats: beat 3 of a 6/8 metre is 0.5 * 3 = 1.5
    // quarter notes, which puts grid8 at 3.
    notes_.update(beatsPerQuarterNote(timeSignature_) * position);
}

void Clock::internalSync_pre(const TimeSignature& timeSignature, double bpm, bool restart) {
    pre_process(timeSignature, bpm, restart ? 0.0 : predictedBeatPosition_);
}

void Clock::internalSync_post(unsigned frames, float sampleRate) {
    // Starts from the position this block really had, so a restart or a host jump carries over. At
    // 120 BPM, 480 frames at 48000 Hz add 2 * 0.01 = 0.02 beats.
    predictedBeatPosition_ = beatPosition_ + (bpm_ / 60.0) * blockSeconds(frames, sampleRate);
    sampleTime_ += frames;
}

void Clock::midiSync_pre(const TimeSignature& timeSignature, double bpm, bool restart, unsigned ticks) {
    if (ticks > 0) {
        ticksArrived_ = true;
        tickCount_ += ticks;
    }
    // The lock state is the one left by the last post step; ticks arriving now can change it only
    // in midiSync_post.
    if (isMidiClockLocked()) {
        pre_process(timeSignature, estimatedBpm_, restart ? 0.0 : predictedBeatPosition_);
    } else {
        internalSync_pre(timeSignature, bpm, restart);
    }
}

void Clock::midiSync_post(unsigned frames, float sampleRate) {
    // Steps the lock first. In the block that loses it, the position already moves on by tempo
    // from where the block began, without a jump.
    if (!updateMidiClock(blockSeconds(frames, sampleRate))) {
        internalSync_post(frames, sampleRate);
        return;
    }
    // Positions count from the first tick after locking; before it the clock stays at 0.
    const unsigned ticksSinceFirst = tickCount_ > 0 ? tickCount_ - 1 : 0;
    // In 4/4, 25 counted ticks are 24 after the first and put the next block at beat 1. The guard
    // above keeps 0 - 1 from wrapping to a huge unsigned value.
    predictedBeatPosition_ = beatsPerQuarterNote(timeSignature_) / MIDI_TICKS_PER_QUARTER_NOTE * ticksSinceFirst;
    sampleTime_ += frames;
}

bool Clock::updateMidiClock(double seconds) {
    // Time is known only in whole blocks: the stored interval runs from the start of the last
    // block with ticks to the start of this one, so it must be stored before this block's seconds
    // are added.
    if (ticksArrived_) {
        if (tickCount_ == 0) {
            tickIntervals_.fill(0.0);
            estimatedBpm_ = MIDI_CLOCK_UNKNOWN_BPM;
        } else {
            tickIntervals_[tickCount_ % RING_SIZE] = secondsSinceTicks_;
            const unsigned known = std::min(tickCount_, RING_SIZE);
            double sum = 0.0;
            for (unsigned i = 0; i < known; ++i) {
                sum += tickIntervals_[i];
            }
            // 60 over the mean interval gives ticks per minute, and 24 ticks make a quarter note.
            // A full ring of 96 intervals of 1/48 second sums to 2, giving 60 / 2 * 96 / 24 = 120
            // BPM.
            estimatedBpm_ = sum > 0.0 ? (60.0 / sum) * known / MIDI_TICKS_PER_QUARTER_NOTE : MIDI_CLOCK_UNKNOWN_BPM;
        }
        secondsSinceTicks_ = 0.0;
    }
    secondsSinceTicks_ += seconds;
    ticksArrived_ = false;

    const bool timedOut = secondsSinceTicks_ >= MIDI_CLOCK_TIMEOUT_SECONDS;
    // TIMED_OUT lasts a single post step: ticks that return by then resume RUNNING with the count
    // kept, otherwise the clock stops and its next lock counts from 0.
    switch (midiClockState_) {
        case MidiClockState::STARTING:
        case MidiClockState::RUNNING:
            midiClockState_ = timedOut ? MidiClockState::TIMED_OUT : MidiClockState::RUNNING;
            break;
        case MidiClockState::TIMED_OUT:
            midiClockState_ = timedOut ? MidiClockState::STOPPED : MidiClockState::RUNNING;
            break;
        case MidiClockState::STOPPED:
            if (!timedOut) {
                midiClockState_ = MidiClockState::STARTING;
                // Ticks counted in this block are dropped as well, so the first tick of a later
                // block marks position 0.
                tickCount_ = 0;
            }
            break;
    }
    return isMidiClockLocked();
}

// TIMED_OUT already counts as unlocked, so the caller's tempo takes over while the clock may still
// recover.
bool Clock::isMidiClockLocked() const {
    return midiClockState_ == MidiClockState::STARTING || midiClockState_ == MidiClockState::RUNNING;
}

void Clock::hostSync_pre(const TimeSignature& timeSignature, double bpm, double beatPosition,
                         double /*downbeatPosition*/) {
    pre_process(timeSignature, bpm, beatPosition);
}

void Clock::hostSync_post(unsigned frames, float sampleRate) {
    // The prediction only stands in for a host position that is not a number.
    internalSync_post(frames, sampleRate);
}

}  // namespace Drevik
