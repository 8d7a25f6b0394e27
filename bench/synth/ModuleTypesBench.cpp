#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/dsp/PerSample.hpp"
#include "synth/cendrova/module/Noise.hpp"
#include "synth/cendrova/module/Oscillator.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;
using Cendrova::Module::Noise;
using Cendrova::Module::Oscillator;

constexpr float NOTE_HZ = 220.0f;
constexpr unsigned MAX_FRAMES = 1024;

const std::vector<std::int64_t> OSCILLATOR_TYPES = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                    11, 12, 13, 14, 15, 16, 17, 24, 25, 26};

// One oscillator type rendering one voice's blocks at P1 0.5, per voice-sample. Argument 1:
// P2 at 0 (the default: no sub-oscillator, no saturation) or at 0.5.
void OscillatorType(benchmark::State& state) {
    std::unique_ptr<Oscillator::Imple> type = Oscillator::createImple(int(state.range(0)));
    const float p2 = state.range(1) == 0 ? 0.0f : 0.5f;
    type->reserve(MAX_FRAMES);
    type->noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0);
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        type->process(out.data(), BLOCK_SIZE, nullptr, SAMPLE_RATE, NOTE_HZ, 0.5f, p2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(OscillatorType)->ArgNames({"type", "p2half"})->ArgsProduct({OSCILLATOR_TYPES, {0, 1}});

// One noise type at P1 0.5, per voice-sample.
void NoiseType(benchmark::State& state) {
    std::unique_ptr<Noise::Imple> type = Noise::createImple(int(state.range(0)));
    type->reserve(MAX_FRAMES);
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        type->process(out.data(), BLOCK_SIZE, SAMPLE_RATE, NOTE_HZ, 0.5f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(NoiseType)->ArgName("type")->DenseRange(0, 6);

// What a type change costs the render thread: building the new oscillator type with its
// buffers for the host's longest block, and destroying it (time per change).
void OscillatorTypeChange(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Oscillator::Imple> type = Oscillator::createImple(int(state.range(0)));
        type->reserve(MAX_FRAMES);
        benchmark::DoNotOptimize(type.get());
    }
}
BENCHMARK(OscillatorTypeChange)->ArgName("type")->ArgsProduct({OSCILLATOR_TYPES});

}  // namespace
