/*
 * Fills the WaveShaper's table with a soft curve, scaling the lower half of its entries; r = 0.5
 * gives 1 / 1.25 = 0.8.
 */
#include "dsp/AsymSaturator.hpp"

namespace Drevik::DSP {

AsymSaturator::AsymSaturator(float lowerGain, unsigned tableSize) : WaveShaper(tableSize) {
    setCurve([lowerGain, tableSize](float r, unsigned i) {
        const float clipped = 2.0f * r / (1.0f + r * r);
        return i < tableSize / 2 ? clipped * lowerGain : clipped;
    });
}

}  // namespace Drevik::DSP
