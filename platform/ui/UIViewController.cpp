#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

UIViewController::~UIViewController() = default;

void UIViewController::loadViewIfNeeded() {
    if (viewLoaded_) return;
    viewLoaded_ = true;
    viewDidLoad();
}

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool /*animated*/,
                                             const std::function<void()>& completion) {
    if (!controller || controller.get() == this || presented_ || !controller->presenting_.expired()) return;
    presented_ = controller;
    controller->presenting_ = weak_from_this();
    if (completion) completion();
}

}  // namespace Drevik::UIKit
