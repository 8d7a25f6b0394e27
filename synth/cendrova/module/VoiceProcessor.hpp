#ifndef DREVIK_SYNTH_CENDROVA_MODULE_VOICEPROCESSOR_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_VOICEPROCESSOR_HPP

#include <vector>

#include "dsp/VoicingType.hpp"
#include "engine/AudioQuality.hpp"
#include "engine/Clock.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"
#include "synth/cendrova/module/Amplifire.hpp"
#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/Noise.hpp"
#include "synth/cendrova/module/Oscillator.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/iVoice.hpp"

namespace Drevik::Cendrova {
class Instrument;
}

namespace Drevik::Cendrova::Module {

// The sound of one voice. Once per block it runs the two envelopes and the two LFOs, then the
// two oscillators, the noise and the two filters wired by the routing that GLOVAL_ROUTER_ID
// selects, and lets the amplifier write the two channels. Every module reads the shared
// parameter set once per block, so a change reaches every voice at its next block.
// Render thread only.
class VoiceProcessor {
public:
    // A mix buffer: grows to the longest block and never shrinks.
    class AudioBufferEX {
    public:
        virtual ~AudioBufferEX() = default;
        // Writes a[i] + b[i] for i < n and returns the buffer's data.
        float* mix(const float* a, const float* b, unsigned n);
        // Grows to n samples and clears them.
        float* silence(unsigned n);
        void reserve(unsigned maxFrames);

    private:
        std::vector<float> buffer_;
    };

    VoiceProcessor() = default;
    virtual ~VoiceProcessor() = default;

    // Renders n samples into left and right, overwriting them. The note information carries the
    // voice's frequency after glide, bend and tuning. The audio quality is handed on, unused.
    void process(float* left, float* right, unsigned n, float sampleRate, const Clock& clock,
                 const iVoice::NoteInformation& note, AudioQuality quality, Instrument* instrument,
                 const Parameters& parameters);

    // startNote is the note the voice glides from; the four integers reach the oscillator types.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity, int pressure,
                const Parameters& parameters);
    // Releases the envelopes, the noise level and the amplifier; the oscillators' level envelopes
    // and the LFO fades carry on.
    void noteOff(int note, int velocity, int pressure, const Parameters& parameters);
    // Silent and idle at once.
    void kill();
    // True while the amplifier's envelope runs.
    bool isActive() const { return amplifire_.isActive(); }

    // Grows every buffer for blocks of up to maxFrames, so rendering allocates nothing unless a
    // type changes.
    void reserve(unsigned maxFrames);
    // Builds the oscillators', the noise's and the filters' implementations of the types now set,
    // as the voice's first note would (after reserve, so they are sized too): a voice's first note
    // then allocates nothing either.
    void prepareTypes(const Parameters& parameters);

    const Oscillator& oscillator1() const { return osc1_; }
    const Oscillator& oscillator2() const { return osc2_; }
    const Noise& noise() const { return noise_; }
    const Filter& filter1() const { return filter1_; }
    const Filter& filter2() const { return filter2_; }

private:
    // What every module of one block is given.
    struct Block {
        unsigned n;
        float sampleRate;
        const Clock& clock;
        const iVoice::NoteInformation& note;
        AudioQuality quality;
        Instrument* instrument;
        const Parameters& parameters;
    };
    using Routing = float* (VoiceProcessor::*)(const Block&);

    // The five sound modules, each run once per block.
    float* O1(const Block& b);
    float* O2(const Block& b);
    float* N(const Block& b);
    float* F1(const float* in, const Block& b);
    float* F2(const float* in, const Block& b);

    // The routings by id, named by their formulas: p "+", b "(", d ")"; each returns the
    // voice's mono signal.
    float* OFpbOpNdF_process(const Block& b);
    float* bOpOdFpNF_process(const Block& b);
    float* OFpOFpN_process(const Block& b);
    float* OFpOpNF_process(const Block& b);
    float* bOpOpNdFF_process(const Block& b);
    float* bbOpOdFpNdF_process(const Block& b);
    float* bOpOdFFpN_process(const Block& b);
    float* bOpbOpNdFdF_process(const Block& b);
    float* OpbOpNdFF_process(const Block& b);
    float* OFFpOpN_process(const Block& b);
    float* bOFpOpNdF_process(const Block& b);
    float* OpOpNFF_process(const Block& b);
    float* bOpOpNFdF_process(const Block& b);
    float* bOpOpNdbFpFd_process(const Block& b);
    float* bOpOdbFpFdpN_process(const Block& b);
    float* OpbOpNdbFpFd_process(const Block& b);
    float* OFpbOpOdFpN_process(const Block& b);
    float* OpbOpNdFpNF_process(const Block& b);
    float* bOFpOdFpN_process(const Block& b);
    float* OpbOpNFdF_process(const Block& b);

    static const Routing ROUTINGS[RouterItemCatalog::COUNT];

    Oscillator osc1_;
    Oscillator osc2_;
    Noise noise_;
    Filter filter1_;
    Filter filter2_;
    Amplifire amplifire_;
    Envelope env1_;
    Envelope env2_;
    LFO lfo1_;
    LFO lfo2_;
    AudioBufferEX mix0_;
    AudioBufferEX mix1_;
    AudioBufferEX mix2_;
};

}  // namespace Drevik::Cendrova::Module

#endif
