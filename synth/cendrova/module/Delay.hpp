#ifndef DREVIK_SYNTH_CENDROVA_MODULE_DELAY_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_DELAY_HPP

#include <vector>

#include "dsp/Amplifier.hpp"
#include "dsp/filter/OnePoleHighPass.hpp"
#include "dsp/HiDampStereoDelay.hpp"
#include "dsp/LFO.hpp"
#include "dsp/Smoother.hpp"
#include "engine/AudioQuality.hpp"
#include "engine/Clock.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Cendrova::Module {

// The instrument-wide stereo tempo delay, run once per block on the voice mix. A send level
// feeds a high-passed copy of the mix into two lines of 1 to 8 sixteenth notes of the clock's
// tempo each, swung by up to +-10 ms by a sine LFO. With ping-pong on each line feeds back into
// itself; off, each side's echo feeds only the other side's line, so echoes alternate sides.
// Every repeat passes a high-frequency damper. The settings come from the delay group every
// block; the LFO's value goes back into its display output. Render thread only.
class Delay {
public:
    Delay();
    virtual ~Delay() = default;

    // out = in + the wet signal, for n samples of each side; the outputs may be the inputs.
    // The audio quality is not used.
    void process(float* outL, float* outR, const float* inL, const float* inR, unsigned n, float sampleRate,
                 const Clock& clock, AudioQuality quality, Parameters::Delay& group);
    // Clears the lines, the high passes and the send ramps; the LFO and the delay times carry on.
    void reset();
    // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames);

private:
    std::vector<float> sendL_;
    std::vector<float> sendR_;
    DSP::Amplifier sendAmplifierL_;
    DSP::Amplifier sendAmplifierR_;
    std::vector<float> wetL_;
    std::vector<float> wetR_;
    DSP::HiDampStereoDelay stereoDelay_{18};
    DSP::LFO modulation_{DSP::LFO::SINE};
    std::vector<float> highPassedL_;
    DSP::Filter::OnePoleHighPass highPassL_;
    std::vector<float> highPassedR_;
    DSP::Filter::OnePoleHighPass highPassR_;
    DSP::Smoother<float> timeL_;
    DSP::Smoother<float> timeR_;
};

}  // namespace Drevik::Cendrova::Module

#endif
