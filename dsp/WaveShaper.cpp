#include "dsp/WaveShaper.hpp"

#include <stdexcept>

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

WaveShaper::WaveShaper(unsigned tableSize) {
    if (tableSize == 0) throw std::invalid_argument("a waveshaper needs a table");
    table_.resize(tableSize);
    for (unsigned i = 0; i < tableSize; ++i) table_[i] = entryInput(i);
}

float WaveShaper::entryInput(unsigned i) const { return -1.0f + 2.0f * float(i) / float(table_.size()); }

void WaveShaper::process(float* out, const float* in, unsigned n) {
    const float half = float(table_.size()) / 2.0f;
    VDSP::tableLookup(in, half, half, table_.data(), table_.size(), out, n);
}

}  // namespace Drevik::DSP
