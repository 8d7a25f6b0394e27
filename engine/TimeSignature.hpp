#ifndef DREVIK_ENGINE_TIMESIGNATURE_HPP
#define DREVIK_ENGINE_TIMESIGNATURE_HPP

#include <cstdint>

namespace Drevik {

// The metre of the music; 4/4 unless a host gives another.
struct TimeSignature {
    std::int32_t numerator = 4;
    std::int32_t denominator = 4;

    friend bool operator==(const TimeSignature&, const TimeSignature&) = default;
};

}  // namespace Drevik

#endif
