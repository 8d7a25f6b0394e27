#include "dsp/AsymSaturator.hpp"

namespace Drevik::DSP {

AsymSaturator::AsymSaturator(float lowerGain, unsigned tableSize) : WaveShaper(tableSize) {
    for (unsigned i = 0; i < tableSize; ++i) {
        const float r = entryInput(i);
        table_[i] = 2.0f * r / (1.0f + r * r);
        if (i < tableSize / 2) table_[i] *= lowerGain;
    }
}

}  // namespace Drevik::DSP
