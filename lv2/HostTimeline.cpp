/*
 * Keeps the host's transport and musical position between position messages and answers the audio
 * unit's two host queries from them. apply takes over the usable fields of a message, advance
 * carries the position on by a number of frames, and the answers read the result. Positions are
 * held in quarter notes whatever the beat unit, and the downbeat is the absolute position at which
 * the current bar began.
 */
#include "lv2/HostTimeline.hpp"

#include <cmath>

namespace Drevik::Lv2 {

namespace {

bool usable(const std::optional<double>& value) { return value && std::isfinite(*value); }
bool positive(const std::optional<double>& value) { return usable(value) && *value > 0.0; }

}  // namespace

void HostTimeline::apply(const Position& position) {
    // Once a tempo has arrived it stays known; later messages without one keep the last.
    tempoKnown_ = tempoKnown_ || positive(position.beatsPerMinute);
    if (positive(position.beatsPerMinute)) beatsPerMinute_ = *position.beatsPerMinute;
    if (positive(position.beatsPerBar)) beatsPerBar_ = *position.beatsPerBar;
    if (positive(position.beatUnit)) beatUnit_ = *position.beatUnit;
    if (usable(position.speed)) {
        transportKnown_ = true;
        // Starting or stopping counts as a change, going from speed 1 to 2 does not.
        if ((speed_ != 0.0) != (*position.speed != 0.0)) changed_ = true;
        speed_ = *position.speed;
    }
    if (usable(position.frame)) {
        // frame_ has been moved on by advance, so a host that simply plays on agrees with it to
        // within a frame; a larger gap is a jump.
        if (std::fabs(*position.frame - frame_) >= 1.0) changed_ = true;
        frame_ = *position.frame;
    }
    const double barQuarters = beatsPerBar_ * quartersPerBeat();
    const bool hasBarBeat = usable(position.barBeat);
    // An absolute beat wins over bar and bar beat. With neither a beat nor a bar, the position and
    // downbeat stay as they were.
    if (usable(position.beat)) {
        quarters_ = *position.beat * quartersPerBeat();
    } else if (usable(position.bar)) {
        quarters_ = *position.bar * barQuarters + (hasBarBeat ? *position.barBeat * quartersPerBeat() : 0.0);
    } else {
        return;
    }
    // At 10 quarters in bars of 4, a bar beat of 2 quarters puts the downbeat at 8; without a bar
    // beat, rounding down to whole bars also gives 8.
    downbeatQuarters_ = hasBarBeat ? quarters_ - *position.barBeat * quartersPerBeat()
                                   : std::floor(quarters_ / barQuarters) * barQuarters;
}

void HostTimeline::advance(std::uint32_t frames) {
    if (speed_ == 0.0) return;
    frame_ += double(frames) * speed_;
    quarters_ += double(frames) / sampleRate_ * quartersPerSecond() * speed_;
    const double barQuarters = beatsPerBar_ * quartersPerBeat();
    // Rounding down works in reverse too: with bars of 4 and a downbeat at 8, reaching 7.5 moves
    // the downbeat back to 4.
    downbeatQuarters_ += std::floor((quarters_ - downbeatQuarters_) / barQuarters) * barQuarters;
}

bool HostTimeline::answerMusicalContext(double* tempo, double* numerator, AudioUnit::NSInteger* denominator,
                                        double* beatPosition, AudioUnit::NSInteger* sampleOffsetToNextBeat,
                                        double* measureDownbeatPosition) const {
    if (!tempoKnown_) return false;
    if (tempo) *tempo = beatsPerMinute_ * quartersPerBeat();
    if (numerator) *numerator = beatsPerBar_;
    if (denominator) *denominator = AudioUnit::NSInteger(std::lround(beatUnit_));
    if (beatPosition) *beatPosition = quarters_;
    if (sampleOffsetToNextBeat) {
        // Beats are quarters here: from 2.25 there is 0.75 to go, which at 2 quarters per second
        // and 48000 Hz is 18000 samples. Exactly on a beat it is 0.
        const double toNextBeat = std::ceil(quarters_) - quarters_;
        *sampleOffsetToNextBeat = AudioUnit::NSInteger(std::llround(toNextBeat / quartersPerSecond() * sampleRate_));
    }
    if (measureDownbeatPosition) *measureDownbeatPosition = downbeatQuarters_;
    return true;
}

bool HostTimeline::answerTransportState(AudioUnit::AUHostTransportStateFlags* flags, double* samplePosition,
                                        double* cycleStart, double* cycleEnd) {
    if (!transportKnown_) return false;
    if (flags) {
        *flags = (speed_ != 0.0 ? AudioUnit::AUHostTransportStateMoving : 0) |
                 (changed_ ? AudioUnit::AUHostTransportStateChanged : 0);
    }
    // Answering uses up the change mark, even when flags is null, so the next call reports no
    // change unless apply finds a new one.
    changed_ = false;
    if (samplePosition) *samplePosition = frame_;
    if (cycleStart) *cycleStart = 0.0;
    if (cycleEnd) *cycleEnd = 0.0;
    return true;
}

}  // namespace Drevik::Lv2
