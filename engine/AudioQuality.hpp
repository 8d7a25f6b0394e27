#ifndef DREVIK_ENGINE_AUDIOQUALITY_HPP
#define DREVIK_ENGINE_AUDIOQUALITY_HPP

namespace Drevik {

// The engine's audio-quality setting, a master setting handed down to the voices.
enum class AudioQuality : int {
    Eco = 0,
    Normal = 1,
    High = 2,
};

}  // namespace Drevik

#endif
