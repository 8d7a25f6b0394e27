/*
 * Adapts the engine's voice callbacks to the module chain: each one casts the instrument it is
 * given and passes the call on with that instrument's parameters.
 */
#include "synth/cendrova/Voice.hpp"

#include "synth/cendrova/Instrument.hpp"

namespace Drevik::Cendrova {
namespace {

// Product voices only ever play in the product instrument.
Instrument* product(iInstrument* instrument) { return static_cast<Instrument*>(instrument); }

}  // namespace

// The 2 is the channel count that process relies on when it indexes outputs[0] and outputs[1].
Voice::Voice(const iSynthAudioEngine* engine) : iVoice(engine, 0, 2) {}

void Voice::onAllocateRenderResources(iInstrument* instrument, float /*sampleRate*/) {
    processor_.reserve(instrument->maximumFramesToRender());
    processor_.prepareTypes(product(instrument)->parameters());
}

void Voice::process(iInstrument* instrument, const NoteInformation& note, const ChannelInputs& /*inputs*/,
                    const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                    const MidiQueue& /*midi*/) {
    // The cast checks nothing at run time, so the voice must be driven by an Instrument.
    Instrument* owner = product(instrument);
    processor_.process(outputs[0], outputs[1], frames, sampleRate, clock, note, owner->audioQuality(), owner,
                       owner->parameters());
}

void Voice::onNoteOn(iInstrument* instrument, VoicingType voicing, int previousNote, int note, int velocity,
                     int pressure) {
    Instrument* owner = product(instrument);
    processor_.noteOn(owner, voicing, previousNote, note, velocity, pressure, owner->parameters());
}

// Does not end the voice by itself: isActive keeps asking the processor, so a release can still
// sound.
void Voice::onNoteOff(iInstrument* instrument, int note, int velocity, int pressure) {
    processor_.noteOff(note, velocity, pressure, product(instrument)->parameters());
}

// Each call builds a new voice and hands its ownership to the caller.
std::shared_ptr<iVoice> VoiceFactory::createVoice(const iSynthAudioEngine* engine) const {
    return std::make_shared<Voice>(engine);
}

}  // namespace Drevik::Cendrova
