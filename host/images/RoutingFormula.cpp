/*
 * Reads a routing formula into a tree of nodes, or gives nothing when it is malformed. The
 * parser's methods call one another down the grammar and share one position, which only moves
 * forward. A failure at any depth returns an empty optional that each caller passes up. Mixes and
 * series with a single part collapse into that part, so a parsed Mix or Series has at least two.
 */
#include "host/images/RoutingFormula.hpp"

#include <algorithm>

namespace Drevik::Host {
namespace {

using Kind = RoutingNode::Kind;

// A recursive descent over
//   mix    := series ('+' series)*
//   series := stage stage*
//   stage  := 'O' | 'N' | 'F' | '(' mix ')'
// checking each series and mix as it closes.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<RoutingNode> formula() {
        auto flow = mix();
        // Input left over, as in "O)", and a flow that needs a signal, as in "F", are both
        // rejected here.
        if (!flow || position_ != text_.size() || !flow->isSource()) return std::nullopt;
        return flow;
    }

private:
    bool atEnd() const { return position_ == text_.size(); }
    // Needs a character to be left, so callers test atEnd first.
    char peek() const { return text_[position_]; }

    std::optional<RoutingNode> mix() {
        RoutingNode node{Kind::Mix, {}};
        for (;;) {
            auto branch = series();
            if (!branch) return std::nullopt;
            node.parts.push_back(std::move(*branch));
            if (atEnd() || peek() != '+') break;
            ++position_;
        }
        if (node.parts.size() == 1) return std::move(node.parts.front());
        // Comparing with the first branch is enough: "O+N" and "F+F" within a group pass, "O+F"
        // does not.
        const bool sources = node.parts.front().isSource();
        const bool alike = std::all_of(node.parts.begin(), node.parts.end(),
                                       [sources](const RoutingNode& part) { return part.isSource() == sources; });
        if (!alike) return std::nullopt;
        return node;
    }

    std::optional<RoutingNode> series() {
        RoutingNode node{Kind::Series, {}};
        while (!atEnd() && peek() != '+' && peek() != ')') {
            auto next = stage();
            if (!next) return std::nullopt;
            // Only the first stage may make a signal; every later one takes the signal before it.
            if (!node.parts.empty() && next->isSource()) return std::nullopt;
            node.parts.push_back(std::move(*next));
        }
        // Catches a missing branch, as in "O+", and empty parentheses.
        if (node.parts.empty()) return std::nullopt;
        if (node.parts.size() == 1) return std::move(node.parts.front());
        return node;
    }

    std::optional<RoutingNode> stage() {
        // Takes the character even when it is then refused. The series loop has made sure that
        // there is one.
        switch (text_[position_++]) {
            case 'O':
                return RoutingNode{Kind::Oscillator, {}};
            case 'N':
                return RoutingNode{Kind::Noise, {}};
            case 'F':
                return RoutingNode{Kind::Filter, {}};
            case '(': {
                auto group = mix();
                if (!group || atEnd() || peek() != ')') return std::nullopt;
                ++position_;
                return group;
            }
            default:
                return std::nullopt;
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

bool RoutingNode::isSource() const {
    switch (kind) {
        case Kind::Oscillator:
        case Kind::Noise:
            return true;
        case Kind::Filter:
            return false;
        case Kind::Mix:
        case Kind::Series:
            // The first part decides: a series starts with it, and the branches of a parsed mix
            // are all alike.
            return !parts.empty() && parts.front().isSource();
    }
    return false;
}

std::optional<RoutingNode> parseRoutingFormula(std::string_view formula) {
    // The length limit also bounds how deep nested parentheses can recurse.
    if (formula.empty() || formula.size() > ROUTING_FORMULA_LIMIT) return std::nullopt;
    return Parser(formula).formula();
}

}  // namespace Drevik::Host
