#ifndef DREVIK_DSP_V2_ENVELOPE_HPP
#define DREVIK_DSP_V2_ENVELOPE_HPP

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "dsp/VoicingType.hpp"

namespace Drevik::DSPv2 {

// Multi-point envelope of curved segments with bipolar levels and an end state. A segment runs
// from the previous level to its point's level along from + (to - from) t^(7^-curve): curve 0
// is linear, +1 rises fast and settles slowly, -1 the reverse. Each block is drawn as straight
// pieces between the curve's values at piece ends. The modulation and level envelope of the
// voice modules; use ENV::MultiPointEnvelope for straight unipolar shapes that end idle.
class Envelope {
public:
    enum class Status { Idle = 0, Start = 1, Sustain = 2, Release = 3, End = 4 };

    struct Point {
        float time;  // seconds of the segment that ends at this point
        float level;
        float curve;  // -1..1
    };

    // Refuses (std::invalid_argument) fewer than 3 points or a sustain index outside
    // 1..pointCount - 2, so a running envelope never steps outside its points.
    Envelope(unsigned pointCount, unsigned sustainIndex);
    virtual ~Envelope() = default;

    // Point 0 is the start and is fixed at level 0; index 0 and indexes past the last point are
    // ignored. The curve is clamped to -1..1. Times take effect at the next process call.
    void setPoint(unsigned index, float time, float level, float curve);
    const Point& point(unsigned index) const { return points_.at(index); }
    unsigned pointCount() const { return unsigned(points_.size()); }
    unsigned sustainIndex() const { return sustainIndex_; }

    // Poly starts from 0, MonoRetrigger from the current level, Legato changes nothing.
    void noteOn(VoicingType voicing);
    // Enters release from the current level, in any state.
    void noteOff();
    // Back to idle at level 0.
    void reset();

    bool isActive() const {
        return status_ == Status::Start || status_ == Status::Sustain || status_ == Status::Release;
    }
    Status status() const { return status_; }
    float level() const { return level_; }

    // The level that every sample of the next block will hold, when it holds one throughout:
    // held at its sustain or end level, or idle. Lets a caller skip rendering a flat block.
    std::optional<float> steadyLevel() const;

    // Renders n samples (out may be null: the state still advances) and returns the levels at
    // the block's start and end.
    std::pair<float, float> process(float* out, unsigned n, float sampleRate);

private:
    struct Segment {
        unsigned samples = 0;
        float level = 0.0f;
        float curve = 0.0f;
        float exponent = 1.0f;  // 7^-curve
    };

    float curvedValue(float from, unsigned to, unsigned done) const;
    void enter(Status status);

    std::vector<Point> points_;
    std::vector<Segment> segments_;  // points_ in samples; segment 0 stays {0, 0, 0, 1}
    // The sample rate segments_ were worked out at, and whether a point changed since.
    float segmentsRate_ = std::numeric_limits<float>::quiet_NaN();
    bool pointsChanged_ = true;
    unsigned sustainIndex_;
    Status status_ = Status::Idle;
    unsigned index_ = 0;
    unsigned counter_ = 0;
    float blockStartLevel_ = 0.0f;
    float level_ = 0.0f;
    float attackStartLevel_ = 0.0f;
    float releaseStartLevel_ = 0.0f;
};

// Attack to 1, decay to sustain, release to 0, one curve for all three segments.
class ADSR : public Envelope {
public:
    ADSR();
    // Times in seconds; sustain and curve are clamped to -1..1.
    void setADSR(float attack, float decay, float sustain, float release, float curve);
};

// ADSR with a delay before the attack and a hold at 1 after it.
class DAHDSR : public Envelope {
public:
    DAHDSR();
    // Times in seconds; sustain and curve are clamped to -1..1.
    void setDAHDSR(float delay, float attack, float hold, float decay, float sustain, float release, float curve);
};

}  // namespace Drevik::DSPv2

#endif
