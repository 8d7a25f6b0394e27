#ifndef DREVIK_PLATFORM_UI_UINAVIGATIONITEM_HPP
#define DREVIK_PLATFORM_UI_UINAVIGATIONITEM_HPP

#include <optional>
#include <string>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIViewController;

// What a navigation bar shows while its controller is on top (or just below it): the title (none
// means the controller's own title). A change shows at once. Main thread only.
class UINavigationItem : public NSObject {
public:
    explicit UINavigationItem(UIViewController& owner);

    // The title shown: the item's own, else its controller's.
    std::string title() const;
    void setTitle(const std::optional<std::string>& title);

private:
    void changed() const;

    Weak<UIViewController> owner_;
    std::optional<std::string> title_;
};

}  // namespace Drevik::UIKit

#endif
