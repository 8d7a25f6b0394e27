/*
 * Creates the one shared device on first use and builds its version text afresh from NSProcessInfo
 * at each call.
 */
#include "platform/foundation/UIDevice.hpp"

#include "platform/foundation/NSProcessInfo.hpp"

namespace Drevik::Foundation {

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

std::string UIDevice::systemVersion() const {
    const auto version = NSProcessInfo::processInfo().operatingSystemVersion();
    std::string text = std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion);
    // 17.0.0 reads "17.0", while 17.0.2 reads "17.0.2".
    if (version.patchVersion != 0) text += "." + std::to_string(version.patchVersion);
    return text;
}

}  // namespace Drevik::Foundation
