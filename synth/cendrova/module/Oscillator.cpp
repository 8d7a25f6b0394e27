/*
 * Runs one oscillator of a voice, block by block, around an exchangeable type object. A block
 * first makes sure the right type is in place, then reduces the modulation to one pitch and one P1
 * value, has the type render into the module's own buffer, and applies gain and level envelope
 * there in place. Notes go to the same type object, which also finds them in noteState while it
 * renders the next block.
 */
#include "synth/cendrova/module/Oscillator.hpp"

#include <algorithm>
#include <cmath>

#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "synth/cendrova/module/OscillatorTypes.hpp"
#include "synth/cendrova/module/PhysicalModelOscillatorTypes.hpp"

namespace Drevik::Cendrova::Module {

// Each case must build a class whose type() answers the same number, since that is how the type in
// use is recognised. The FM cases derive it from their pair: case 14 builds (1, 5), which answers
// 5 + 9 = 14.
std::unique_ptr<Oscillator::Imple> Oscillator::createImple(int type) {
    switch (type) {
        case 0:
            return std::make_unique<Basic_Saw_Oscillator>();
        case 1:
            return std::make_unique<Basic_Pulse_Oscillator>();
        case 2:
            return std::make_unique<Basic_Triangle_Oscillator>();
        case 3:
            return std::make_unique<Basic_3xSaw_Oscillator>();
        case 4:
            return std::make_unique<Basic_3xSqu_Oscillator>();
        case 5:
            return std::make_unique<Basic_FmSaw_Oscillator>();
        case 6:
            return std::make_unique<Basic_PitchedNoise_Oscillator>();
        case 7:
            return std::make_unique<FM_Oscillator>(4.0f, 1.0f);
        case 8:
            return std::make_unique<FM_Oscillator>(3.0f, 1.0f);
        case 9:
            return std::make_unique<FM_Oscillator>(2.0f, 1.0f);
        case 10:
            return std::make_unique<FM_Oscillator>(1.0f, 1.0f);
        case 11:
            return std::make_unique<FM_Oscillator>(1.0f, 2.0f);
        case 12:
            return std::make_unique<FM_Oscillator>(1.0f, 3.0f);
        case 13:
            return std::make_unique<FM_Oscillator>(1.0f, 4.0f);
        case 14:
            return std::make_unique<FM_Oscillator>(1.0f, 5.0f);
        case 15:
            return std::make_unique<FM_Oscillator>(1.0f, 6.0f);
        case 16:
            return std::make_unique<FM_Oscillator>(1.0f, 7.0f);
        case 17:
            return std::make_unique<FM_Oscillator>(1.0f, 8.0f);
        case 18:
            return std::make_unique<PluckString_Oscillator>();
        case 19:
            return std::make_unique<StruckString_Oscillator>();
        case 20:
            return std::make_unique<BowedString_Oscillator>();
        case 21:
            return std::make_unique<BlownPipe_Oscillator>();
        case 22:
            return std::make_unique<Bell_Oscillator>();
        case 23:
            return std::make_unique<RobotVoice_Oscillator>();
        case 24:
            return std::make_unique<Basic_SyncSaw_Oscillator>();
        case 25:
            return std::make_unique<Basic_AM_Oscillator>();
        case 26:
            return std::make_unique<Basic_Unstable_Oscillator>();
        case 27:
            return std::make_unique<Breath_Oscillator>();
        default:
            return nullptr;
    }
}

// The other methods use imple_ without a null check, so it starts as a null oscillator instead of
// empty.
Oscillator::Oscillator() : imple_(std::make_unique<Null_Oscillator>()), lfoSmoother_(LFO_SMOOTHER_COEFFICIENT) {}

bool Oscillator::checkImple(const Parameters::Oscillator& group) {
    return replaceImpleForType<Null_Oscillator>(imple_, valueOf(group.TYPE), &createImple, reservedFrames_);
}

float* Oscillator::process(unsigned n, float sampleRate, const Clock& /*clock*/, const iVoice::NoteInformation& note,
                           AudioQuality /*quality*/, Instrument* instrument, const Parameters& parameters,
                           const Envelope& env1, const Envelope& env2, const LFO& lfo1, const LFO& lfo2,
                           const Parameters::Oscillator& group) {
    // Comes before everything else because both the gain and the rendering below depend on the
    // type in use.
    checkImple(group);
    const unsigned version = engineVersion(instrument, parameters);
    const EnvelopeTimeLaw law(version);

    // Pitch: the tuning steps, then envelope and LFO at depth amount^4 (an envelope at 1 and
    // amount 1 is one octave up).
    const float semitones = valueOf(group.PITCH_CNT) + 12.0f * static_cast<float>(valueOf(group.PITCH_OCT)) +
                            static_cast<float>(valueOf(group.PITCH_SEM));
    // A factor 2^0 leaves the frequency as it is: no power of two for it.
    const auto octaves = [](float exponent) { return exponent == 0.0f ? 1.0f : std::exp2(exponent); };
    // Octave 1 and semitone 7 with no fine tuning make 19 semitones, a factor of 2^(19/12), about
    // 2.997.
    float frequency = note.frequency * octaves(semitones / 12.0f);
    const float pitchEnv = valueOf(group.PITCH_ENV);
    const float pitchLfo = valueOf(group.PITCH_LFO);
    const float envDepth = pitchEnv * pitchEnv * pitchEnv * pitchEnv;
    const float lfoDepth = pitchLfo * pitchLfo * pitchLfo * pitchLfo;
    // The even power drops the sign of the amount, which only selectSource still sees. At amount
    // 0.5 the depth is 0.0625 octave, so an envelope at 1 raises the pitch by 0.75 semitone.
    frequency *= octaves(selectSource(pitchEnv, env1.end(), env2.end()) * envDepth);
    frequency *= octaves(selectSource(pitchLfo, lfo1.end(), lfo2.end()) * lfoDepth);

    // P1: envelope, smoothed LFO, velocity and key, each at its own depth; the key term is -d at
    // note 0 and +d at note 120.
    const float a = valueOf(group.P1_ENV);
    const float b = valueOf(group.P1_LFO);
    const float u = valueOf(group.P1_VEL);
    const float d = valueOf(group.P1_KEY);
    // Notes above 120 count as 120, which keeps the key term within -d and +d.
    const float key = clampOrLow(static_cast<float>(note.note) / 120.0f, 0.0f, 1.0f);
    const float lfo = selectSource(b, lfo1.end(), lfo2.end());
    // Envelope and LFO depths are squared and lose their sign, while velocity keeps its own
    // through u * |u|: u = -0.5 at velocity 127 takes 0.25 off. Note 90 with d = 0.4 adds 0.4 *
    // (1.5 - 1) = 0.2. The smoother takes the LFO after its depth, so a jump of the depth is
    // smoothed too, and it moves one step per block. Only the finished sum is limited.
    const float p1 = clampOrLow(
        valueOf(group.P1) + selectSource(a, env1.end(), env2.end()) * a * a + lfoSmoother_.process(lfo * b * b) +
            static_cast<float>(note.velocity) / 127.0f * u * std::fabs(u) + d * (2.0f * key - 1.0f),
        0.0f, 1.0f);

    const float level = valueOf(group.LEVEL);
    // The level acts squared: 0.5 with a type gain of 0.1 gives 0.025 before velocity.
    const float gain = level * level * imple_->gain() * velocityGain(valueOf(group.LEVEL_VEL), note.velocity);
    float* out = grow(output_, n);
    // A block the amplifier clears is not heard: the type only moves on.
    if (amplifier_.clearsAt(gain)) {
        // Pitch and P1 are worked out for this block as well, so the type moves on at the speed it
        // would have sounded with.
        imple_->advance(out, n, instrument, sampleRate, frequency, p1, valueOf(group.P2));
    } else {
        imple_->process(out, n, instrument, sampleRate, frequency, p1, valueOf(group.P2));
    }
    // Moves on only after the type has rendered, so it sees the event once. A note started and
    // released between two blocks shows as 3 alone, because noteOff overwrites the 1.
    if (imple_->noteState == 1) {
        imple_->noteState = 2;
    } else if (imple_->noteState == 3) {
        imple_->noteState = 0;
    }

    setLevelEnvelope(levelEnvelope_, law, valueOf(group.LEVEL_ENV_A), valueOf(group.LEVEL_ENV_D));
    // Runs for a cleared block too: an advance may leave old samples in out, and the envelope has
    // to keep its course.
    applyLevelEnvelope(out, out, n, sampleRate, gain, version, amplifier_, levelEnvelope_, levelBuffer_);
    return out;
}

void Oscillator::noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                        int pressure, const Parameters::Oscillator& group) {
    // The type has to be exchanged before the note arrives, or the new object would miss the
    // event.
    checkImple(group);
    levelEnvelope_.noteOn(voicing);
    if (voicing == VoicingType::Poly) {
        // Restarting precedes the note call, so whatever the type sets up for the new note is not
        // wiped. Other voicings keep phases, gain ramp and smoothing running.
        imple_->restart();
        amplifier_.reset();
        lfoSmoother_.reset();
    }
    imple_->noteState = 1;
    imple_->noteOn(instrument, voicing, startNote, note, velocity, pressure);
}

void Oscillator::noteOff(int note, int velocity, int pressure) {
    imple_->noteState = 3;
    imple_->noteOff(note, velocity, pressure);
}

// Resets what a Poly note start resets and the level envelope as well, whatever the voicing. The
// type object itself stays.
void Oscillator::kill() {
    levelEnvelope_.reset();
    imple_->restart();
    amplifier_.reset();
    lfoSmoother_.reset();
}

void Oscillator::reserve(unsigned maxFrames) {
    // Keeps the largest request, because checkImple hands this size on when a type is created
    // later.
    reservedFrames_ = std::max(reservedFrames_, maxFrames);
    grow(output_, maxFrames);
    grow(levelBuffer_, maxFrames);
    imple_->reserve(reservedFrames_);
}

}  // namespace Drevik::Cendrova::Module
