/*
 * Renders the instrument-wide part of each block around the voices. The pre-voice hook fixes the
 * engine version and advances both LFOs, the audio hook publishes the voice count and runs the
 * delay, and the post-volume hook cleans up and limits the dynamics of the stereo output in place.
 * Values meant for screens and voices travel through the shared parameter set, not through return
 * values.
 */
#include "synth/cendrova/Instrument.hpp"

#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova {
namespace {

// Names the engine as the writer of the display values set below.
constexpr auto ENGINE_METER = ParameterObserver::TOKEN_ENGINE_METER;
constexpr auto PLAIN_SET = AutomationEventType::NO_GESTURE;
constexpr float DC_BLOCKER_CUTOFF_HZ = 20.0f;

std::vector<DSP::OSC::PCM::SampleItem> exciterSamples() { return {{0, "strkstr-ap_c3", ""}, {1, "strkstr-ep_c3", ""}}; }

}  // namespace

VoiceFactory Instrument::voiceFactory_;

Instrument::Instrument(const iSynthAudioEngine* engine, Parameters& parameters, const std::string& sampleDirectory)
    : iInstrument(engine, 0, 2, &voiceFactory_, CAPACITY, DEFAULT_POLYPHONY, GAIN),
      parameters_(parameters),
      sampleManager_(exciterSamples(), sampleDirectory, "wav") {
    compressor_.setThreshold(-10.0f);
    compressor_.setRatio(3.0f);
    compressor_.setAttack(0.005f);
    compressor_.setRelease(0.05f);
}

Instrument::~Instrument() = default;

std::shared_ptr<iVoice> Instrument::createVoice(const iSynthAudioEngine* engine) const {
    return voiceFactory_.createVoice(engine);
}

// The delay is sized here for the largest block, so this has to happen before the first block is
// rendered.
void Instrument::onAllocateRenderResources(float /*sampleRate*/) { delay_.reserve(maximumFramesToRender()); }

void Instrument::onReset() { delay_.reset(); }

void Instrument::preVoiceProcess(const ChannelInputs& /*inputs*/, unsigned frames, float sampleRate, const Clock& clock,
                                 const MidiQueue& /*midi*/) {
    blockEngineVersion_ = Module::engineVersion(parameters_);
    // The pairs hold pointers so that the loop advances the member waves themselves; copies would
    // lose their phase at the end of each block.
    for (auto [wave, group] : {std::pair{&lfo1_, &parameters_.lfo1}, std::pair{&lfo2_, &parameters_.lfo2}}) {
        const auto [start, end] = Module::processLFO(*wave, *group, frames, sampleRate, clock);
        // Voices without key sync read these two values, so they must be written before the voices
        // run.
        group->OUTPUT_1.setValue(start, ENGINE_METER, PLAIN_SET);
        group->OUTPUT_2.setValue(end, ENGINE_METER, PLAIN_SET);
    }
}

void Instrument::audioProcess(const ChannelInputs& /*inputs*/, const ChannelOutputs& mix, const ChannelOutputs& outputs,
                              unsigned frames, float sampleRate, const Clock& clock, const MidiQueue& /*midi*/) {
    parameters_.NUM_OF_ACTIVE_VOICES.setValue(numOfActiveVoices(), ENGINE_METER, PLAIN_SET);
    delay_.process(outputs[0], outputs[1], mix[0], mix[1], frames, sampleRate, clock, audioQuality(),
                   parameters_.delay);
}

// The compressor's make-up is threshold x (1 - ratio) dB, +20 dB with these settings.
void Instrument::postVolumeProcess(const ChannelOutputs& outputs, unsigned frames, float sampleRate,
                                   const Clock& /*clock*/, const MidiQueue& /*midi*/) {
    // Each channel has its own filter because the filter carries state from sample to sample.
    // Offset is removed first, so that it does not count as level in the compressor.
    for (std::size_t c = 0; c < dcBlockers_.size(); ++c) {
        dcBlockers_[c].process(outputs[c], outputs[c], frames, sampleRate, DC_BLOCKER_CUTOFF_HZ);
    }
    // Derived from the settings in every block, so the make-up keeps matching if the threshold or
    // ratio set in the constructor is changed.
    compressor_.setOutputGain(compressor_.threshold() * (1.0f - compressor_.ratio()));
    compressor_.process(outputs[0], outputs[1], outputs[0], outputs[1], frames, sampleRate);
    // Comes last so that it also rounds off peaks raised by the make-up gain.
    saturator_.process(outputs[0], outputs[0], frames);
    saturator_.process(outputs[1], outputs[1], frames);
}

}  // namespace Drevik::Cendrova
