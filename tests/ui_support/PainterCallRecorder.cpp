/*
 * Keeps painter calls in memory as they come and picks them out again by exact name, for tests
 * that look up or count one kind of call.
 */
#include "tests/ui_support/PainterCallRecorder.hpp"

#include <algorithm>

namespace Drevik::Test {

void PainterCallRecorder::record(std::string name, std::vector<Argument> arguments) {
    calls_.push_back({std::move(name), std::move(arguments)});
}

// The calls come back as copies, oldest first, so they stay usable after clear().
std::vector<PainterCallRecorder::Call> PainterCallRecorder::callsNamed(std::string_view name) const {
    std::vector<Call> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [name](const Call& call) { return call.name == name; });
    return found;
}

std::size_t PainterCallRecorder::countOf(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [name](const Call& call) { return call.name == name; }));
}

}  // namespace Drevik::Test
