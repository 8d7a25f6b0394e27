/*
 * Times the delay lines on a fixed block of noise and reports the time per sample. The three mono
 * cases set up a line and hand it to one shared loop, which moves the delay time before each
 * block. The stereo case has its own loop, because its delay time is set per side and it renders
 * two channels at once. Settings and buffers are made ahead of the loops, so only the time changes
 * and the rendering are measured.
 */
#include "bench/dsp/PerSample.hpp"
#include "dsp/AllPassFilter_PositiveFdbk.hpp"
#include "dsp/FeedbackFxDelay.hpp"
#include "dsp/HiDampStereoDelay.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

// A modulated time, so the interpolating reads glide every block.
void runLine(benchmark::State& state, DSP::SingleDelay& line) {
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    float time = 0.01f;
    for (auto _ : state) {
        // Each step adds 0.0001 s, or 4.8 samples at 48 kHz. The delay climbs from 480 samples to
        // just past 960 and then drops back to 480.
        time = time > 0.02f ? 0.01f : time + 0.0001f;
        line.setDelayTimeBySecond(time, SAMPLE_RATE);
        line.process(out.data(), in.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}

void FeedbackDelay(benchmark::State& state) {
    DSP::FeedbackFxDelay line(14, nullptr);
    line.setInterpolation(state.range(0) != 0, 1.0f);
    line.setFeedback(0.9f);
    runLine(state, line);
}
BENCHMARK(FeedbackDelay)->ArgName("interpolation")->Arg(1)->Arg(0);

void FeedbackDelayWithLowPass(benchmark::State& state) {
    DSP::LpfFeedbackFx fx;
    fx.lowPass().setFrequency(0.8f);
    // The line is given the address of fx, so fx is declared first and is destroyed after the
    // line.
    DSP::FeedbackFxDelay line(14, &fx);
    line.setInterpolation(true, 0.8f);
    line.setFeedback(0.9999f);
    runLine(state, line);
}
BENCHMARK(FeedbackDelayWithLowPass);

void AllPass(benchmark::State& state) {
    DSP::AllPassFilter_PositiveFdbk allPass(14);
    allPass.setFeedback(0.5f);
    runLine(state, allPass);
}
BENCHMARK(AllPass);

// The instrument's tempo delay: 2^18 samples per side, per stereo frame.
void HiDampStereoDelay(benchmark::State& state) {
    DSP::HiDampStereoDelay delay(18);
    delay.setInterpolation(state.range(0) != 0);
    delay.setHiDamp(0, 0.3f);
    delay.setHiDamp(1, 0.3f);
    delay.setXfeedbackRatio(0, 0.5f);
    const auto inLeft = noiseBlock(), inRight = noiseBlock();
    std::vector<float> left(BLOCK_SIZE), right(BLOCK_SIZE);
    float time = 0.3f;
    for (auto _ : state) {
        time = time > 0.4f ? 0.3f : time + 0.001f;
        delay.setDelayTimeBySecond(0, time, SAMPLE_RATE);
        // Side 1 runs at three quarters of side 0, for example 0.225 s against 0.3 s, so the two
        // sides read at different distances.
        delay.setDelayTimeBySecond(1, time * 0.75f, SAMPLE_RATE);
        delay.process(left.data(), right.data(), inLeft.data(), inRight.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(HiDampStereoDelay)->ArgName("interpolation")->Arg(1)->Arg(0);

}  // namespace
