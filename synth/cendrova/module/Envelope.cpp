/*
 * Sets the envelope from its parameter group, runs it for one block and keeps the signed levels at
 * the block's two ends.
 */
#include "synth/cendrova/module/Envelope.hpp"

#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

void Envelope::process(unsigned n, float sampleRate, const Clock& /*clock*/, const iVoice::NoteInformation& /*note*/,
                       AudioQuality /*quality*/, Instrument* instrument, const Parameters& parameters,
                       const Parameters::ENV& group) {
    const EnvelopeTimeLaw law(engineVersion(instrument, parameters));
    const float delay = valueOf(group.DELAY);
    // The delay is cubed for finer control of short times: 0.5 gives 0.3125, 1 gives 2.5. The hold
    // is 0, so decay follows attack directly.
    envelope_.setDAHDSR(2.5f * delay * delay * delay, law.attack(valueOf(group.A)), 0.0f, law.decay(valueOf(group.D)),
                        law.sustain(valueOf(group.S)), law.release(valueOf(group.R)), law.curve);
    const auto [start, end] = envelope_.process(nullptr, n, sampleRate);
    const float sign = valueOf(group.POSITIVE) ? 1.0f : -1.0f;
    start_ = sign * start;
    end_ = sign * end;
}

}  // namespace Drevik::Cendrova::Module
