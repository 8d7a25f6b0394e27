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
        const unsigned index = length < CAPACITY ? length : CAPACITY - 1;
        if (slot->second.compare_exchange_weak(codes, withCodeAt(codes, index, code), std::memory_order_acq_rel,
                                               std::memory_order_relaxed)) {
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
