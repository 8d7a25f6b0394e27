#ifndef DREVIK_PLUGIN_PARAMETEROBSERVERFORCORE_HPP
#define DREVIK_PLUGIN_PARAMETEROBSERVERFORCORE_HPP

#include <boost/container/flat_map.hpp>
#include <cstddef>
#include <mutex>

#include "engine/ParameterObserver.hpp"

namespace Drevik {

class CoreEventDelivery;

// Collects the engine's parameter changes from any thread until the next delivery, one entry per
// parameter: the token of its changes when they all came from one originator, else 0, which no
// observer takes for its own.
//
// dispatch takes the collected changes out under the lock and delivers them outside it, so a
// change made during the delivery waits for the next one. Both buffers keep their capacity, so
// once they are big enough for every parameter nothing is allocated while changes are collected.
class ParameterObserverForCore : public ParameterObserver {
public:
    explicit ParameterObserverForCore(CoreEventDelivery& core);
    ParameterObserverForCore(const ParameterObserverForCore&) = delete;
    ParameterObserverForCore& operator=(const ParameterObserverForCore&) = delete;

    // Any thread. The automation event type is not kept.
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override;

    // Main thread: each collected parameter to the core, in address order.
    void dispatch();

private:
    static constexpr std::size_t RESERVED_PARAMETERS = 512;
    using Pending = boost::container::flat_map<const Parameter*, Token>;

    CoreEventDelivery& core_;
    std::mutex mutex_;
    Pending pending_;
    Pending spare_;
};

}  // namespace Drevik

#endif
