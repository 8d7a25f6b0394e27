#ifndef DREVIK_SYNTH_CENDROVA_VOICE_HPP
#define DREVIK_SYNTH_CENDROVA_VOICE_HPP

#include <memory>

#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "synth/iVoice.hpp"

namespace Drevik::Cendrova {

// The product's voice: two channels, everything handed to its module chain. Only the product
// instrument drives it.
class Voice : public iVoice {
public:
    explicit Voice(const iSynthAudioEngine* engine);

    bool isActive() const override { return processor_.isActive(); }
    void onAllocateRenderResources(iInstrument* instrument, float sampleRate) override;

    const Module::VoiceProcessor& processor() const { return processor_; }

protected:
    void process(iInstrument* instrument, const NoteInformation& note, const ChannelInputs& inputs,
                 const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                 const MidiQueue& midi) override;
    void onKill() override { processor_.kill(); }
    void onNoteOn(iInstrument* instrument, VoicingType voicing, int previousNote, int note, int velocity,
                  int pressure) override;
    void onNoteOff(iInstrument* instrument, int note, int velocity, int pressure) override;

private:
    Module::VoiceProcessor processor_;
};

// Makes product voices. It keeps no state, so the instrument can hand it to its base while it
// is itself still being built.
class VoiceFactory : public iVoiceFactory {
public:
    std::shared_ptr<iVoice> createVoice(const iSynthAudioEngine* engine) const override;
};

}  // namespace Drevik::Cendrova

#endif
