#ifndef DREVIK_HOST_IMAGES_ROUTINGFORMULA_HPP
#define DREVIK_HOST_IMAGES_ROUTINGFORMULA_HPP

#include <optional>
#include <string_view>
#include <vector>

namespace Drevik::Host {

// A routing formula read as a signal flow: O an oscillator, N the noise, F a filter, stages
// written side by side run in series (the signal from the first through each next), + mixes
// its branches, parentheses group. "(O+N)F" is an oscillator and the noise mixed into a filter,
// "O(F+F)" one oscillator through two filters side by side.
struct RoutingNode {
    enum class Kind { Oscillator, Noise, Filter, Mix, Series };
    Kind kind = Kind::Oscillator;
    std::vector<RoutingNode> parts;  // Mix: its branches; Series: its stages, first to last

    // A source makes a signal (an oscillator, the noise or a flow that starts at one); the rest
    // process the signal given to them.
    bool isSource() const;
};

// The longest formula read; a longer one cannot be drawn legibly anyway.
inline constexpr std::size_t ROUTING_FORMULA_LIMIT = 64;

// The flow of a formula, or none when it is malformed: a character other than O N F + ( ),
// unbalanced or empty parentheses, a missing branch, a series whose first stage makes no signal
// or whose later stages do (an oscillator cannot be fed), a mix of sources and filters, a flow
// that makes no signal, or one longer than the limit.
std::optional<RoutingNode> parseRoutingFormula(std::string_view formula);

}  // namespace Drevik::Host

#endif
