#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/dsp/PerSample.hpp"
#include "engine/Clock.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/ScopedFlushDenormals.hpp"
#include "synth/cendrova/Instrument.hpp"
#include "synth/cendrova/module/Delay.hpp"
#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/Oscillator.hpp"
#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "tests/support/WaveFileWriter.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

const auto TOKEN = ParameterObserver::TOKEN_MAIN_SCREEN;
const auto PLAIN = AutomationEventType::NO_GESTURE;

// A parameter set, a clock and the modulation sources the modules read, at rest, on a thread
// that flushes denormals as the render thread does.
struct Rig {
    ScopedFlushDenormals flushDenormals;
    ParameterManager manager{"Product", 2};
    Cendrova::Parameters parameters{&manager};
    Clock clock;
    iVoice::NoteInformation note;
    Cendrova::Module::Envelope env1, env2;
    Cendrova::Module::LFO lfo1, lfo2;

    Rig() {
        note.note = 57;
        note.velocity = 100;
        note.frequency = 220.0f;
        note.key = 57.0f;
    }
};

// An instrument whose struck-string samples are short decaying tones written for the run.
struct BenchInstrument {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "drevik-bench-exciters";
    std::unique_ptr<Cendrova::Instrument> instrument;

    explicit BenchInstrument(Cendrova::Parameters& parameters) {
        std::filesystem::create_directories(folder);
        Test::WaveFileLayout layout;
        std::vector<float> attack(4410);
        for (std::size_t i = 0; i < attack.size(); ++i)
            attack[i] = float(std::exp(-double(i) / 600.0) * std::sin(0.0373 * double(i)));
        for (const char* name : {"strkstr-ap_c3.wav", "strkstr-ep_c3.wav"})
            Test::writeWaveFile(folder / name, layout, attack);
        instrument = std::make_unique<Cendrova::Instrument>(nullptr, parameters, folder.string());
    }
    ~BenchInstrument() { std::filesystem::remove_all(folder); }
};

// One filter type's stack on noise at cutoff 0.6, resonance 0.25 and drive 0.2, per
// voice-sample.
void FilterTypeStack(benchmark::State& state) {
    const ScopedFlushDenormals flushDenormals;
    std::unique_ptr<Cendrova::Module::Filter::Imple> type = Cendrova::Module::Filter::createImple(int(state.range(0)));
    type->reserve(BLOCK_SIZE);
    const auto in = noiseBlock();
    std::vector<float> out(BLOCK_SIZE);
    for (auto _ : state) {
        type->process(out.data(), in.data(), BLOCK_SIZE, true, SAMPLE_RATE, 0.6f, 0.25f, 0.2f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(FilterTypeStack)->ArgName("type")->DenseRange(0, 6);

// One physical-model type holding a note at 220 Hz, P1 0.5 and P2 0.3, after its attack, per
// voice-sample.
void PhysicalModelType(benchmark::State& state) {
    Rig rig;
    BenchInstrument exciters(rig.parameters);
    Cendrova::Instrument* instrument = exciters.instrument.get();
    std::unique_ptr<Cendrova::Module::Oscillator::Imple> type =
        Cendrova::Module::Oscillator::createImple(int(state.range(0)));
    type->reserve(BLOCK_SIZE);
    type->noteState = 1;
    type->noteOn(instrument, VoicingType::Poly, 57, 57, 100, 0);
    std::vector<float> out(BLOCK_SIZE);
    for (int block = 0; block < 40; ++block) {
        type->process(out.data(), BLOCK_SIZE, instrument, SAMPLE_RATE, 220.0f, 0.5f, 0.3f);
        type->noteState = 2;
    }
    for (auto _ : state) {
        type->process(out.data(), BLOCK_SIZE, instrument, SAMPLE_RATE, 220.0f, 0.5f, 0.3f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(PhysicalModelType)->ArgName("type")->DenseRange(18, 23)->Arg(27);

// One voice of the fresh sound with its first oscillator (range(0) < 100) or first filter
// (range(0) - 100) of another type, per voice-sample.
void VoiceWithType(benchmark::State& state) {
    Rig rig;
    BenchInstrument exciters(rig.parameters);
    const long arg = state.range(0);
    if (arg < 100)
        rig.parameters.osc1.TYPE.setValue(unsigned(arg), TOKEN, PLAIN);
    else
        rig.parameters.filter1.TYPE.setValue(unsigned(arg - 100), TOKEN, PLAIN);
    Cendrova::Instrument* instrument = exciters.instrument.get();
    Cendrova::Module::VoiceProcessor voice;
    voice.reserve(BLOCK_SIZE);
    voice.noteOn(instrument, VoicingType::Poly, 57, 57, 100, 0, rig.parameters);
    std::vector<float> left(BLOCK_SIZE), right(BLOCK_SIZE);
    for (auto _ : state) {
        voice.process(left.data(), right.data(), BLOCK_SIZE, SAMPLE_RATE, rig.clock, rig.note, AudioQuality::Normal,
                      instrument, rig.parameters);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(VoiceWithType)->ArgName("osc_or_100_plus_filter")->DenseRange(18, 23)->Arg(27)->DenseRange(100, 106);

// What a type change costs the render thread: building the type with its buffers, and
// destroying it, per change.
void PhysicalModelTypeChange(benchmark::State& state) {
    for (auto _ : state) {
        auto type = Cendrova::Module::Oscillator::createImple(int(state.range(0)));
        type->reserve(BLOCK_SIZE);
        benchmark::DoNotOptimize(type.get());
    }
}
BENCHMARK(PhysicalModelTypeChange)->ArgName("type")->DenseRange(18, 23)->Arg(27);

void FilterTypeChange(benchmark::State& state) {
    for (auto _ : state) {
        auto type = Cendrova::Module::Filter::createImple(int(state.range(0)));
        type->reserve(BLOCK_SIZE);
        benchmark::DoNotOptimize(type.get());
    }
}
BENCHMARK(FilterTypeChange)->ArgName("type")->DenseRange(0, 6);

// The instrument's delay on a stereo mix, at its defaults with the send open and the
// modulation on, per sample frame.
void DelayModule(benchmark::State& state) {
    Rig rig;
    auto& group = rig.parameters.delay;
    group.DELAY_SEND.setValue(0.7f, TOKEN, PLAIN);
    group.DELAY_MOD_DEPTH.setValue(0.5f, TOKEN, PLAIN);
    Cendrova::Module::Delay delay;
    delay.reserve(BLOCK_SIZE);
    const auto inL = noiseBlock(), inR = noiseBlock();
    std::vector<float> outL(BLOCK_SIZE), outR(BLOCK_SIZE);
    for (auto _ : state) {
        delay.process(outL.data(), outR.data(), inL.data(), inR.data(), BLOCK_SIZE, SAMPLE_RATE, rig.clock,
                      AudioQuality::Normal, group);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(DelayModule);

}  // namespace
