#include "dsp/LFO.hpp"

#include <cmath>
#include <stdexcept>

#include "dsp/LfoWaveGenerators.hpp"

namespace Drevik::DSP {

namespace {

// Cycles only have to be told apart from the previous ones; below 2^24 the count stays exact
// in float, so it never stops changing.
constexpr float CYCLE_COUNT_WRAP = 16777216.0f;

float advanceCycles(float count, float whole) {
    if (!std::isfinite(whole)) return count;
    return std::fmod(count + whole, CYCLE_COUNT_WRAP);
}

}  // namespace

LFO::LFO(WAVEFORM_TYPE type) {
    if (type < 0 || type >= WAVEFORM_COUNT) throw std::invalid_argument("unknown LFO waveform");
    generators_[SINE] = std::make_unique<SineLfoWaveGen>();
    generators_[TRIANGLE_SAW] = std::make_unique<TriangleSawLfoWaveGen>();
    generators_[SPIKE_SAW] = std::make_unique<SpikeSawLfoWaveGen>();
    generators_[RECTANGLE] = std::make_unique<RectangleLfoWaveGen>();
    generators_[RANDOM] = std::make_unique<RandomLfoWaveGen>();
    generators_[STEP_SEQ] = std::make_unique<StepSeqLfoWaveGen>();
    generators_[SAW_TRI_SQU] = std::make_unique<SawTriSquLfoWaveGen>();
    generators_[USAW_TRI_DSAW_PLS] = std::make_unique<UsawTriDsawPlsLfoWaveGen>();
    generators_[USAW_TRI_DSAW_SQU_RND] = std::make_unique<UsawTriDsawSquRndLfoWaveGen>();
    current_ = getWaveGenelator(type);
}

LFO::~LFO() = default;

LFO::WaveGenelator* LFO::getWaveGenelator(WAVEFORM_TYPE type) const {
    if (type < 0 || type >= WAVEFORM_COUNT) return nullptr;
    return generators_[type].get();
}

void LFO::setWavelength(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) wavelength_ = seconds;
}

std::pair<float, float> LFO::process(float* out, unsigned n, float sampleRate, float shape,
                                     unsigned long long sampleTime) {
    const float increment = sampleRate > 0.0f ? 1.0f / (wavelength_ * sampleRate) : 0.0f;
    float whole;
    if (!(increment > 0.0f) || !std::isfinite(increment)) {
        const float phase = std::modf(phase_ + phaseShift_, &whole);
        return current_->process(out, n, shape, cycleCount_ + whole, phase, 0.0f);
    }

    float phase, cycle;
    if (keySync_) {
        phase = std::modf(phase_ + phaseShift_, &whole);
        cycle = cycleCount_ + whole;
        phase_ = std::modf(float(n) * increment + phase_, &whole);
        cycleCount_ = advanceCycles(cycleCount_, whole);
    } else {
        // The phase first catches up with the host time elapsed since the previous call.
        const float elapsed = float(sampleTime - lastSampleTime_) * increment + phase_;
        phase = std::modf(phaseShift_ + elapsed, &whole);
        phase_ = std::modf(elapsed, &whole);
        cycleCount_ = advanceCycles(cycleCount_, whole);
        // The cycle counts on, as with key sync, so the random wave keeps changing.
        std::modf(phase_ + phaseShift_, &whole);
        cycle = cycleCount_ + whole;
    }
    const auto result = current_->process(out, n, shape, cycle, phase, increment);
    lastSampleTime_ = sampleTime;
    return result;
}

}  // namespace Drevik::DSP
