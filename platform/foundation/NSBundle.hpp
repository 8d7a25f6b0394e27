#ifndef DREVIK_PLATFORM_FOUNDATION_NSBUNDLE_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSBUNDLE_HPP

#include <mutex>
#include <string>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

// The running component's information properties ("CFBundleDisplayName",
// "CFBundleShortVersionString", "CFBundleVersion", ...). Nothing is read from disk: whoever packages
// the component (the plug-in, the host program, a test) sets the dictionary.
class NSBundle {
public:
    static NSBundle& mainBundle();

    PropertyList infoDictionary() const;
    // The value, or null when the key is absent.
    PropertyList objectForInfoDictionaryKey(const std::string& key) const;
    // Replaces the dictionary; anything but a dictionary leaves it empty.
    void setInfoDictionary(const PropertyList& dictionary);

private:
    NSBundle() = default;
    mutable std::mutex mutex_;
    PropertyList info_ = PropertyList::object();
};

}  // namespace Drevik::Foundation

#endif
