#include "bench/dsp/PerSample.hpp"
#include "dsp/Amplifier.hpp"
#include "dsp/AsymSaturator.hpp"
#include "dsp/Crossfader.hpp"
#include "dsp/Panner.hpp"
#include "dsp/Smoother.hpp"
#include "dsp/StereoCompressor.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

void WaveShaper(benchmark::State& state) {
    DSP::WaveShaper shaper(200);
    runInOut(state, shaper);
}
BENCHMARK(WaveShaper);

void AsymSaturator(benchmark::State& state) {
    DSP::AsymSaturator saturator(0.8f, 200);
    runInOut(state, saturator);
}
BENCHMARK(AsymSaturator);

// A gain that changes every block, so every block ramps.
void AmplifierRamping(benchmark::State& state) {
    DSP::Amplifier amplifier;
    const auto in = noiseBlock();
    std::vector<float> out(blockSize);
    float gain = 0.0f;
    for (auto _ : state) {
        gain = gain > 1.0f ? 0.0f : gain + 0.01f;
        amplifier.process(out.data(), in.data(), blockSize, gain);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, blockSize);
}
BENCHMARK(AmplifierRamping);

void Crossfader(benchmark::State& state) {
    DSP::Crossfader fader;
    fader.reserve(blockSize);
    const auto a = noiseBlock(), b = noiseBlock();
    std::vector<float> out(blockSize);
    float mix = 0.0f;
    for (auto _ : state) {
        mix = mix > 1.0f ? 0.0f : mix + 0.01f;
        fader.process(out.data(), a.data(), b.data(), blockSize, mix, 1.5f);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, blockSize);
}
BENCHMARK(Crossfader);

void Panner(benchmark::State& state) {
    DSP::Panner panner;
    panner.reserve(blockSize);
    const auto in = noiseBlock();
    std::vector<float> left(blockSize), right(blockSize);
    float pan = 0.0f;
    for (auto _ : state) {
        pan = pan > 1.0f ? 0.0f : pan + 0.01f;
        panner.process(left.data(), right.data(), in.data(), blockSize, pan, 1.0f);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, blockSize);
}
BENCHMARK(Panner);

// A pan that stays, as the voice's amplifier sends it while its LFO depth is 0.
void PannerSteady(benchmark::State& state) {
    DSP::Panner panner;
    panner.reserve(blockSize);
    const auto in = noiseBlock();
    std::vector<float> left(blockSize), right(blockSize);
    for (auto _ : state) {
        panner.process(left.data(), right.data(), in.data(), blockSize, 0.5f, 1.0f);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, blockSize);
}
BENCHMARK(PannerSteady);

void Smoother(benchmark::State& state) {
    DSP::Smoother<float> smoother(0.71539044f);
    runSteps(state, smoother);
}
BENCHMARK(Smoother);

// Per stereo frame.
void StereoCompressor(benchmark::State& state) {
    DSP::StereoCompressor compressor;
    compressor.setRatio(3.0f);
    const auto left = noiseBlock(), right = noiseBlock();
    std::vector<float> outLeft(blockSize), outRight(blockSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            compressor.process(outLeft.data(), outRight.data(), left.data(), right.data(), blockSize, sampleRate));
        benchmark::DoNotOptimize(outLeft.data());
    }
    reportPerSample(state, blockSize);
}
BENCHMARK(StereoCompressor);

}  // namespace
