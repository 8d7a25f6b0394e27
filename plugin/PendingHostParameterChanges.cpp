#include "plugin/PendingHostParameterChanges.hpp"

namespace Drevik {
namespace {

constexpr unsigned CODE_BITS = 4;
constexpr std::uint64_t CODE_MASK = 0xF;

unsigned lengthOf(std::uint64_t codes) {
    unsigned length = 0;
    while (length < PendingHostParameterChanges::CAPACITY && ((codes >> (length * CODE_BITS)) & CODE_MASK) != 0) {
        ++length;
    }
    return length;
}

std::uint64_t codeAt(std::uint64_t codes, unsigned index) { return (codes >> (index * CODE_BITS)) & CODE_MASK; }

std::uint64_t withCodeAt(std::uint64_t codes, unsigned index, std::uint64_t code) {
    const unsigned shift = index * CODE_BITS;
    return (codes & ~(CODE_MASK << shift)) | (code << shift);
}

constexpr std::uint64_t codeOf(AutomationEventType type) { return std::uint64_t(type) + 1; }

// A full sequence (the newest kind included) in the fewest kinds that tell the host the same:
// the end of a gesture that was open before it, one whole gesture (or one plain set) for
// everything between, and the begin of a gesture it leaves open. The host reads the current
// value at every kind, so only the gesture edges carry meaning, and each begin it is told of
// keeps its end.
std::uint64_t shortened(const std::uint64_t (&codes)[PendingHostParameterChanges::CAPACITY + 1]) {
    constexpr unsigned COUNT = PendingHostParameterChanges::CAPACITY + 1;
    const std::uint64_t begin = codeOf(AutomationEventType::BEGIN_GESTURE);
    const std::uint64_t end = codeOf(AutomationEventType::END_GESTURE);
    const std::uint64_t whole = codeOf(AutomationEventType::SET_VALUE);
    // The first edge closes an earlier gesture when it is an end.
    unsigned from = 0;
    for (unsigned i = 0; i < COUNT; ++i) {
        if (codes[i] == end) from = i + 1;
        if (codes[i] == begin || codes[i] == end || codes[i] == whole) break;
    }
    // The last begin with no end after it opens a gesture that goes on.
    unsigned to = COUNT;
    for (unsigned i = COUNT; i-- > from;) {
        if (codes[i] == end || codes[i] == whole) break;
        if (codes[i] == begin) {
            to = i;
            break;
        }
    }
    bool gesture = false, value = false;
    for (unsigned i = from; i < to; ++i) {
        gesture = gesture || codes[i] == begin || codes[i] == end || codes[i] == whole;
        value = true;
    }
    std::uint64_t result = 0;
    unsigned length = 0;
    auto push = [&](std::uint64_t code) { result = withCodeAt(result, length++, code); };
    if (from > 0) push(end);
    if (gesture) {
        push(whole);
    } else if (value) {
        push(codeOf(AutomationEventType::NO_GESTURE));
    }
    if (to < COUNT) push(begin);
    return result;
}

}  // namespace

PendingHostParameterChanges::PendingHostParameterChanges(const std::vector<int>& ids) {
    for (int id : ids) slots_.try_emplace(id, 0);
}

bool PendingHostParameterChanges::add(int id, AutomationEventType type) {
    const auto kind = static_cast<std::int32_t>(type);
    if (kind < static_cast<std::int32_t>(AutomationEventType::NO_GESTURE) ||
        kind > static_cast<std::int32_t>(AutomationEventType::SET_VALUE)) {
        return false;
    }
    const auto slot = slots_.find(id);
    if (slot == slots_.end()) return false;
    const std::uint64_t code = std::uint64_t(kind) + 1;
    std::uint64_t codes = slot->second.load(std::memory_order_relaxed);
    for (;;) {
        const unsigned length = lengthOf(codes);
        if (length > 0 && codeAt(codes, length - 1) == code) return false;
        std::uint64_t next = 0;
        if (length < CAPACITY) {
            next = withCodeAt(codes, length, code);
        } else {
            std::uint64_t all[CAPACITY + 1];
            for (unsigned index = 0; index < CAPACITY; ++index) all[index] = codeAt(codes, index);
            all[CAPACITY] = code;
            next = shortened(all);
        }
        if (slot->second.compare_exchange_weak(codes, next, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            return codes == 0;
        }
    }
}

std::vector<AutomationEventType> PendingHostParameterChanges::take(int id) {
    std::vector<AutomationEventType> kinds;
    const auto slot = slots_.find(id);
    if (slot == slots_.end()) return kinds;
    const std::uint64_t codes = slot->second.exchange(0, std::memory_order_acq_rel);
    for (unsigned index = 0; index < lengthOf(codes); ++index) {
        kinds.push_back(static_cast<AutomationEventType>(codeAt(codes, index) - 1));
    }
    return kinds;
}

}  // namespace Drevik
