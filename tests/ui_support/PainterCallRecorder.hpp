#ifndef DREVIK_TESTS_UI_SUPPORT_PAINTERCALLRECORDER_HPP
#define DREVIK_TESTS_UI_SUPPORT_PAINTERCALLRECORDER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"

namespace Drevik::Test {

// The log a recording look writes: every painter call with its arguments, in the order made.
// Controls are tested by what they asked the painter to draw, and where.
class PainterCallRecorder {
public:
    using Argument = std::variant<bool, long long, double, std::string, UIKit::CGPoint, UIKit::CGSize, UIKit::CGRect,
                                  UIKit::UIColor>;
    struct Call {
        std::string name;
        std::vector<Argument> arguments;
    };

    void record(std::string name, std::vector<Argument> arguments);
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsNamed(std::string_view name) const;
    std::size_t countOf(std::string_view name) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace Drevik::Test

#endif
