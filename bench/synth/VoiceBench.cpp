/*
 * Times a single synth voice on its own, with no engine around it and a null instrument. The
 * parameters are set first, then the voice reserves its buffers and is struck once, and the timed
 * loop renders block after block of that same held note. The voice's state therefore carries over
 * from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/dsp/PerSample.hpp"
#include "engine/Clock.hpp"
#include "engine/ParameterManager.hpp"
#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

// One voice holding one note, per voice-sample. Argument 0: the fresh parameter set (one saw
// through the first low pass); 1: both oscillators and the noise sounding through both filters
// in parallel (routing 13), with every modulation amount in use.
void VoiceProcessor(benchmark::State& state) {
    ParameterManager manager{"Product", 2};
    Cendrova::Parameters parameters{&manager};
    // The values are in place before noteOn, which is handed the same parameter set.
    if (state.range(0) != 0) {
        const auto token = ParameterObserver::TOKEN_MAIN_SCREEN;
        const auto plain = AutomationEventType::NO_GESTURE;
        parameters.GLOVAL_ROUTER_ID.setValue(13u, token, plain);
        parameters.osc2.LEVEL.setValue(0.7f, token, plain);
        parameters.noise.NOISE_LEVEL.setValue(0.5f, token, plain);
        for (auto* osc : {&parameters.osc1, &parameters.osc2}) {
            osc->PITCH_LFO.setValue(0.3f, token, plain);
            osc->P1_LFO.setValue(-0.4f, token, plain);
            osc->P2.setValue(0.5f, token, plain);
        }
        for (auto* filter : {&parameters.filter1, &parameters.filter2}) {
            filter->FREQ.setValue(0.6f, token, plain);
            filter->FREQ_LFO.setValue(0.5f, token, plain);
            filter->RESONANCE.setValue(0.5f, token, plain);
        }
        parameters.amp.AMP_LFO.setValue(0.5f, token, plain);
    }
    Clock clock;
    iVoice::NoteInformation note;
    // This repeats what noteOn is given below, so the two must be changed together. Note 57 is
    // twelve semitones under A4, hence 440 / 2 = 220 Hz.
    note.note = 57;
    note.velocity = 100;
    note.frequency = 220.0f;
    note.key = 57.0f;

    Cendrova::Module::VoiceProcessor voice;
    voice.reserve(BLOCK_SIZE);
    voice.noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0, parameters);
    std::vector<float> left(BLOCK_SIZE), right(BLOCK_SIZE);
    // No release is sent, so the note stays held however many iterations the library chooses.
    for (auto _ : state) {
        voice.process(left.data(), right.data(), BLOCK_SIZE, SAMPLE_RATE, clock, note, AudioQuality::Normal, nullptr,
                      parameters);
        // Makes the output count as used, so that the optimiser cannot drop the rendering.
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}
BENCHMARK(VoiceProcessor)->ArgName("everything")->Arg(0)->Arg(1);

}  // namespace
