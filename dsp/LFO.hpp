#ifndef DREVIK_DSP_LFO_HPP
#define DREVIK_DSP_LFO_HPP

#include <array>
#include <memory>
#include <utility>

namespace Drevik::DSP {

// Block-rate low-frequency oscillator with values in 0..1, evaluated at a block's first and
// last sample only: the block is a straight line between the two (the stepped kinds hold the
// end value). Its phase either runs from note start (key sync) or follows the host's sample
// clock, so free-running LFOs of all voices stay in step with the timeline. For modulation;
// it is not band-limited and no audio oscillator.
class LFO {
public:
    enum WAVEFORM_TYPE : int {
        SINE = 0,
        TRIANGLE_SAW = 1,
        SPIKE_SAW = 2,
        RECTANGLE = 3,
        RANDOM = 4,
        STEP_SEQ = 5,
        SAW_TRI_SQU = 6,
        USAW_TRI_DSAW_PLS = 7,
        USAW_TRI_DSAW_SQU_RND = 8,
    };
    static constexpr int WAVEFORM_COUNT = 9;

    // One wave kind: wave() gives the value at a phase of a cycle, process() a block.
    class WaveGenelator {
    public:
        WaveGenelator(WAVEFORM_TYPE kind, bool interpolating) : kind_(kind), interpolating_(interpolating) {}
        virtual ~WaveGenelator() = default;

        // Evaluates the block's first sample at (cycle, phase) and its last one increment * (n - 1)
        // later. With out, writes the line between them (or holds the end) and returns
        // (out[0], out[n - 1]); without, returns the two values. n = 0 returns the first twice.
        virtual std::pair<float, float> process(float* out, unsigned n, float shape, float cycle, float phase,
                                                float increment);
        virtual float wave(float cycle, float phase, float shape) = 0;

        WAVEFORM_TYPE kind() const { return kind_; }
        bool isInterpolating() const { return interpolating_; }

    private:
        WAVEFORM_TYPE kind_;
        bool interpolating_;
    };

    // Refuses (std::invalid_argument) a type outside 0..8.
    explicit LFO(WAVEFORM_TYPE type);
    virtual ~LFO();

    WaveGenelator* getWaveGenelator(WAVEFORM_TYPE type) const;

    // Phase back to 0; the cycle count stays.
    void restart() { phase_ = 0.0f; }
    void setKeysync(bool on) { keySync_ = on; }
    // Seconds per cycle; a wavelength that is not a positive number is refused (ignored).
    void setWavelength(float seconds);
    void setPhaseShift(float cycles) { phaseShift_ = cycles; }

    bool keysync() const { return keySync_; }
    float wavelength() const { return wavelength_; }
    float phaseShift() const { return phaseShift_; }
    float phase() const { return phase_; }
    float cycleCount() const { return cycleCount_; }

    // One block; out may be null. sampleTime is the host sample position of the block's first
    // sample. Returns the values at the block's first and last sample. A sample rate that is not
    // positive is refused: the block holds the current value and nothing advances.
    std::pair<float, float> process(float* out, unsigned n, float sampleRate, float shape,
                                    unsigned long long sampleTime);

private:
    WaveGenelator* current_ = nullptr;
    std::array<std::unique_ptr<WaveGenelator>, WAVEFORM_COUNT> generators_;
    float wavelength_ = 1.0f;
    float cycleCount_ = 0.0f;
    float phase_ = 0.0f;
    float phaseShift_ = 0.0f;
    unsigned long long lastSampleTime_ = 0;
    bool keySync_ = false;
};

}  // namespace Drevik::DSP

#endif
