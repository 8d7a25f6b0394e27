#ifndef DREVIK_SYNTH_IVOICE_HPP
#define DREVIK_SYNTH_IVOICE_HPP

#include <cstdint>

namespace Drevik {

// The voice base of the synthesizer layer. So far it holds only the note record that a voice
// hands to its module chain each block.
class iVoice {
public:
    // The note a voice plays in one block: frequency after glide, pitch bend and tuning, and
    // its fractional key number 12 log2(frequency / 440) + 69.
    struct NoteInformation {
        int note = -1;
        int velocity = 0; // 0..127
        float frequency = 0.0f;
        float key = 0.0f;
        int prevState = 0;
        int state = 0;
        int pressure = 0;
        std::uint64_t reserved = 0;
    };
};

}  // namespace Drevik

#endif
