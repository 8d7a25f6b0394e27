#ifndef DREVIK_PLATFORM_FOUNDATION_UIDEVICE_HPP
#define DREVIK_PLATFORM_FOUNDATION_UIDEVICE_HPP

#include <atomic>
#include <string>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

enum class UIUserInterfaceIdiom : NSInteger { Unspecified = -1, Phone = 0, Pad = 1, Mac = 5 };

// The device's user-interface idiom (pad by default; tests set phone or pad) and its system
// version, which is NSProcessInfo's.
class UIDevice {
public:
    static UIDevice& currentDevice();

    UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_.load(std::memory_order_relaxed); }
    void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { idiom_.store(idiom, std::memory_order_relaxed); }

    // "major.minor", with ".patch" when the patch is not 0.
    std::string systemVersion() const;

private:
    UIDevice() = default;
    std::atomic<UIUserInterfaceIdiom> idiom_{UIUserInterfaceIdiom::Pad};
};

}  // namespace Drevik::Foundation

#endif
