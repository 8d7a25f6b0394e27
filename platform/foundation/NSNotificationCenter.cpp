/*
 * Keeps observers in an ObserverList, each with a name and object filter, and hands a posted
 * notification to those whose filter matches.
 */
#include "platform/foundation/NSNotificationCenter.hpp"

namespace Drevik::Foundation {

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
    static NSNotificationCenter center;
    return center;
}

ObserverToken NSNotificationCenter::addObserverForName(const NSNotificationName& name, const void* object,
                                                       Observer observer) {
    // Calling an empty std::function throws, so it is not stored and the caller gets token 0.
    if (!observer) return 0;
    return observers_.add(Filter{name, object}, std::move(observer));
}

void NSNotificationCenter::removeObserver(ObserverToken token) { observers_.remove(token); }

void NSNotificationCenter::postNotificationName(const NSNotificationName& name, const void* object) const {
    const NSNotification notification{name, object};
    observers_.notify(
        [&](ObserverToken, const Filter& filter) {
            // Both halves must match: a filter with name "A" and a null object accepts "A" from
            // every sender but rejects "B".
            return (filter.first.empty() || filter.first == name) &&
                   (filter.second == nullptr || filter.second == object);
        },
        notification);
}

}  // namespace Drevik::Foundation
