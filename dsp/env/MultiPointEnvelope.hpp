#ifndef DREVIK_DSP_ENV_MULTIPOINTENVELOPE_HPP
#define DREVIK_DSP_ENV_MULTIPOINTENVELOPE_HPP

#include <utility>
#include <vector>

#include "dsp/VoicingType.hpp"

namespace Drevik::DSP::ENV {

// Multi-point envelope of straight segments with levels held in 0..1, returning to idle after
// its last point; the output can be squared for a quick exponential-like decay. For bursts,
// fades and exciters; use DSPv2::Envelope for curved or bipolar shapes.
class MultiPointEnvelope {
public:
    enum class Status { Idle = 0, Run = 1, Sustain = 2, Release = 3 };

    struct Point {
        float time;  // seconds of the segment that ends at this point
        float level;
    };

    // Refuses (std::invalid_argument) fewer than 3 points or a sustain index outside
    // 1..pointCount - 2, so a running envelope never steps outside its points.
    MultiPointEnvelope(unsigned pointCount, unsigned sustainIndex);
    virtual ~MultiPointEnvelope() = default;

    // Index 0 is always {0, 0}; an index past the last point is ignored; the last point, when
    // it lies after the sustain point, always gets level 0.
    void setEnvPoint(unsigned index, float time, float level);
    const Point& point(unsigned index) const { return points_.at(index); }

    // Poly starts from 0, MonoRetrigger continues from the current level, Legato changes nothing.
    void gateOn(VoicingType voicing);
    // Enters release, in any state.
    void gateOff();
    // Idle at level 0 at once.
    void kill();

    bool isActive() const { return status_ != Status::Idle; }
    Status status() const { return status_; }
    float level() const { return level_; }
    // On (the default), the samples written to out are squared; the returned levels never are.
    void setSquareOutputMode(bool on) { squareOutput_ = on; }

    // Renders n samples (out may be null: the state still advances) and returns the levels at
    // the block's start and end.
    std::pair<float, float> process(float* out, unsigned n, float sampleRate);

private:
    struct Segment {
        unsigned samples = 0;
        float level = 0.0f;
    };

    template <typename Stored>
    void storePoint(std::vector<Stored>& points, unsigned index, Stored value) const;
    void enter(Status status);

    std::vector<Point> points_;
    std::vector<Segment> segments_;
    unsigned sustainIndex_;
    Status status_ = Status::Idle;
    unsigned index_ = 0;
    unsigned counter_ = 0;
    float blockStartLevel_ = 0.0f;
    float level_ = 0.0f;
    bool squareOutput_ = true;
};

// Attack to 1, decay to sustain, release to 0, straight segments.
class ADSR : public MultiPointEnvelope {
public:
    ADSR();
    // Times in seconds.
    void setADSR(float attack, float decay, float sustain, float release);
};

}  // namespace Drevik::DSP::ENV

#endif
