/*
 * Renders an envelope as straight pieces, splitting a block wherever a segment ends. The gate
 * calls set the status, segment index and sample counter, and process moves on from there. Segment
 * times are converted to samples anew for each block, so a changed point or sample rate acts from
 * the next block on. level_ carries the unsquared level between blocks, which lets a retrigger or
 * release begin where the envelope stands.
 */
#include "dsp/env/MultiPointEnvelope.hpp"

#include <algorithm>
#include <stdexcept>

#include "dsp/EnvelopeSegments.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::ENV {

namespace {

float unit(float x) { return clampOrLow(x, 0.0f, 1.0f); }

}  // namespace

MultiPointEnvelope::MultiPointEnvelope(unsigned pointCount, unsigned sustainIndex) : sustainIndex_(sustainIndex) {
    if (pointCount < 3 || sustainIndex < 1 || sustainIndex > pointCount - 2)
        throw std::invalid_argument(
            "envelope needs at least 3 points and a sustain point between the first and the last");
    points_.assign(pointCount, Point{0.0f, 0.0f});
    segments_.assign(pointCount, Segment{});
}

// Serves both the points and their converted segments, so the two lists follow the same rules for
// their first and last entries.
template <typename Stored>
void MultiPointEnvelope::storePoint(std::vector<Stored>& points, unsigned index, Stored value) const {
    if (index >= points.size()) return;
    if (index == 0) {
        points[0] = Stored{};
        return;
    }
    if (index == points.size() - 1 && index > sustainIndex_) value.level = 0.0f;
    points[index] = value;
}

void MultiPointEnvelope::setEnvPoint(unsigned index, float time, float level) {
    storePoint(points_, index, Point{time, level});
}

void MultiPointEnvelope::gateOn(VoicingType voicing) {
    if (voicing == VoicingType::Legato) return;
    if (voicing != VoicingType::MonoRetrigger) blockStartLevel_ = level_ = 0.0f;
    status_ = Status::Run;
    // Segment i leads from point i - 1 to point i, so the first one is 1.
    index_ = 1;
    counter_ = 0;
}

void MultiPointEnvelope::gateOff() {
    // The level is left alone, so release falls from wherever the envelope was, even in
    // mid-attack.
    index_ = sustainIndex_ + 1;
    counter_ = 0;
    status_ = Status::Release;
}

void MultiPointEnvelope::kill() { enter(Status::Idle); }

// The status changes a running block makes, and kill.
void MultiPointEnvelope::enter(Status status) {
    status_ = status;
    counter_ = 0;
    if (status == Status::Sustain) {
        index_ = sustainIndex_;
    } else {
        status_ = Status::Idle;
        index_ = 0;
        blockStartLevel_ = level_ = 0.0f;
    }
}

std::pair<float, float> MultiPointEnvelope::process(float* out, unsigned n, float sampleRate) {
    const float startLevel = level_;
    if (n == 0) return {startLevel, startLevel};
    for (unsigned i = 1; i < points_.size(); ++i)
        storePoint(segments_, i, Segment{saturatingTruncate<unsigned>(points_[i].time * sampleRate), points_[i].level});

    float* const first = out;
    const unsigned last = unsigned(segments_.size()) - 1;
    unsigned remaining = n;
    float end = level_;
    while (remaining > 0) {
        const float previous = end;
        float start = 0.0f;
        unsigned piece = remaining;
        if (status_ == Status::Idle) {
            end = 0.0f;
        } else if (status_ == Status::Sustain) {
            start = end = unit(segments_[sustainIndex_].level);
        } else {
            if (index_ > last) {
                enter(Status::Idle);
                end = 0.0f;
                // Nothing was rendered in this turn, so remaining is unchanged and the next turn
                // fills it as idle.
                continue;
            }
            const Segment& segment = segments_[index_];
            // A segment shortened while it runs can have fewer samples than the counter; the test
            // keeps the unsigned difference from wrapping.
            const unsigned left = segment.samples > counter_ ? segment.samples - counter_ : 0;
            piece = std::min(remaining, left);
            start = unit(previous);
            if (segment.samples == 0) {
                // A segment without samples writes nothing and jumps to its level, which the next
                // piece starts from; a negative level keeps the one already reached.
                end = segment.level < 0.0f ? previous : std::min(segment.level, 1.0f);
            } else if (status_ == Status::Run) {
                // The slope comes from the two points, not from the current level. A retrigger at
                // 0.5 into a 100-sample rise from 0 to 1 adds 0.01 per sample, so pieces of 25 end
                // at 0.75, 1, 1 and 1.
                const float slope = (std::max(segment.level, 0.0f) - std::max(segments_[index_ - 1].level, 0.0f)) /
                                    float(segment.samples);
                end = unit(previous + slope * float(piece));
            } else if (counter_ < segment.samples) {
                // Release instead spreads the remaining distance over the samples left, so it
                // arrives on time from any level: from 0.8 to 0 with 100 left, a piece of 25 ends
                // at 0.6.
                end = unit(previous + (std::max(segment.level, 0.0f) - previous) / float(left) * float(piece));
            } else {
                end = start;
            }
            const bool rising = status_ == Status::Run;
            if (finishPiece(counter_, index_, remaining, left, rising, sustainIndex_, last))
                enter(rising ? Status::Sustain : Status::Idle);
        }
        if (out != nullptr && piece > 0) {
            VDSP::line(start, end, out, piece);
            out += piece;
        }
        remaining -= piece;
        // level_ is overwritten with end after the loop, so the zero set by enter would be lost
        // without this.
        if (status_ == Status::Idle) end = 0.0f;
    }
    // Done from first, as out has moved on, and only on the samples: the next block must continue
    // from the unsquared level.
    if (first != nullptr && squareOutput_) VDSP::square(first, first, n);
    blockStartLevel_ = startLevel;
    level_ = end;
    return {startLevel, end};
}

ADSR::ADSR() : MultiPointEnvelope(4, 2) { setADSR(0.0f, 0.0f, 1.0f, 0.0f); }

void ADSR::setADSR(float attack, float decay, float sustain, float release) {
    setEnvPoint(1, attack, 1.0f);
    setEnvPoint(2, decay, sustain);
    setEnvPoint(3, release, 0.0f);
}

}  // namespace Drevik::DSP::ENV
