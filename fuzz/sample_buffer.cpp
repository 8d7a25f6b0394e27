// Loads arbitrary bytes as a sample file and plays it at a few pitches: the output stays
// finite and within the sample's own range however the file is made.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "dsp/osc/pcm/PcmOsc.hpp"
#include "dsp/osc/pcm/SampleBuffer.hpp"
#include "fuzz/ScratchFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const Drevik::Fuzz::ScratchFile scratch;
    scratch.write(bytes, size);
    auto buffer = std::make_shared<Drevik::DSP::OSC::PCM::SampleBuffer>();
    if (!buffer->load(scratch.path().c_str())) {
        if (buffer->frames() != 0 || buffer->samples() != nullptr) std::abort();
        return 0;
    }
    float largest = 0.0f;
    for (unsigned i = 0; i < buffer->frames(); ++i) {
        if (!std::isfinite(buffer->samples()[i])) std::abort();
        largest = std::max(largest, std::fabs(buffer->samples()[i]));
    }
    Drevik::DSP::OSC::PCM::PcmOsc osc;
    osc.setSampleBuffer(buffer);
    std::vector<float> out(512);
    for (int note : {0, 60, 127}) {
        osc.noteOn(note, 100, true);
        for (float rate : {44100.0f, 100.0f}) {
            osc.process(out.data(), unsigned(out.size()), rate);
            for (float x : out)
                if (!(std::fabs(x) <= largest * 1.000001f)) std::abort();
        }
    }
    return 0;
}
