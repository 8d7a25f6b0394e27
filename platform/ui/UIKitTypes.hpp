#ifndef DREVIK_PLATFORM_UI_UIKITTYPES_HPP
#define DREVIK_PLATFORM_UI_UIKITTYPES_HPP

#include <cstdint>

#include "platform/ui/CGGeometry.hpp"

namespace Drevik::UIKit {

// How a presented view controller covers its presenter.
enum class UIModalPresentationStyle : std::int64_t {
    FullScreen = 0,
    PageSheet = 1,
    FormSheet = 2,
    CurrentContext = 3,
    Custom = 4,
    OverFullScreen = 5,
    OverCurrentContext = 6,
    Popover = 7,
    Automatic = -2,
};

}  // namespace Drevik::UIKit

#endif
