#include "synth/cendrova/module/OscillatorTypes.hpp"

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::Cendrova::Module {

void Null_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float /*sampleRate*/,
                              float /*frequency*/, float /*p1*/, float /*p2*/) {
    VDSP::clear(out, n);
}

}  // namespace Drevik::Cendrova::Module
