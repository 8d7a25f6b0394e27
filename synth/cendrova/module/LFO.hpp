#ifndef DREVIK_SYNTH_CENDROVA_MODULE_LFO_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_LFO_HPP

#include <utility>

#include "dsp/env/MultiPointEnvelope.hpp"
#include "dsp/LFO.hpp"
#include "dsp/VoicingType.hpp"
#include "engine/AudioQuality.hpp"
#include "engine/Clock.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/iVoice.hpp"

namespace Drevik::Cendrova {
class Instrument;
}

namespace Drevik::Cendrova::Module {

// Sets the wave's cycle from RATE (in sixteenths of the clock's tempo with TEMPO_SYNC) and runs
// it for one block without writing samples: the wave's value, in 0..1, at the block's start and
// end, shaped by WAVE. Shared by the voices' LFOs and the instrument-wide ones.
std::pair<float, float> processLFO(DSP::LFO& wave, const Parameters::LFO& group, unsigned n, float sampleRate,
                                   const Clock& clock);

// A voice's LFO: once per block its value, in -1..1, at the block's start and end, scaled by a
// fade-in or fade-out (FALL_RISE). With KEY_SYNC the voice's own wave counts, restarted on
// every new note; without, the instrument-wide wave of the same number, which the instrument
// wrote into OUTPUT_1 and OUTPUT_2 earlier in the block.
class LFO {
public:
    LFO();
    virtual ~LFO() = default;

    // Only n, the sample rate, the clock and the group are used.
    void process(unsigned n, float sampleRate, const Clock& clock, const iVoice::NoteInformation& note,
                 AudioQuality quality, Instrument* instrument, const Parameters& parameters,
                 const Parameters::LFO& group);

    // The fade starts again (Legato leaves it); Poly also restarts the voice's wave.
    void noteOn(VoicingType voicing);
    // Fade idle at 0, wave back to its start phase.
    void kill();

    float start() const { return start_; }
    float end() const { return end_; }

private:
    float start_ = 0.0f;
    float end_ = 0.0f;
    DSP::LFO wave_;
    DSP::ENV::ADSR fade_;
};

}  // namespace Drevik::Cendrova::Module

#endif
