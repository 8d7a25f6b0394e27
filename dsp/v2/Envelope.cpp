/*
 * Renders a multi-point envelope in blocks that may span several segments. Points set by the owner
 * are turned into segments, with lengths in samples, at the start of the next non-empty block. A
 * note walks the segments up to the sustain point and holds there; noteOff walks the rest and
 * holds the last level. The curve is evaluated only where a piece ends, and straight lines join
 * those values.
 */
#include "dsp/v2/Envelope.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "dsp/EnvelopeSegments.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSPv2 {

Envelope::Envelope(unsigned pointCount, unsigned sustainIndex) : sustainIndex_(sustainIndex) {
    // Testing pointCount first keeps pointCount - 2 from wrapping. With 3 points the only sustain
    // index allowed is 1.
    if (pointCount < 3 || sustainIndex < 1 || sustainIndex > pointCount - 2)
        throw std::invalid_argument(
            "envelope needs at least 3 points and a sustain point between the first and the last");
    points_.assign(pointCount, Point{0.0f, 0.0f, 0.0f});
    segments_.assign(pointCount, Segment{});
}

void Envelope::setPoint(unsigned index, float time, float level, float curve) {
    // Point 0 cannot be set, so it keeps the level 0 given by the constructor.
    if (index == 0 || index >= points_.size()) return;
    const Point point{time, level, clampOrLow(curve, -1.0f, 1.0f)};
    Point& old = points_[index];
    // The modules set every point every block; only a change needs the segments again.
    const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    // Comparing bits lets an unchanged NaN count as equal; with a float comparison it would force
    // a rebuild in every block.
    if (bits(point.time) != bits(old.time) || bits(point.level) != bits(old.level) ||
        bits(point.curve) != bits(old.curve)) {
        pointsChanged_ = true;
    }
    old = point;
}

// Legato leaves the running envelope untouched. MonoRetrigger starts the first segment from the
// current level, so there is no jump; other voicings drop to the level of point 0 first.
void Envelope::noteOn(VoicingType voicing) {
    if (voicing == VoicingType::Legato) return;
    if (voicing == VoicingType::MonoRetrigger) {
        attackStartLevel_ = level_;
    } else {
        level_ = attackStartLevel_ = blockStartLevel_ = segments_[0].level;
    }
    counter_ = 0;
    status_ = Status::Start;
    index_ = 1;
}

void Envelope::noteOff() {
    // The release starts from the level reached so far, even in the middle of the attack. The
    // status is not checked, so a second call starts the release again from there.
    releaseStartLevel_ = level_;
    index_ = sustainIndex_ + 1;
    counter_ = 0;
    status_ = Status::Release;
}

void Envelope::reset() { enter(Status::Idle); }

// The status changes a running block makes, and reset.
void Envelope::enter(Status status) {
    status_ = status;
    counter_ = 0;
    if (status == Status::Sustain) {
        index_ = sustainIndex_;
    } else if (status == Status::End) {
        index_ = pointCount() - 1;
    } else {
        status_ = Status::Idle;
        index_ = 0;
        blockStartLevel_ = level_ = attackStartLevel_ = releaseStartLevel_ = segments_[0].level;
    }
}

// Level after `done` samples of segment `to`, starting from `from`; the caller guarantees
// 0 < done <= samples, so the curve never runs past its target.
float Envelope::curvedValue(float from, unsigned to, unsigned done) const {
    const Segment& segment = segments_[to];
    const float t = float(done) / float(segment.samples);
    return from + (segment.level - from) * std::pow(t, segment.exponent);
}

std::pair<float, float> Envelope::process(float* out, unsigned n, float sampleRate) {
    const float startLevel = level_;
    if (n == 0) return {startLevel, startLevel};
    if (pointsChanged_ || sampleRate != segmentsRate_) {
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const Point& p = points_[i];
            // The exponent is 7 to the power -curve: curve 0 gives 1, a straight line. Halfway
            // through a segment, curve 1 has covered about 0.906 of the way and curve -1 about
            // 0.008. A time of 0.01 at 48000 Hz lasts 480 samples.
            segments_[i] = {saturatingTruncate<unsigned>(p.time * sampleRate), p.level, p.curve,
                            std::pow(7.0f, -p.curve)};
        }
        segmentsRate_ = sampleRate;
        pointsChanged_ = false;
    }

    const unsigned last = pointCount() - 1;
    unsigned remaining = n;
    float end = level_;
    while (remaining > 0) {
        const float previousEnd = end;
        unsigned piece = 0;
        if (status_ == Status::Start || status_ == Status::Release) {
            if (index_ > last) {
                enter(Status::End);
                continue;
            }
            const Segment& segment = segments_[index_];
            // A rebuild can make the segment shorter than the samples already played: with
            // counter_ at 300 and samples now 240, a plain subtraction would wrap, while 0 ends
            // the segment at once.
            const unsigned left = segment.samples > counter_ ? segment.samples - counter_ : 0;
            piece = std::min(remaining, left);
            if (segment.samples > 0 && counter_ < segment.samples) {
                // The first attack and release segments start from the level captured at the note
                // event, later ones from the point before them.
                float from;
                if (status_ == Status::Start)
                    from = index_ < 2 ? attackStartLevel_ : segments_[index_ - 1].level;
                else
                    from = index_ == sustainIndex_ + 1 ? releaseStartLevel_ : segments_[index_ - 1].level;
                end = curvedValue(from, index_, counter_ + piece);
            } else {
                // A segment with no samples left writes nothing and lands on its target, so the
                // next piece starts there and the output steps.
                end = segment.level;
            }
            const bool rising = status_ == Status::Start;
            if (DSP::finishPiece(counter_, index_, remaining, left, rising, sustainIndex_, last))
                enter(rising ? Status::Sustain : Status::End);
        } else {
            piece = remaining;
            if (status_ == Status::Idle) {
                counter_ += remaining;
                end = segments_[0].level;
            } else if (status_ == Status::Sustain) {
                // A sustain level changed while held is reached by a straight line over this
                // piece.
                end = segments_[sustainIndex_].level;
            } else {
                end = segments_[last].level;
            }
        }
        // A null out still moves the envelope on, without writing samples.
        if (out != nullptr && piece > 0) {
            VDSP::line(previousEnd, end, out, piece);
            out += piece;
        }
        remaining -= piece;
    }
    blockStartLevel_ = startLevel;
    level_ = end;
    return {startLevel, end};
}

std::optional<float> Envelope::steadyLevel() const {
    // The one piece a held block draws runs from the level to the point's, as process does.
    float target;
    switch (status_) {
        case Status::Idle:
            target = segments_[0].level;
            break;
        case Status::Sustain:
            // Read from points_ rather than segments_, because a level just set by setPoint
            // reaches the segments only in the next process call.
            target = points_[sustainIndex_].level;
            break;
        case Status::End:
            target = points_.back().level;
            break;
        default:
            return std::nullopt;
    }
    if (target != level_) return std::nullopt;
    return level_;
}

// Point 1 is the attack peak, 2 the sustain and 3 the end of the release. Until setADSR is called
// the times are 0, so the envelope acts as a gate between 0 and 1.
ADSR::ADSR() : Envelope(4, 2) {
    setPoint(1, 0.0f, 1.0f, 0.0f);
    setPoint(2, 0.0f, 1.0f, 0.0f);
}

void ADSR::setADSR(float attack, float decay, float sustain, float release, float curve) {
    const float k = clampOrLow(curve, -1.0f, 1.0f);
    setPoint(1, attack, 1.0f, k);
    setPoint(2, decay, clampOrLow(sustain, -1.0f, 1.0f), k);
    setPoint(3, release, 0.0f, k);
}

DAHDSR::DAHDSR() : Envelope(6, 4) {
    setPoint(2, 0.0f, 1.0f, 0.0f);
    setPoint(3, 0.0f, 1.0f, 0.0f);
    setPoint(4, 0.0f, 1.0f, 0.0f);
}

void DAHDSR::setDAHDSR(float delay, float attack, float hold, float decay, float sustain, float release, float curve) {
    const float k = clampOrLow(curve, -1.0f, 1.0f);
    // Point 1 ends the delay at level 0, so a MonoRetrigger note slides down to 0 during the delay
    // before its attack begins.
    setPoint(1, delay, 0.0f, 0.0f);
    setPoint(2, attack, 1.0f, k);
    setPoint(3, hold, 1.0f, 0.0f);
    setPoint(4, decay, clampOrLow(sustain, -1.0f, 1.0f), k);
    setPoint(5, release, 0.0f, k);
}

}  // namespace Drevik::DSPv2
