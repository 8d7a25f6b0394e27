/*
 * Copies the engine's parameter map into a flat list and finds parameters in it by binary search,
 * which relies on the map's ascending id order.
 */
#include "plugin/EngineParameterTable.hpp"

#include <algorithm>
#include <limits>

namespace Drevik {

EngineParameterTable::EngineParameterTable(const ParameterManager::ParameterMap& parameters)
    : entries_(parameters.begin(), parameters.end()) {}

Parameter* EngineParameterTable::find(AudioUnit::AUParameterAddress address) const {
    // Ids are ints; a larger address names no parameter.
    if (address > AudioUnit::AUParameterAddress(std::numeric_limits<int>::max())) return nullptr;
    const int id = int(address);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                        [](const Entry& entry, int wanted) { return entry.first < wanted; });
    // The search stops at the first id not below the wanted one: among 1, 4 and 9, looking for 5
    // stops at 9, so equality is tested.
    return found != entries_.end() && found->first == id ? found->second : nullptr;
}

}  // namespace Drevik
