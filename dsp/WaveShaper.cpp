#include "dsp/WaveShaper.hpp"

#include <stdexcept>

#include "dsp/Silence.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

WaveShaper::WaveShaper(unsigned tableSize) {
    if (tableSize == 0) throw std::invalid_argument("a waveshaper needs a table");
    table_.resize(tableSize);
    for (unsigned i = 0; i < tableSize; ++i) table_[i] = entryInput(i);
}

float WaveShaper::entryInput(unsigned i) const { return -1.0f + 2.0f * float(i) / float(table_.size()); }

void WaveShaper::process(float* out, const float* in, unsigned n) {
    if (n > 1 && isSilent(in, n)) {
        // Silence shapes to the curve's value at 0, looked up once.
        VDSP::fill(shape(0.0f), out, n);
        return;
    }
    const float half = float(table_.size()) / 2.0f;
    VDSP::tableLookup(in, half, half, table_.data(), table_.size(), out, n);
}

float WaveShaper::shape(float x) const {
    const float half = float(table_.size()) / 2.0f;
    float shaped;
    VDSP::tableLookup(&x, half, half, table_.data(), table_.size(), &shaped, 1);
    return shaped;
}

}  // namespace Drevik::DSP
