#ifndef DREVIK_PLATFORM_FOUNDATION_NSNOTIFICATIONCENTER_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSNOTIFICATIONCENTER_HPP

#include <functional>
#include <string>
#include <utility>

#include "platform/foundation/ObserverList.hpp"

namespace Drevik::Foundation {

using NSNotificationName = std::string;

struct NSNotification {
    NSNotificationName name;
    const void* object = nullptr;  // the sender
};

// Synchronous notifications: observers run on the posting thread, in the order they were added.
class NSNotificationCenter {
public:
    using Observer = std::function<void(const NSNotification&)>;

    static NSNotificationCenter& defaultCenter();

    // An empty name matches every notification; a null object matches every sender.
    ObserverToken addObserverForName(const NSNotificationName& name, const void* object, Observer observer);
    // After this returns the observer is never called again.
    void removeObserver(ObserverToken token);

    void postNotificationName(const NSNotificationName& name, const void* object) const;

private:
    using Filter = std::pair<NSNotificationName, const void*>;
    ObserverList<Filter, Observer> observers_;
};

}  // namespace Drevik::Foundation

#endif
