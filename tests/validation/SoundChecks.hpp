#ifndef DREVIK_TESTS_VALIDATION_SOUNDCHECKS_HPP
#define DREVIK_TESTS_VALIDATION_SOUNDCHECKS_HPP

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "tests/validation/HostSession.hpp"

namespace Drevik::Validation {

// The loudest output a sane instrument gives, whatever it is asked: the output stage saturates
// below 1, so this leaves room for what comes before it and for overshoot.
inline constexpr float OUTPUT_BOUND = 2.0f;

// Fails the test, naming what was asked, unless both channels are finite, free of subnormal
// numbers and within OUTPUT_BOUND.
void expectSane(const Stereo& output, const std::string& asked);

// A click where a smooth change was asked: the first frame at which the signal's slope changes by
// more than the sound's own changes around it allow (three times the largest change of the 20 ms
// on either side, the few frames next to it aside) and by more than an inaudible 1e-4. A jump in
// the signal is such a change; a tone, a saw's resets or noise have their like all around. None
// when the signal has no such frame.
std::optional<std::size_t> firstClick(std::span<const float> signal);

}  // namespace Drevik::Validation

#endif
