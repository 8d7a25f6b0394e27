#ifndef DREVIK_PLATFORM_UI_NSINDEXPATH_HPP
#define DREVIK_PLATFORM_UI_NSINDEXPATH_HPP

#include <compare>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

// Where a row of a table or an item of a collection is: its section and its place in it. A value,
// ordered by section and then by row.
struct NSIndexPath {
    NSInteger section = 0;
    NSInteger row = 0;

    static NSIndexPath indexPathForRow(NSInteger row, NSInteger section) { return {section, row}; }
    static NSIndexPath indexPathForItem(NSInteger item, NSInteger section) { return {section, item}; }
    // A collection's name for the row.
    NSInteger item() const { return row; }

    auto operator<=>(const NSIndexPath&) const = default;
};

}  // namespace Drevik::UIKit

#endif
