#ifndef DREVIK_PLATFORM_FOUNDATION_NSPROCESSINFO_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSPROCESSINFO_HPP

#include <atomic>
#include <mutex>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

struct NSOperatingSystemVersion {
    NSInteger majorVersion = 0;
    NSInteger minorVersion = 0;
    NSInteger patchVersion = 0;
};

// What the process runs on. On Linux the answers describe a desktop: a pad-class app running on a
// desktop system ("on a Mac"), system version 17.0.0. Tests and the host program may change them.
class NSProcessInfo {
public:
    static NSProcessInfo& processInfo();

    bool isiOSAppOnMac() const { return appOnDesktop_.load(std::memory_order_relaxed); }
    void setiOSAppOnMac(bool onDesktop) { appOnDesktop_.store(onDesktop, std::memory_order_relaxed); }

    NSOperatingSystemVersion operatingSystemVersion() const;
    void setOperatingSystemVersion(NSOperatingSystemVersion version);
    bool isOperatingSystemAtLeastVersion(NSOperatingSystemVersion version) const;

private:
    NSProcessInfo() = default;
    std::atomic<bool> appOnDesktop_{true};
    mutable std::mutex mutex_;
    NSOperatingSystemVersion version_{17, 0, 0};
};

}  // namespace Drevik::Foundation

#endif
