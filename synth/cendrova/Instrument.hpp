#ifndef DREVIK_SYNTH_CENDROVA_INSTRUMENT_HPP
#define DREVIK_SYNTH_CENDROVA_INSTRUMENT_HPP

#include <string>

#include "dsp/osc/pcm/SampleBufferManager.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik {
class iSynthAudioEngine;
}

namespace Drevik::Cendrova {

// The product instrument. So far it holds what every voice shares: the catalog of the struck
// string's exciter samples, "strkstr-ap_c3" (id 0) and "strkstr-ep_c3" (id 1), each read from
// the sample directory the first time a voice asks for it. Render thread only.
class Instrument {
public:
    // The engine and the parameter set are those the instrument serves; sampleDirectory is the
    // folder of the factory samples, which hold the ".wav" files.
    Instrument(const iSynthAudioEngine* engine, Parameters& parameters, const std::string& sampleDirectory);
    virtual ~Instrument() = default;
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    Parameters& parameters() { return parameters_; }
    DSP::OSC::PCM::SampleBufferManager& sampleManager() { return sampleManager_; }

private:
    Parameters& parameters_;
    DSP::OSC::PCM::SampleBufferManager sampleManager_;
};

}  // namespace Drevik::Cendrova

#endif
