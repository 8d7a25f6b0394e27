#ifndef DREVIK_PLATFORM_UI_UIKITTYPES_HPP
#define DREVIK_PLATFORM_UI_UIKITTYPES_HPP

#include <cstdint>

namespace Drevik::UIKit {

// Points.
using CGFloat = double;

struct CGSize {
    CGFloat width = 0.0;
    CGFloat height = 0.0;
    bool operator==(const CGSize&) const = default;
};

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
