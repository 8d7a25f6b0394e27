#include "synth/cendrova/Instrument.hpp"

namespace Drevik::Cendrova {

Instrument::Instrument(const iSynthAudioEngine* /*engine*/, Parameters& parameters, const std::string& sampleDirectory)
    : parameters_(parameters),
      sampleManager_({DSP::OSC::PCM::SampleItem(0, "strkstr-ap_c3", ""), DSP::OSC::PCM::SampleItem(1, "strkstr-ep_c3", "")},
                     sampleDirectory, "wav") {}

}  // namespace Drevik::Cendrova
