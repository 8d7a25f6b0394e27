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
    const float half = float(table_.size()) / 2.0f;
    if (n > 1 && isSilent(in, n)) {
        // Silence shapes to the curve's value at 0, looked up once.
        const float zero = 0.0f;
        float shaped;
        VDSP::tableLookup(&zero, half, half, table_.data(), table_.size(), &shaped, 1);
        VDSP::fill(shaped, out, n);
        return;
    }
    VDSP::tableLookup(in, half, half, table_.data(), table_.size(), out, n);
}

}  // namespace Drevik::DSP
