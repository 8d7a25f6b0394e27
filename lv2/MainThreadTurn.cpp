#include "lv2/MainThreadTurn.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/foundation/NSRunLoop.hpp"
#include "platform/foundation/NSThread.hpp"

namespace Drevik::Lv2 {

namespace {

// A host that stopped calling for a while does not get every timer tick it missed at once.
constexpr double LONGEST_TURN = 1.0;

}  // namespace

void runMainThreadTurn() {
    const Foundation::MainThreadScope scope;
    // Only the scope's holder reads or writes it.
    static std::optional<std::chrono::steady_clock::time_point> lastTurn;
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = lastTurn ? std::chrono::duration<double>(now - *lastTurn).count() : 0.0;
    lastTurn = now;
    Foundation::NSRunLoop::mainRunLoop().advance(std::clamp(elapsed, 0.0, LONGEST_TURN));
}

}  // namespace Drevik::Lv2
