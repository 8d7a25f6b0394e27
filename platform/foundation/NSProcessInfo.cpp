/*
 * Answers with a stored system version that can be replaced at run time; reads and writes of it
 * share a mutex.
 */
#include "platform/foundation/NSProcessInfo.hpp"

#include <tuple>

namespace Drevik::Foundation {

NSProcessInfo& NSProcessInfo::processInfo() {
    static NSProcessInfo info;
    return info;
}

NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
    std::lock_guard lock(mutex_);
    return version_;
}

void NSProcessInfo::setOperatingSystemVersion(NSOperatingSystemVersion version) {
    std::lock_guard lock(mutex_);
    version_ = version;
}

bool NSProcessInfo::isOperatingSystemAtLeastVersion(NSOperatingSystemVersion version) const {
    // One copy is taken, so all three parts compared belong to the same version.
    const auto running = operatingSystemVersion();
    // Tuples compare from the left: 17.0.0 is at least 16.4.0 because 17 > 16 settles it.
    return std::tie(running.majorVersion, running.minorVersion, running.patchVersion) >=
           std::tie(version.majorVersion, version.minorVersion, version.patchVersion);
}

}  // namespace Drevik::Foundation
