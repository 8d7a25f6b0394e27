#include "synth/cendrova/module/Filter.hpp"

#include <algorithm>
#include <cmath>

#include "dsp/Silence.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/FilterTypes.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

std::unique_ptr<Filter::Imple> Filter::createImple(int type) {
    switch (type) {
        case 0:
            return std::make_unique<LP12_Filter>();
        case 1:
            return std::make_unique<LP24_Filter>();
        case 2:
            return std::make_unique<BP12_Filter>();
        case 3:
            return std::make_unique<HP12_Filter>();
        case 4:
            return std::make_unique<Notch_Filter>();
        case 5:
            return std::make_unique<Comb_Filter<true>>();
        case 6:
            return std::make_unique<Comb_Filter<false>>();
        default:
            return nullptr;
    }
}

Filter::Filter() : imple_(std::make_unique<LP12_Filter>()), lfoSmoother_(LFO_SMOOTHER_COEFFICIENT) {}

bool Filter::checkImple(const Parameters::Filter& group) {
    return replaceImpleForType<Null_Filter>(imple_, valueOf(group.TYPE), &createImple, reservedFrames_);
}

float* Filter::process(const float* in, unsigned n, float sampleRate, const Clock& /*clock*/,
                       const iVoice::NoteInformation& note, AudioQuality /*quality*/, Instrument* instrument,
                       const Parameters& parameters, const Envelope& /*env1*/, const Envelope& /*env2*/,
                       const LFO& lfo1, const LFO& lfo2, const Parameters::Filter& group) {
    const EnvelopeTimeLaw law(engineVersion(instrument, parameters));
    // The block in which the type changes still uses the previous type's scale.
    const float scale = imple_->modulationScale();

    envelope_.setADSR(law.attack(valueOf(group.ENV_A)), law.decay(valueOf(group.ENV_D)),
                      law.sustain(valueOf(group.ENV_S)), law.release(valueOf(group.ENV_R)), law.curve);
    const float e = envelope_.process(nullptr, n, sampleRate).second;

    const float b = valueOf(group.FREQ_LFO);
    const float lfo = selectSource(b, lfo1.end(), lfo2.end());
    const float l = lfoSmoother_.process(scale * lfo * b * b);

    // At FREQ_KEY +-1 the cutoff follows the key by an octave per octave, up or inverted.
    // A key that is not a number (a voice without frequency) tracks nothing, so the cutoff
    // smoothing of the filter types never takes in a NaN.
    const float key = std::isfinite(note.key) ? note.key : 60.0f;
    const float d = valueOf(group.FREQ_KEY);
    // Without key tracking the factor is exactly 1 and its logarithm 0.
    float keyOctaves = 0.0f;
    if (d != 0.0f) {
        const float keyRatio = d > 0.0f ? std::exp2((key - 60.0f) / 12.0f) : std::exp2((60.0f - key) / 12.0f);
        keyOctaves = std::log2((1.0f - d * d) + d * d * keyRatio);
    }

    checkImple(group);
    float* out = grow(output_, n);

    const float a = valueOf(group.FREQ_ENV);
    const float u = valueOf(group.FREQ_VEL);
    const float cutoff = valueOf(group.FREQ) + scale * e * e * a * std::fabs(a) + l +
                         scale * (static_cast<float>(note.velocity) / 127.0f - 0.5f) * u * std::fabs(u) +
                         0.1f * keyOctaves;
    const float resonance = valueOf(group.RESONANCE) * valueOf(group.RESONANCE);
    const float drive = valueOf(group.DRIVE);
    // Silence through a stack at rest: the block's result is known.
    if (DSP::isSilent(in, n) && imple_->isAtRest(true, sampleRate, cutoff, resonance, drive)) {
        VDSP::clear(out, n);
        return out;
    }
    imple_->process(out, in, n, true, sampleRate, cutoff, resonance, drive);
    return out;
}

void Filter::noteOn(Instrument* /*instrument*/, VoicingType voicing, int /*startNote*/, int /*note*/, int /*velocity*/,
                    int /*pressure*/, const Parameters::Filter& group) {
    checkImple(group);
    envelope_.noteOn(voicing);
    if (voicing == VoicingType::Poly) {
        imple_->reset();
        lfoSmoother_.reset();
    }
}

void Filter::kill() {
    envelope_.reset();
    imple_->reset();
    lfoSmoother_.reset();
}

void Filter::reserve(unsigned maxFrames) {
    reservedFrames_ = std::max(reservedFrames_, maxFrames);
    grow(output_, maxFrames);
    imple_->reserve(reservedFrames_);
}

}  // namespace Drevik::Cendrova::Module
