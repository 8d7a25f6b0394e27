#ifndef DREVIK_PLUGIN_ENGINEPARAMETERTABLE_HPP
#define DREVIK_PLUGIN_ENGINEPARAMETERTABLE_HPP

#include <utility>
#include <vector>

#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik {

// The engine's parameters by id as they stood when the audio unit was made. The render block,
// the tree callbacks and the forwarding to the host look parameters up here: it never changes,
// so any thread may read it without a lock, and the engine keeps every parameter alive.
class EngineParameterTable {
public:
    using Entry = std::pair<int, Parameter*>;

    explicit EngineParameterTable(const ParameterManager::ParameterMap& parameters);

    // The parameter whose id is the address, or null.
    Parameter* find(AudioUnit::AUParameterAddress address) const;
    // In ascending id order.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    const std::vector<Entry> entries_;
};

}  // namespace Drevik

#endif
