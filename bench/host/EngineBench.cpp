// The whole product engine through its render entry, per voice-sample: the default sound and
// every factory sound at 1, 8 and 24 sounding voices, 256-frame blocks at 48 kHz, with the heap
// allocations per block. Mono sounds are played poly and the arpeggiator is switched off, so
// that the given number of voices sounds; notes that ended are struck again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "host/EngineHost.hpp"
#include "host/FactorySounds.hpp"
#include "tests/support/AllocationCount.hpp"

namespace {

using namespace Drevik;

constexpr unsigned FRAMES = 256;
constexpr float SAMPLE_RATE = 48000.0f;

// Notes rise two semitones at a time from 36, so 24 voices end at 36 + 2 * 23 = 82, inside MIDI's
// 0 to 127. The pitches depend only on the count, so a 0x80 chord of the same size releases
// exactly the notes a 0x90 chord struck.
std::deque<MidiMessage> chord(int voices, int status) {
    std::deque<MidiMessage> notes;
    for (int v = 0; v < voices; ++v) notes.emplace_back(status, 36 + 2 * v, status == 0x90 ? 100 : 0);
    return notes;
}

void renderSound(benchmark::State& state, const Host::FactorySound* sound) {
    const int voices = static_cast<int>(state.range(0));
    Host::EngineHost host;
    Cendrova::AudioEngine& engine = host.engine();
    if (sound != nullptr) {
        Host::factorySoundDocument(engine, *sound);
    } else {
        engine.initialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
    }
    auto& common = *engine.commonParameters();
    const auto token = ParameterObserver::TOKEN_HOST;
    const auto plain = AutomationEventType::NO_GESTURE;
    // Set after the sound is loaded, so that the sound's own polyphony, mono and arpeggiator
    // settings do not stand. The limit of 24 matches the largest voice count registered below.
    common.master.maxPolyphony.setValue(24u, token, plain);
    common.common.monoMode.setValue(0u, token, plain);
    common.common.arpeggiator.setValue(false, token, plain);
    engine.setMaximumFramesToRender(FRAMES);
    engine.allocateRenderResources(SAMPLE_RATE);

    std::vector<float> left(FRAMES), right(FRAMES);
    const iAudioEngine::ChannelInputs inputs;
    const iAudioEngine::ChannelOutputs outputs{left.data(), right.data()};
    SyncInformation sync;
    const std::deque<MidiMessage> none;
    auto render = [&](const std::deque<MidiMessage>& midi) {
        host.audioIO().renderBlock(inputs, outputs, FRAMES, SAMPLE_RATE, midi, sync);
    };
    const std::deque<MidiMessage> strike = chord(voices, 0x90), release = chord(voices, 0x80);
    render(strike);
    // 32 blocks of 256 frames are 8192 frames, about 171 ms, which keeps the strike and the start
    // of the notes out of the timed loop.
    for (int warmUp = 0; warmUp < 32; ++warmUp) render(none);

    double voiceSamples = 0.0;
    long blocks = 0;
    // Read after the set-up and the warm-up, so that their allocations stay out of the count.
    const long allocationsBefore = Test::threadAllocations().heap;
    for (auto _ : state) {
        const unsigned sounding = engine.instrument().numOfActiveVoices();
        if (sounding < static_cast<unsigned>(voices)) {
            // The clock stands still while the chord is released and struck again, so these two
            // blocks add neither time nor voice-samples.
            state.PauseTiming();
            render(release);
            render(strike);
            state.ResumeTiming();
        }
        render(none);
        // The count is capped at the number asked for: with 8 wanted and 11 active, the block adds
        // 256 * 8 = 2048 voice-samples.
        voiceSamples += FRAMES * static_cast<double>(std::min<unsigned>(sounding, voices));
        ++blocks;
        benchmark::DoNotOptimize(left.data());
    }
    // An inverted rate is the measured time divided by the value, in seconds: 2e-8 means 20 ns for
    // each voice-sample.
    state.counters["ns_per_voice_sample"] =
        benchmark::Counter(voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio rendered per second measured: 1000 blocks hold about 5.33 s of sound, so
    // rendering them in 0.1 s gives about 53.
    state.counters["x_real_time"] = benchmark::Counter(blocks * FRAMES / SAMPLE_RATE, benchmark::Counter::kIsRate);
    state.counters["allocs_per_block"] =
        static_cast<double>(Test::threadAllocations().heap - allocationsBefore) / static_cast<double>(blocks);
    engine.deallocateRenderResources();
}

// The initialiser runs during static initialisation, which puts the benchmarks on the list before
// main starts.
const bool registered = [] {
    auto voices = [](benchmark::internal::Benchmark* b) { b->ArgName("voices")->Arg(1)->Arg(8)->Arg(24); };
    voices(benchmark::RegisterBenchmark("Engine/Default", renderSound, nullptr));
    for (const Host::FactorySound& sound : Host::factorySounds()) {
        std::string name = "Engine/" + sound.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        // Only the sound's address is handed over and it is read when the benchmark runs, so the
        // list of factory sounds must stay in place until then.
        voices(benchmark::RegisterBenchmark(name.c_str(), renderSound, &sound));
    }
    return true;
}();

}  // namespace
