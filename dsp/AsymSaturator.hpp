#ifndef DREVIK_DSP_ASYMSATURATOR_HPP
#define DREVIK_DSP_ASYMSATURATOR_HPP

#include "dsp/WaveShaper.hpp"

namespace Drevik::DSP {

// Soft saturator 2x / (1 + x^2), its negative half scaled by lowerGain: unity slope at 0,
// reaching +-1 at +-1, and with lowerGain below 1 the asymmetry adds even harmonics. For warmth
// after a filter or on the output; it never clips hard.
class AsymSaturator : public WaveShaper {
public:
    AsymSaturator(float lowerGain, unsigned tableSize);
};

}  // namespace Drevik::DSP

#endif
