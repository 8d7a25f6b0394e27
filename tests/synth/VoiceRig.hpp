#ifndef DREVIK_TESTS_SYNTH_VOICERIG_HPP
#define DREVIK_TESTS_SYNTH_VOICERIG_HPP

#include <vector>

#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace Drevik::Test {

// One voice playing one note (220 Hz, velocity 127 unless changed) with the rig's parameter
// set.
struct VoiceRig {
    static constexpr unsigned BLOCK = 256;

    ModuleRig rig;
    Cendrova::Parameters& p = rig.parameters;
    Cendrova::Module::VoiceProcessor voice;
    std::vector<float> left, right;

    VoiceRig() { rig.note = ModuleRig::noteAt(57.0f, 127); }

    void noteOn(VoicingType voicing = VoicingType::Poly) {
        voice.noteOn(nullptr, voicing, 57, rig.note.note, rig.note.velocity, 0, p);
    }
    // Renders blocks of n samples; answers the left channel.
    std::vector<float> render(unsigned blocks, unsigned n = BLOCK) {
        std::vector<float> all;
        left.assign(n, 7.0f);
        right.assign(n, 7.0f);
        for (unsigned block = 0; block < blocks; ++block) {
            voice.process(left.data(), right.data(), n, ModuleRig::SAMPLE_RATE, rig.clock, rig.note,
                          AudioQuality::Normal, nullptr, p);
            all.insert(all.end(), left.begin(), left.end());
        }
        return all;
    }
};

}  // namespace Drevik::Test

#endif
