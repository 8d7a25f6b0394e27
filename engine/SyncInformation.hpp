#ifndef DREVIK_ENGINE_SYNCINFORMATION_HPP
#define DREVIK_ENGINE_SYNCINFORMATION_HPP

#include <cstdint>

#include "engine/TimeSignature.hpp"

namespace Drevik {

// Where the tempo of a render call comes from. A stored value of 3 means the same as HOST.
enum class SyncMethod : std::int32_t {
    INTERNAL = 0,  // the engine's own tempo
    MIDI = 1,      // incoming MIDI timing clock
    HOST = 2,      // the host's transport
};

constexpr bool isHostSync(SyncMethod method) {
    return method == SyncMethod::HOST || static_cast<std::int32_t>(method) == 3;
}

// The musical context of one render call, built by the host side.
struct SyncInformation {
    SyncMethod method = SyncMethod::INTERNAL;
    TimeSignature timeSignature;
    double tempo = 120.0;
    // Meaningful only with host sync.
    double beatPosition = 0.0;
    double downbeatPosition = 0.0;
};

}  // namespace Drevik

#endif
