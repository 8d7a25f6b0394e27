#ifndef DREVIK_TESTS_SYNTH_MODULERIG_HPP
#define DREVIK_TESTS_SYNTH_MODULERIG_HPP

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/ParameterManager.hpp"
#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/iVoice.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik::Test {

// A parameter set on its own manager, with the engine's version parameter, a clock at 120 BPM,
// one note and a pair of envelopes and LFOs that the modules under test read.
struct ModuleRig {
    static constexpr float SAMPLE_RATE = 48000.0f;

    ParameterManager manager{"Product", 2};
    Cendrova::Parameters parameters{&manager};
    Parameter_UInt engineVersion{&manager,
                                 1180,
                                 "Audio Engine Version",
                                 "AUDIO_ENGINE_VERSION",
                                 0,
                                 0,
                                 100,
                                 Parameter::Options::HIDDEN_FROM_HOST,
                                 SerializeWhat::SOUND,
                                 0};
    Clock clock;
    iVoice::NoteInformation note = noteAt(60.0f, 100);
    Cendrova::Module::Envelope env1, env2;
    Cendrova::Module::LFO lfo1, lfo2;

    // A note whose frequency is that of a (fractional) key.
    static iVoice::NoteInformation noteAt(float key, int velocity) {
        iVoice::NoteInformation info;
        info.note = static_cast<int>(std::lround(key));
        info.velocity = velocity;
        info.frequency = 440.0f * std::exp2((key - 69.0f) / 12.0f);
        info.key = key;
        info.state = 1;
        return info;
    }

    template <typename P, typename V>
    static void set(P& parameter, V value) {
        parameter.setValue(value, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    }

    // The modulation sources at fixed values: envelopes held at their sustain (end1, end2 in
    // 0..1) and LFOs without key sync reading the instrument-wide outputs (lfoEnd1, lfoEnd2 in
    // -1..1). Needs one block to settle.
    void holdSources(float end1, float end2, float lfoEnd1, float lfoEnd2) {
        for (auto* group : {&parameters.env1, &parameters.env2}) {
            set(group->A, 0.0f);
            set(group->DELAY, 0.0f);
        }
        set(parameters.env1.S, std::sqrt(end1));
        set(parameters.env2.S, std::sqrt(end2));
        set(parameters.env1.D, 0.0f);
        set(parameters.env2.D, 0.0f);
        set(parameters.lfo1.OUTPUT_1, (lfoEnd1 + 1.0f) / 2.0f);
        set(parameters.lfo1.OUTPUT_2, (lfoEnd1 + 1.0f) / 2.0f);
        set(parameters.lfo2.OUTPUT_1, (lfoEnd2 + 1.0f) / 2.0f);
        set(parameters.lfo2.OUTPUT_2, (lfoEnd2 + 1.0f) / 2.0f);
        for (auto* env : {&env1, &env2}) env->noteOn(VoicingType::Poly);
        for (auto* lfo : {&lfo1, &lfo2}) lfo->noteOn(VoicingType::Poly);
    }

    // Advances the envelopes and LFOs by one block.
    void runSources(unsigned n) {
        env1.process(n, SAMPLE_RATE, clock, note, AudioQuality::Normal, nullptr, parameters, parameters.env1);
        env2.process(n, SAMPLE_RATE, clock, note, AudioQuality::Normal, nullptr, parameters, parameters.env2);
        lfo1.process(n, SAMPLE_RATE, clock, note, AudioQuality::Normal, nullptr, parameters, parameters.lfo1);
        lfo2.process(n, SAMPLE_RATE, clock, note, AudioQuality::Normal, nullptr, parameters, parameters.lfo2);
    }

    // The settled level of a sine of frequency hz and this amplitude through a fresh filter
    // module of the group's settings started on the note: the RMS of its blocks 40 to 59.
    float filteredLevel(const Cendrova::Parameters::Filter& group, double hz, float amplitude,
                        const iVoice::NoteInformation& played);
};

// A sine of amplitude a, continuing its phase across calls.
struct SineSource {
    double frequency;
    float amplitude;
    double phase = 0.0;

    void fill(float* out, unsigned n, float sampleRate) {
        for (unsigned i = 0; i < n; ++i) {
            out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
            phase += frequency / sampleRate;
            phase -= std::floor(phase);
        }
    }
};

inline float ModuleRig::filteredLevel(const Cendrova::Parameters::Filter& group, double hz, float amplitude,
                                      const iVoice::NoteInformation& played) {
    constexpr unsigned BLOCK = 256;
    Cendrova::Module::Filter filter;
    filter.noteOn(nullptr, VoicingType::Poly, 60, played.note, played.velocity, 0, group);
    SineSource sine{hz, amplitude};
    std::vector<float> in(BLOCK), tail;
    for (int block = 0; block < 60; ++block) {
        runSources(BLOCK);
        sine.fill(in.data(), BLOCK, SAMPLE_RATE);
        const float* out = filter.process(in.data(), BLOCK, SAMPLE_RATE, clock, played, AudioQuality::Normal, nullptr,
                                          parameters, env1, env2, lfo1, lfo2, group);
        if (block >= 40) tail.insert(tail.end(), out, out + BLOCK);
    }
    return allFinite(tail) ? rms(tail) : -1.0f;
}

}  // namespace Drevik::Test

#endif
