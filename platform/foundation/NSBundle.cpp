#include "platform/foundation/NSBundle.hpp"

namespace Drevik::Foundation {

NSBundle& NSBundle::mainBundle() {
    static NSBundle bundle;
    return bundle;
}

PropertyList NSBundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    return info_;
}

PropertyList NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = info_.find(key);
    return found == info_.end() ? PropertyList() : *found;
}

void NSBundle::setInfoDictionary(const PropertyList& dictionary) {
    std::lock_guard lock(mutex_);
    info_ = dictionary.is_object() ? dictionary : PropertyList::object();
}

}  // namespace Drevik::Foundation
