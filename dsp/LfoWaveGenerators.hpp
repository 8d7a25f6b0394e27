#ifndef DREVIK_DSP_LFOWAVEGENERATORS_HPP
#define DREVIK_DSP_LFOWAVEGENERATORS_HPP

#include <vector>

#include "dsp/LFO.hpp"
#include "dsp/Smoother.hpp"

// The nine wave kinds of the LFO; p is the phase in 0..1, s the shape.
namespace Drevik::DSP {

// clamp((1 + 4 s) sin(2 pi (p - 0.25)), -1, 1) / 2 + 1/2: from 0 at p = 0 through 1 at p = 0.5;
// s above 0 drives it towards a square.
class SineLfoWaveGen : public LFO::WaveGenelator {
public:
    SineLfoWaveGen() : WaveGenelator(LFO::SINE, true) {}
    float wave(float cycle, float phase, float shape) override;
};

// Rises over the first s of the cycle, falls over the rest: s = 0 falling saw, 0.5 triangle,
// 1 rising saw.
class TriangleSawLfoWaveGen : public LFO::WaveGenelator {
public:
    TriangleSawLfoWaveGen() : WaveGenelator(LFO::TRIANGLE_SAW, true) {}
    float wave(float cycle, float phase, float shape) override;
};

// Falls from 1 to 0 over the first w = 0.1 + 0.9 s of the cycle, then rests at 0.
class SpikeSawLfoWaveGen : public LFO::WaveGenelator {
public:
    SpikeSawLfoWaveGen() : WaveGenelator(LFO::SPIKE_SAW, true) {}
    float wave(float cycle, float phase, float shape) override;
};

// 1 for the first 0.1 + 0.8 s of the cycle, else 0; each block holds its end value.
class RectangleLfoWaveGen : public LFO::WaveGenelator {
public:
    RectangleLfoWaveGen() : WaveGenelator(LFO::RECTANGLE, false) {}
    float wave(float cycle, float phase, float shape) override;
};

// A held wave whose steps are smoothed by a one-pole smoother when s > 0, with
// k = 1 - exp(-2 pi s); the smoother runs over every sample of the block, given a buffer or not.
class SmootherWaveGen : public LFO::WaveGenelator {
public:
    explicit SmootherWaveGen(LFO::WAVEFORM_TYPE kind) : WaveGenelator(kind, false) {}
    std::pair<float, float> process(float* out, unsigned n, float shape, float cycle, float phase,
                                    float increment) override;

private:
    Smoother<float> smoother_{0.956786f};
};

// A new uniform value in [0, 1) from processRandom at every new cycle.
class RandomLfoWaveGen : public SmootherWaveGen {
public:
    RandomLfoWaveGen() : SmootherWaveGen(LFO::RANDOM) {}
    float wave(float cycle, float phase, float shape) override;

private:
    float lastCycle_ = 0.0f;
    float held_ = 0.0f;
};

// The value of step (cycle mod step count) at every new cycle; 0 while there are no steps, and
// nothing in the instrument gives it any.
class StepSeqLfoWaveGen : public SmootherWaveGen {
public:
    StepSeqLfoWaveGen() : SmootherWaveGen(LFO::STEP_SEQ) {}
    float wave(float cycle, float phase, float shape) override;

private:
    float lastCycle_ = 0.0f;
    float held_ = 0.0f;
    std::vector<float> steps_;
};

// Morph falling saw (s = 0) -> triangle (0.5) -> square (1).
class SawTriSquLfoWaveGen : public LFO::WaveGenelator {
public:
    SawTriSquLfoWaveGen() : WaveGenelator(LFO::SAW_TRI_SQU, true) {}
    float wave(float cycle, float phase, float shape) override;
};

// Morph rising saw (s = 0) -> triangle (0.25) -> falling saw (0.5) -> pulse high for 90 % of
// the cycle (0.75) -> pulse high for 10 % (1).
class UsawTriDsawPlsLfoWaveGen : public LFO::WaveGenelator {
public:
    UsawTriDsawPlsLfoWaveGen() : WaveGenelator(LFO::USAW_TRI_DSAW_PLS, true) {}
    float wave(float cycle, float phase, float shape) override;
};

// Morph rising saw (s = 0) -> triangle (0.25) -> falling saw (0.5) -> square (0.75) -> random
// step from sharedWhiteNoise, new at every half cycle (1). The voice LFOs' wave.
class UsawTriDsawSquRndLfoWaveGen : public LFO::WaveGenelator {
public:
    UsawTriDsawSquRndLfoWaveGen() : WaveGenelator(LFO::USAW_TRI_DSAW_SQU_RND, true) {}
    float wave(float cycle, float phase, float shape) override;

private:
    int halfCycle_ = -1;
    float held_ = -1.0f;
};

}  // namespace Drevik::DSP

#endif
