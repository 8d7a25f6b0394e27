/*
 * Merges parameter changes under a lock and hands them to the core in batches, reusing two
 * buffers.
 */
#include "plugin/ParameterObserverForCore.hpp"

#include "plugin/CoreEventDelivery.hpp"

namespace Drevik {

ParameterObserverForCore::ParameterObserverForCore(CoreEventDelivery& core) : core_(core) {
    pending_.reserve(RESERVED_PARAMETERS);
    spare_.reserve(RESERVED_PARAMETERS);
}

void ParameterObserverForCore::didChangeParam(const Parameter* parameter, Token token, AutomationEventType) {
    std::lock_guard lock(mutex_);
    const auto [entry, added] = pending_.try_emplace(parameter, token);
    // Tokens 3 then 5 leave 0, and a later 3 keeps it at 0.
    if (!added && entry->second != token) entry->second = 0;
}

void ParameterObserverForCore::dispatch() {
    Pending batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // The batch picks up the spare's capacity, then trades it for the changes, leaving
        // pending_ empty but with room.
        batch.swap(spare_);
        batch.swap(pending_);
    }
    for (const auto& [parameter, token] : batch) core_.didChangeParam(parameter, token);
    batch.clear();
    std::lock_guard lock(mutex_);
    // The emptied batch becomes the spare again unless the present one is at least as large.
    if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
}

}  // namespace Drevik
