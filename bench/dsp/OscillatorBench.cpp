/*
 * Times the oscillators and noise types, and measures how clean the wavetable saw is. Most cases
 * only configure a source and pass it to one render loop. Phase modulation and sample playback
 * have their own loops, the first because it passes a modulation buffer, the second because a
 * one-shot must be restarted. The sample case first writes a wave file to a temporary folder and
 * loads it back. The last case differs in kind: its result is a level in decibels, and its time is
 * incidental.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/dsp/PerSample.hpp"
#include "dsp/osc/Fm2opOsc.hpp"
#include "dsp/osc/GrainNoise.hpp"
#include "dsp/osc/pcm/PcmOsc.hpp"
#include "dsp/osc/PulseNoise.hpp"
#include "dsp/osc/SampleAndHoldNoise.hpp"
#include "dsp/osc/ShapingOsc.hpp"
#include "dsp/osc/SuperOsc.hpp"
#include "dsp/osc/tFmOsc.hpp"
#include "dsp/osc/tOverSampledOsc.hpp"
#include "tests/support/HarmonicAnalysis.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/WaveFileWriter.hpp"

namespace {

using namespace Drevik::DSP::OSC;

// These cases run at their own rate, not at the 48 kHz of the shared helpers. The per-sample
// report needs only the block length, so it holds at either rate.
constexpr float RATE = 44100.0f;
constexpr unsigned BLOCK = 256;

// Renders blocks of 256 samples at 44.1 kHz.
template <typename Osc>
void renderBlocks(benchmark::State& state, Osc& osc) {
    std::vector<float> out(BLOCK);
    for (auto _ : state) {
        osc.process(out.data(), BLOCK, RATE);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat all memory as read and written here, so the block's samples
        // have to be stored in every iteration.
        benchmark::ClobberMemory();
    }
    Drevik::Bench::reportPerSample(state, BLOCK);
}

template <typename Osc>
void BM_Oscillator(benchmark::State& state) {
    Osc osc;
    osc.setFrequency(440.0f);
    renderBlocks(state, osc);
}
BENCHMARK(BM_Oscillator<SineOsc>)->Name("Osc/Sine");
BENCHMARK(BM_Oscillator<SawOsc>)->Name("Osc/Saw");
BENCHMARK(BM_Oscillator<SquareOsc>)->Name("Osc/Square");
BENCHMARK(BM_Oscillator<TriangleOsc>)->Name("Osc/Triangle");
BENCHMARK(BM_Oscillator<Fm2opOsc>)->Name("Osc/Fm2op");
BENCHMARK(BM_Oscillator<tFmOsc<SawOsc, SineOsc, 4>>)->Name("Osc/FmSaw");

// A negative frequency reads through the general path that floors every position.
void BM_BackwardSine(benchmark::State& state) {
    SineOsc sine;
    sine.setFrequency(-440.0f);
    renderBlocks(state, sine);
}
BENCHMARK(BM_BackwardSine)->Name("Osc/SineBackwards");

void BM_SyncedSaw(benchmark::State& state) {
    SawOsc saw;
    // The saw runs at 1042.8 Hz and is synced to 440 Hz. It gets through 2.37 cycles per sync
    // period, so the resets fall in the middle of a cycle.
    saw.setFrequency(440.0f * 2.37f);
    saw.setSyncFrequency(440.0f);
    renderBlocks(state, saw);
}
BENCHMARK(BM_SyncedSaw)->Name("Osc/SawHardSync");

void BM_PhaseModulatedSine(benchmark::State& state) {
    SineOsc sine;
    sine.setFrequency(440.0f);
    // The same offset for every sample. A constant is enough to send the sine through its
    // modulated path, and filling the buffer stays outside the timing.
    const std::vector<float> modulation(BLOCK, 0.3f);
    std::vector<float> out(BLOCK);
    for (auto _ : state) {
        sine.process(out.data(), BLOCK, RATE, modulation.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    Drevik::Bench::reportPerSample(state, BLOCK);
}
BENCHMARK(BM_PhaseModulatedSine)->Name("Osc/SinePhaseModulated");

template <typename Osc>
void BM_Shaped(benchmark::State& state) {
    Osc osc;
    osc.setShapeParameter(0, 0.5f);
    osc.setFrequency(440.0f);
    renderBlocks(state, osc);
}
BENCHMARK(BM_Shaped<SuperSawOsc>)->Name("Osc/SuperSaw");
BENCHMARK(BM_Shaped<SuperSquareOsc>)->Name("Osc/SuperSquare");
BENCHMARK(BM_Shaped<ShapingSawOsc>)->Name("Osc/ShapingSaw");
BENCHMARK(BM_Shaped<ShapingPulseOsc>)->Name("Osc/ShapingPulse");
BENCHMARK(BM_Shaped<ShapingTriangleOsc>)->Name("Osc/ShapingTriangle");

void BM_OverSampledSyncSaw(benchmark::State& state) {
    tOverSampledOsc<SawOsc> osc;
    osc.setOversampling(int(state.range(0)));
    // Uses the frequencies of the plain hard sync case, so the difference between the two is the
    // cost of oversampling.
    osc.setFrequency(440.0f * 2.37f);
    osc.setSyncFrequency(440.0f);
    renderBlocks(state, osc);
}
BENCHMARK(BM_OverSampledSyncSaw)->Name("Osc/OverSampledSyncSaw")->Arg(1)->Arg(2);

void BM_OverSampledFmSaw(benchmark::State& state) {
    tOverSampledOsc<tFmOsc<SawOsc, SineOsc, 4>> osc;
    osc.setOversampling(1);
    // Ratio and level are set on the wrapped oscillator, but the frequency goes through the
    // wrapper.
    osc.oscillator().setRatio(3.0f);
    osc.oscillator().setLevel(0.3f);
    osc.setFrequency(440.0f);
    renderBlocks(state, osc);
}
BENCHMARK(BM_OverSampledFmSaw)->Name("Osc/OverSampledFmSaw");

void BM_SampleAndHold(benchmark::State& state) {
    SampleAndHoldNoise noise;
    noise.setShapeParameter(0, 0.5f);
    renderBlocks(state, noise);
}
BENCHMARK(BM_SampleAndHold)->Name("Noise/SampleAndHold");

void BM_Grain(benchmark::State& state) {
    GrainNoise noise;
    noise.setShapeParameter(0, 0.5f);
    // Benchmark arguments are integers, so this one is given in tenths: 5 stands for 0.5.
    noise.setShapeParameter(1, float(state.range(0)) / 10.0f);
    renderBlocks(state, noise);
}
BENCHMARK(BM_Grain)->Name("Noise/Grain")->Arg(0)->Arg(5);

void BM_Pulse(benchmark::State& state) {
    PulseNoise noise(0.01f, 0.5f);
    noise.setShapeParameter(0, 0.0f);
    noise.setShapeParameter(1, float(state.range(0)) / 10.0f);  // click, sand
    noise.setShapeParameter(2, 0.03f);
    renderBlocks(state, noise);
}
BENCHMARK(BM_Pulse)->Name("Noise/Pulse")->Arg(0)->Arg(5);

// A second of a 440 Hz sine recorded at 44 kHz with root A, looped whole or played once, read
// an octave up.
void BM_Pcm(benchmark::State& state) {
    const bool looped = state.range(0) != 0;
    std::string folder = (std::filesystem::temp_directory_path() / "drevik-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place with the name it chose, so it needs the
    // string's own writable memory. It returns null if no folder could be made.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Drevik::Test::WaveFileLayout layout;
    // Format tag 3 is the WAVE code for floating-point samples, which goes with the 32 bits below.
    layout.formatTag = 3;
    layout.bitsPerSample = 32;
    layout.sampleRate = 44000;
    layout.sampler = looped;
    layout.rootKey = 69;
    // The loop ends on 43999, the last index of 44000 samples. One cycle takes 100 samples, so the
    // file holds exactly 440 cycles and the loop joins without a jump.
    layout.loops = {{0, 0, 43999}};
    std::vector<float> samples(44000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * float(i) / 100.0f);
    const std::string file = folder + "/tone_a3.wav";
    Drevik::Test::writeWaveFile(file, layout, samples);
    auto buffer = std::make_shared<Drevik::DSP::OSC::PCM::SampleBuffer>();
    const bool loaded = buffer->load(file.c_str());
    // The folder goes before the result is checked, so a failed load leaves no files behind
    // either.
    std::filesystem::remove_all(folder);
    if (!loaded) {
        state.SkipWithError("sample did not load");
        return;
    }
    Drevik::DSP::OSC::PCM::PcmOsc osc;
    osc.setSampleBuffer(buffer);
    // Key 81 is twelve semitones above the root key 69, so the tone is read at twice its recorded
    // speed.
    osc.noteOn(81, 100, true);
    std::vector<float> out(BLOCK);
    // Counts only for a one-shot, because the looped case never reaches the increment. Each output
    // sample advances 2 * 44000 / 44100, about 1.995 recorded samples. After 64 blocks some 32700
    // of the 44000 are used up, and the restart comes in time.
    unsigned blocks = 0;
    for (auto _ : state) {
        osc.process(out.data(), BLOCK, RATE);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        // A one-shot (86 blocks long here) is played again before it runs out, so silence is
        // never timed.
        if (!looped && ++blocks % 64 == 0) osc.restart(0.0f);
    }
    Drevik::Bench::reportPerSample(state, BLOCK);
}
BENCHMARK(BM_Pcm)->Name("Osc/Pcm")->Arg(1)->Arg(0)->ArgName("looped");

// Inharmonic content of the wavetable saw (aliases and interpolation images) relative to its
// harmonics, one second at 44.1 kHz.
void BM_SawAliasing(benchmark::State& state) {
    const float f = float(state.range(0));
    double decibels = 0.0;
    for (auto _ : state) {
        SawOsc saw;
        saw.setFrequency(f);
        const auto out = Drevik::Test::render(saw, static_cast<unsigned>(RATE), RATE, BLOCK);
        // The division is done in float and the product in double. The harmonics are therefore
        // looked for at the frequency that a phase step rounded to float gives, not at the nominal
        // one.
        decibels = Drevik::Test::splitHarmonics(out, RATE, double(f / RATE) * RATE).residualDecibels();
    }
    state.counters["inharmonic_dB"] = decibels;
}
// One iteration is enough, since the counter carries the result and repeating the render would
// only refine the time.
BENCHMARK(BM_SawAliasing)
    ->Name("SawAliasing")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
