#ifndef DREVIK_SYNTH_CENDROVA_MODULE_MODULECONVENTIONS_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_MODULECONVENTIONS_HPP

#include <cmath>
#include <memory>
#include <vector>

#include "dsp/Amplifier.hpp"
#include "dsp/v2/Envelope.hpp"
#include "engine/SafeConversion.hpp"
#include "engine/TypedParameters.hpp"

// The rules every voice module shares: how parameter values are decoded, how a modulation
// amount picks its source, the envelope time law of the two engine versions, and how a level
// envelope is applied.
namespace Drevik::Cendrova {
class Instrument;
class Parameters;
}  // namespace Drevik::Cendrova

namespace Drevik::Cendrova::Module {

// Decoded values: the normalised value clamped to 0..1, then by type. Integers round halves
// away from zero.
inline float valueOf(const Parameter_UFloat& p) { return clampOrLow(p.normalizedValue(), 0.0f, 1.0f); }
inline float valueOf(const Parameter_SFloat& p) { return 2.0f * clampOrLow(p.normalizedValue(), 0.0f, 1.0f) - 1.0f; }
inline int valueOf(const Parameter_UInt& p) {
    return static_cast<int>(std::round(127.0 * clampOrLow(p.normalizedValue(), 0.0f, 1.0f)));
}
inline int valueOf(const Parameter_SInt& p) {
    return static_cast<int>(std::round(127.0 * clampOrLow(p.normalizedValue(), 0.0f, 1.0f) - 64.0));
}
inline bool valueOf(const Parameter_Bool& p) { return p.normalizedValue() > 0.0f; }

// A modulation amount's sign picks the source: above 0 the second (ENV 2, LFO 2), else the first.
inline float selectSource(float amount, float first, float second) { return amount > 0.0f ? second : first; }

// Replaces a module's implementation when its type parameter names another type; true when it
// did. A value no class serves gets the module's null implementation (type -1), built once. The
// new one is reserved for the frames the module was, and starts in its initial state.
template <typename NullImple, typename Imple>
bool replaceImpleForType(std::unique_ptr<Imple>& imple, int type, std::unique_ptr<Imple> (*create)(int),
                         unsigned reservedFrames) {
    if (imple->type() == type) return false;
    std::unique_ptr<Imple> next = create(type);
    if (!next) {
        if (imple->type() == -1) return false;
        next = std::make_unique<NullImple>();
    }
    next->reserve(reservedFrames);
    imple = std::move(next);
    return true;
}

// The engine version the sound was made with: the concrete value of the engine's master
// parameter 1180, which shares the parameter set's manager; 0 while the engine has none.
unsigned engineVersion(const Parameters& parameters);
// The version a module follows in this block: the one its instrument read at the block's start,
// or, for a module run without an instrument, the parameter's own.
unsigned engineVersion(const Instrument* instrument, const Parameters& parameters);

// Version 1 keeps the older, straight and shorter envelopes.
struct EnvelopeTimeLaw {
    explicit EnvelopeTimeLaw(unsigned version) : k(version == 1 ? 1.0f : 1.3f), curve(version == 1 ? 0.0f : 0.3f) {}

    static float attack(float a) { return 10.0f * a * a * a; }
    float decay(float d) const { return k * (10.0f * d * d * d + 0.015f); }
    static float sustain(float s) { return s * std::fabs(s); }
    float release(float r) const { return k * (10.0f * r * r * r + 0.005f); }

    float k;
    float curve;
};

// The level envelope of the oscillators and the noise: an attack, then a decay to silence, or a
// hold at full level from D 0.99 up; the release is as long as the decay.
void setLevelEnvelope(DSPv2::ADSR& envelope, const EnvelopeTimeLaw& law, float a, float d);

// The cutoff law: a control value v in 0..1 (clamped) stands for 33488.07 * 2^(-10 (1 - v)) Hz,
// one octave per 0.1; the answer is that frequency over the Nyquist frequency, clamped to 0..1.
inline float cutoffToNormalizedFrequency(float v, float sampleRate) {
    const float hz = 33488.07f * std::exp2(-10.0f * (1.0f - clampOrLow(v, 0.0f, 1.0f)));
    return clampOrLow(hz / (0.5f * sampleRate), 0.0f, 1.0f);
}

// The share of its last value an LFO modulation keeps each block: it closes 28.5 % of the way
// to the LFO's new value per block, which takes the steps out of a once-per-block value.
constexpr float LFO_SMOOTHER_COEFFICIENT = 0.71539044f;

// Work buffers grow to the longest block and never shrink.
inline float* grow(std::vector<float>& buffer, unsigned n) {
    if (buffer.size() < n) buffer.resize(n);
    return buffer.data();
}

// Scales in into out by gain through the amplifier (ramped from the previous block) and applies
// the level envelope, run sample by sample into envelopeBuffer: version 1 folds the square of
// its end level into the block gain, every other version multiplies each sample by the square
// of the envelope. out may be in.
void applyLevelEnvelope(float* out, const float* in, unsigned n, float sampleRate, float gain, unsigned version,
                        DSP::Amplifier& amplifier, DSPv2::Envelope& envelope, std::vector<float>& envelopeBuffer);

// The velocity response of a level: e >= 0 fades from fixed (0) to full response (1); e < 0
// makes soft notes louder.
inline float velocityGain(float e, int velocity) {
    const float v = static_cast<float>(velocity) / 127.0f;
    return e >= 0.0f ? (1.0f - e) + e * v : 1.0f - std::fabs(e) * v;
}

}  // namespace Drevik::Cendrova::Module

#endif
