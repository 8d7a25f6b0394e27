#ifndef DREVIK_PLUGIN_PENDINGHOSTPARAMETERCHANGES_HPP
#define DREVIK_PLUGIN_PENDINGHOSTPARAMETERCHANGES_HPP

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/AutomationEventType.hpp"

namespace Drevik {

// Engine-side parameter changes waiting to be handed to the host on the main queue, per
// parameter: the kinds of change in the order they came, a kind repeated at once folded into
// one (the host always gets the value the parameter has when the main queue runs). A parameter
// thus needs at most one main-queue post outstanding, however often it changes before the queue
// runs. Adding is lock-free and allocation-free, for the render thread.
class PendingHostParameterChanges {
public:
    // Slots for these parameter ids, made once.
    explicit PendingHostParameterChanges(const std::vector<int>& ids);
    PendingHostParameterChanges(const PendingHostParameterChanges&) = delete;
    PendingHostParameterChanges& operator=(const PendingHostParameterChanges&) = delete;

    // Any thread. True when the parameter had nothing pending, so the caller posts one delivery.
    // An id without a slot, or a kind that is not one of the five, is not kept (false).
    bool add(int id, AutomationEventType type);
    // Main thread. The kinds pending for the parameter, oldest first; none are left afterwards.
    std::vector<AutomationEventType> take(int id);

    // Kinds kept per parameter. One more shortens them to the few that tell the host the same
    // gesture edges (an end owed to an earlier begin, one whole gesture or plain set for all
    // between, a begin left open), so every begin the host is told of keeps its end, in order.
    static constexpr unsigned CAPACITY = 16;

private:
    // Kinds as 4-bit codes (kind + 1) from the low end; 0 ends the sequence.
    std::map<int, std::atomic<std::uint64_t>> slots_;
};

}  // namespace Drevik

#endif
