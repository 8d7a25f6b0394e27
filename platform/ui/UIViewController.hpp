#ifndef DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP

#include <functional>
#include <memory>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

// A view controller as far as the plug-in shell uses one: the one-time loading of its view, the
// modal presentation of another controller, and the content size it prefers. It draws nothing.
// View controllers live in shared pointers; a presented controller is held by its presenter.
// Main thread only.
class UIViewController : public std::enable_shared_from_this<UIViewController> {
public:
    UIViewController() = default;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;
    virtual ~UIViewController();

    // ---- The view: loaded on the first request, which then calls viewDidLoad once.
    bool isViewLoaded() const { return viewLoaded_; }
    void loadViewIfNeeded();
    virtual void viewDidLoad() {}

    // ---- Presentation
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    // Presents the controller over this one and then calls completion (which may be empty). Refused,
    // without completion, while this controller already presents one, or for none or this one
    // itself, or for a controller that is already presented elsewhere.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               const std::function<void()>& completion);
    // The controller this one presents, or none.
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    // The controller that presents this one, or none.
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }

    // ---- Size: what the controller's content would like to be, in points.
    virtual CGSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(CGSize size) { preferredContentSize_ = size; }

private:
    bool viewLoaded_ = false;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::Automatic;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    CGSize preferredContentSize_;
};

}  // namespace Drevik::UIKit

#endif
