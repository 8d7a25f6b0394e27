#include "plugin/RotaryKnobControlType.hpp"

#include <atomic>

namespace Drevik {

namespace {
// Linear until a core says otherwise, as the setting's default is.
std::atomic<bool> linearDrag{true};
}  // namespace

void RotaryKnobControlType::setControlTypeToLinear(bool linear) { linearDrag.store(linear, std::memory_order_relaxed); }

bool RotaryKnobControlType::isControlTypeLinear() { return linearDrag.load(std::memory_order_relaxed); }

}  // namespace Drevik
