/*
 * Times the filters on noise, in three ways. Filters with a plain process(out, in, n) and fixed
 * settings go through the shared block loop, and the per-sample one through the shared step loop.
 * The rest have loops of their own, because they change coefficients, filter in place or need more
 * arguments.
 */
#include "bench/dsp/PerSample.hpp"
#include "dsp/DCBlockingFilter.hpp"
#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/filter/FormantFilter.hpp"
#include "dsp/filter/OnePoleHighPass.hpp"
#include "dsp/filter/OnePoleLowPass.hpp"
#include "dsp/persample/OnePoleLpf.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

void OnePoleLowPass(benchmark::State& state) {
    DSP::Filter::OnePoleLowPass filter;
    filter.setFrequency(0.1f);
    runInOut(state, filter);
}
BENCHMARK(OnePoleLowPass);

void OnePoleHighPass(benchmark::State& state) {
    DSP::Filter::OnePoleHighPass filter;
    filter.setFrequency(0.1f);
    runInOut(state, filter);
}
BENCHMARK(OnePoleHighPass);

// The synth's filter types set new coefficients every block.
void BiquadLowPass(benchmark::State& state) {
    DSP::Filter::BiquadFilter filter;
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    float cutoff = 0.1f;
    for (auto _ : state) {
        // The coefficients are set before the block they apply to, and the cutoff moves
        // afterwards. The first block therefore runs at 0.1, and some 400 blocks later the sweep
        // passes 0.5 and starts again.
        filter.setLpfParam(cutoff, 0.7f);
        cutoff = cutoff > 0.5f ? 0.1f : cutoff + 0.001f;
        filter.process(out.data(), in.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(BiquadLowPass);

// In place, as the noise types filter their own block.
void BiquadLowPassInPlace(benchmark::State& state) {
    DSP::Filter::BiquadFilter filter;
    filter.setLpfParam(0.3f, 0.0f);
    auto block = noiseBlock();
    for (auto _ : state) {
        // Input and output are the same memory, so from the second iteration on the filter reads
        // its own last output. The noise only fills the first block.
        filter.process(block.data(), block.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(block.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(BiquadLowPassInPlace);

void FormantFilter(benchmark::State& state) {
    // The benchmark function has the same name as the class, so the class must be written with its
    // namespace.
    DSP::Filter::FormantFilter filter;
    filter.setParam(0.6f, 0.5f);
    runInOut(state, filter);
}
BENCHMARK(FormantFilter);

void DCBlockingFilter(benchmark::State& state) {
    DSP::DCBlockingFilter filter;
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        // The sample rate and the 20.0f go in with every call, which is why this filter cannot use
        // the shared loop.
        filter.process(out.data(), in.data(), BLOCK_SIZE, SAMPLE_RATE, 20.0f);
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(DCBlockingFilter);

void PerSampleOnePoleLpf(benchmark::State& state) {
    PerSampleDSP::OnePoleLpf lowPass(0.6f);
    runSteps(state, lowPass);
}
BENCHMARK(PerSampleOnePoleLpf);

}  // namespace
