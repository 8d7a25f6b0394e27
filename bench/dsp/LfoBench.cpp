/*
 * Times the modulation and noise sources: the LFO in each listed waveform, the shared white noise
 * generator filling a block, and the random function one value at a time. Only the LFO is given a
 * running position.
 */
#include "bench/dsp/PerSample.hpp"
#include "dsp/LFO.hpp"
#include "dsp/ProcessRandom.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

// One block per iteration, with a buffer or (as the voice modules run it) without.
void Lfo(benchmark::State& state) {
    const auto kind = DSP::LFO::WAVEFORM_TYPE(state.range(0));
    const bool withBuffer = state.range(1) != 0;
    DSP::LFO lfo(kind);
    lfo.setWavelength(0.25f);
    std::vector<float> out(BLOCK_SIZE);
    // The position in samples, moved on by 256 after each block so that the next block continues
    // where the last one ended.
    unsigned long long time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lfo.process(withBuffer ? out.data() : nullptr, BLOCK_SIZE, SAMPLE_RATE, 0.8f, time));
        time += BLOCK_SIZE;
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
// Nine kinds times two buffer settings make 18 runs. A further waveform is measured only once its
// number is added here.
BENCHMARK(Lfo)->ArgNames({"kind", "buffer"})->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 0}});

void WhiteNoiseFill(benchmark::State& state) {
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        DSP::sharedWhiteNoise.fill(out.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(WhiteNoiseFill);

// Per value.
void ProcessRandom(benchmark::State& state) {
    // One iteration is one value, so the loop's own overhead is part of the figure.
    for (auto _ : state) benchmark::DoNotOptimize(DSP::processRandom());
    reportPerSample(state, 1);
}
BENCHMARK(ProcessRandom);

}  // namespace
