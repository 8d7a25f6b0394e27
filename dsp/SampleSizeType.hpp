#ifndef DREVIK_DSP_SAMPLESIZETYPE_HPP
#define DREVIK_DSP_SAMPLESIZETYPE_HPP

namespace Drevik {

// Size exponent of a delay buffer: the buffer holds 2^(value mod 32) samples.
using SAMPLE_SIZE_TYPE = unsigned;

}  // namespace Drevik

#endif
