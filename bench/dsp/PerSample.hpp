#ifndef DREVIK_BENCH_DSP_PERSAMPLE_HPP
#define DREVIK_BENCH_DSP_PERSAMPLE_HPP

#include <benchmark/benchmark.h>

#include <vector>

#include "dsp/WhiteNoise.hpp"

namespace Drevik::Bench {

// Block length the benchmarks render, a typical host buffer.
inline constexpr unsigned BLOCK_SIZE = 256;
inline constexpr float SAMPLE_RATE = 48000.0f;

// Reports the run's time per sample (shown as per_sample=...ns), given how many samples each
// iteration rendered.
inline void reportPerSample(benchmark::State& state, double samplesPerIteration) {
    state.counters["per_sample"] = benchmark::Counter(double(state.iterations()) * samplesPerIteration,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A block of white noise at half scale.
inline std::vector<float> noiseBlock(unsigned n = BLOCK_SIZE) {
    std::vector<float> block(n);
    DSP::WhiteNoise noise;
    noise.fill(block.data(), n);
    for (float& x : block) x *= 0.5f;
    return block;
}

// Runs a block with process(out, in, n) over noise, one block per iteration.
template <typename Block>
void runInOut(benchmark::State& state, Block& block) {
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        block.process(out.data(), in.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}

// Runs a per-sample block with process(x) over noise.
template <typename Step>
void runSteps(benchmark::State& state, Step& step) {
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        for (unsigned i = 0; i < BLOCK_SIZE; ++i) out[i] = step.process(in[i]);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}

}  // namespace Drevik::Bench

#endif
