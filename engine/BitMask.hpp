/*
 * Gives enumerations the operators |, &, ~, |= and &= and a test for shared bits, limited by the
 * concept to those that opt in, so other enumerations keep the language's own rules. Each result
 * is computed on the underlying integer and cast back, so it can be a combination that no
 * enumerator names.
 */
#ifndef DREVIK_ENGINE_BITMASK_HPP
#define DREVIK_ENGINE_BITMASK_HPP

#include <type_traits>

namespace Drevik {

// Opt-in bit operators for flag enumerations: specialise IsBitMask<E> as true_type.
template <typename Enum>
struct IsBitMask : std::false_type {};

template <typename Enum>
concept BitMaskEnum = std::is_enum_v<Enum> && IsBitMask<Enum>::value;

template <BitMaskEnum Enum>
constexpr Enum operator|(Enum a, Enum b) {
    using Bits = std::underlying_type_t<Enum>;
    return static_cast<Enum>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <BitMaskEnum Enum>
constexpr Enum operator&(Enum a, Enum b) {
    using Bits = std::underlying_type_t<Enum>;
    return static_cast<Enum>(static_cast<Bits>(a) & static_cast<Bits>(b));
}

template <BitMaskEnum Enum>
constexpr Enum operator~(Enum a) {
    using Bits = std::underlying_type_t<Enum>;
    // For underlying types narrower than int the inner ~ works on a promoted int, and the outer
    // cast drops the extra high bits: with an 8-bit unsigned type, ~0x01 becomes 0xFE.
    return static_cast<Enum>(static_cast<Bits>(~static_cast<Bits>(a)));
}

template <BitMaskEnum Enum>
constexpr Enum& operator|=(Enum& a, Enum b) {
    return a = a | b;
}

template <BitMaskEnum Enum>
constexpr Enum& operator&=(Enum& a, Enum b) {
    return a = a & b;
}

// True when the two masks share at least one bit.
template <BitMaskEnum Enum>
constexpr bool sharesBit(Enum a, Enum b) {
    return static_cast<std::underlying_type_t<Enum>>(a & b) != 0;
}

}  // namespace Drevik

#endif
