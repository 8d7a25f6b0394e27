#ifndef DREVIK_SYNTH_CENDROVA_INSTRUMENT_HPP
#define DREVIK_SYNTH_CENDROVA_INSTRUMENT_HPP

#include <array>
#include <string>

#include "dsp/AsymSaturator.hpp"
#include "dsp/DCBlockingFilter.hpp"
#include "dsp/LFO.hpp"
#include "dsp/osc/pcm/SampleBufferManager.hpp"
#include "dsp/StereoCompressor.hpp"
#include "synth/cendrova/module/Delay.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/cendrova/Voice.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik::Cendrova {

// The product's instrument: 24 voices' worth of capacity, 8 sounding by default, gain 0.8. Before
// the voices it runs the two instrument-wide LFOs (which voices without key sync follow) and
// writes their values for the screens; after them the stereo tempo delay, and after the volume
// a DC blocker per channel, the stereo compressor and the soft saturator. It also keeps the
// struck-string exciter samples, and is the factory of the product's voices. Threads as its base.
class Instrument : public iInstrument, public iVoiceFactory {
public:
    static constexpr unsigned CAPACITY = 24;
    static constexpr unsigned DEFAULT_POLYPHONY = 8;
    static constexpr float GAIN = 0.8f;

    // sampleDirectory: where the exciter samples are found.
    Instrument(const iSynthAudioEngine* engine, Parameters& parameters, const std::string& sampleDirectory);
    ~Instrument() override;

    using iInstrument::audioProcess;

    // A new product voice on the engine. Its voices come from the same function: the base is
    // handed a factory of its own, since this object is not yet one while the base is built.
    std::shared_ptr<iVoice> createVoice(const iSynthAudioEngine* engine) const override;

    Parameters& parameters() { return parameters_; }
    const Parameters& parameters() const { return parameters_; }
    DSP::OSC::PCM::SampleBufferManager& sampleManager() { return sampleManager_; }
    const DSP::StereoCompressor& compressor() const { return compressor_; }
    // The engine version the voice modules follow in the current block, read once at its start
    // (0 before the first block).
    unsigned blockEngineVersion() const { return blockEngineVersion_; }

protected:
    void onAllocateRenderResources(float sampleRate) override;
    void onReset() override;
    void preVoiceProcess(const ChannelInputs& inputs, unsigned frames, float sampleRate, const Clock& clock,
                         const MidiQueue& midi) override;
    void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& mix, const ChannelOutputs& outputs,
                      unsigned frames, float sampleRate, const Clock& clock, const MidiQueue& midi) override;
    void postVolumeProcess(const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                           const MidiQueue& midi) override;

private:
    static VoiceFactory voiceFactory_;

    Parameters& parameters_;
    unsigned blockEngineVersion_ = 0;
    DSP::OSC::PCM::SampleBufferManager sampleManager_;
    DSP::LFO lfo1_{DSP::LFO::USAW_TRI_DSAW_SQU_RND};
    DSP::LFO lfo2_{DSP::LFO::USAW_TRI_DSAW_SQU_RND};
    Module::Delay delay_;
    std::array<DSP::DCBlockingFilter, 2> dcBlockers_;
    DSP::StereoCompressor compressor_;
    DSP::AsymSaturator saturator_{1.0f, 200};
};

}  // namespace Drevik::Cendrova

#endif
