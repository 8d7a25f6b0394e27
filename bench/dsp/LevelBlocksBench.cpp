/*
 * Times the blocks that shape, scale, mix, pan, smooth and compress a signal. Those with fixed
 * settings use the shared loops, while the gain, mix and pan cases move their control by 0.01
 * before each block. The second panner case holds its pan still, so its figure can be set against
 * the moving one. Every case allocates its buffers before timing starts.
 */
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
    std::vector<float> out(BLOCK_SIZE);
    float gain = 0.0f;
    for (auto _ : state) {
        // The test looks at the previous value, so the gain runs from 0.01 to slightly above 1
        // before it falls back to 0. No two neighbouring blocks get the same gain.
        gain = gain > 1.0f ? 0.0f : gain + 0.01f;
        amplifier.process(out.data(), in.data(), BLOCK_SIZE, gain);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(AmplifierRamping);

void Crossfader(benchmark::State& state) {
    DSP::Crossfader fader;
    // Reserving for the full block length comes before the loop, so this call is not part of the
    // measured time.
    fader.reserve(BLOCK_SIZE);
    const auto a = noiseBlock(), b = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    float mix = 0.0f;
    for (auto _ : state) {
        mix = mix > 1.0f ? 0.0f : mix + 0.01f;
        fader.process(out.data(), a.data(), b.data(), BLOCK_SIZE, mix, 1.5f);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(Crossfader);

void Panner(benchmark::State& state) {
    DSP::Panner panner;
    // The same length is reserved here as each process call below renders; a longer block would
    // need a larger reserve.
    panner.reserve(BLOCK_SIZE);
    const auto in = noiseBlock();
    std::vector<float> left(BLOCK_SIZE), right(BLOCK_SIZE);
    float pan = 0.0f;
    for (auto _ : state) {
        pan = pan > 1.0f ? 0.0f : pan + 0.01f;
        panner.process(left.data(), right.data(), in.data(), BLOCK_SIZE, pan, 1.0f);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(Panner);

// A pan that stays, as the voice's amplifier sends it while its LFO depth is 0.
void PannerSteady(benchmark::State& state) {
    DSP::Panner panner;
    panner.reserve(BLOCK_SIZE);
    const auto in = noiseBlock();
    std::vector<float> left(BLOCK_SIZE), right(BLOCK_SIZE);
    for (auto _ : state) {
        // Pan and level are constants here, and nothing but the pan differs in kind from the
        // moving case.
        panner.process(left.data(), right.data(), in.data(), BLOCK_SIZE, 0.5f, 1.0f);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(PannerSteady);

void Smoother(benchmark::State& state) {
    DSP::Smoother<float> smoother(0.71539044f);
    // The smoother takes one value per call, so the figure includes 256 separate process calls per
    // iteration.
    runSteps(state, smoother);
}
BENCHMARK(Smoother);

// Per stereo frame.
void StereoCompressor(benchmark::State& state) {
    DSP::StereoCompressor compressor;
    compressor.setRatio(3.0f);
    const auto left = noiseBlock(), right = noiseBlock();
    std::vector<float> outLeft(BLOCK_SIZE), outRight(BLOCK_SIZE);
    for (auto _ : state) {
        // The compressor also returns a value. It is kept so that computing it counts as used
        // work.
        benchmark::DoNotOptimize(
            compressor.process(outLeft.data(), outRight.data(), left.data(), right.data(), BLOCK_SIZE, SAMPLE_RATE));
        benchmark::DoNotOptimize(outLeft.data());
    }
    // An iteration counts as 256 although it writes 512 values, because left and right together
    // make one frame.
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(StereoCompressor);

}  // namespace
