/*
 * Supplies the title a navigation bar shows, falling back to the owning controller's title and to
 * an empty string once that controller is gone. Setting a title makes the enclosing navigation
 * controller, if there is one, refresh its bar at once.
 */
#include "platform/ui/UINavigationItem.hpp"

#include "platform/ui/UINavigationController.hpp"

namespace Drevik::UIKit {

UINavigationItem::UINavigationItem(UIViewController& owner) : owner_(&owner) {}

std::string UINavigationItem::title() const {
    if (title_) return *title_;
    const UIViewController* const owner = owner_.get();
    return owner ? owner->title() : std::string();
}

void UINavigationItem::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    changed();
}

void UINavigationItem::changed() const {
    const UIViewController* const owner = owner_.get();
    if (UINavigationController* navigation = owner ? owner->navigationController() : nullptr) {
        navigation->updateNavigationBar();
    }
}

}  // namespace Drevik::UIKit
