#ifndef DREVIK_PLATFORM_UI_UINAVIGATIONCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UINAVIGATIONCONTROLLER_HPP

#include <memory>
#include <vector>

#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UINavigationItem.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

// A stack of controllers, the top one shown below a 44-point navigation bar (UINavigationBar)
// that shows its title and a back button to the one below. The stack's controllers are its
// children and owned by it; their views are laid below the bar when it shows (under the window's
// safe area), over the whole view when it is hidden.
//
// Appearance: a push calls the top controller's will-disappear, the new one's will-appear, the
// old one's did-disappear and the new one's did-appear (a pop the mirror image), while the
// navigation controller's view is in a window; animations complete at once. Main thread only.
class UINavigationController : public UIViewController {
public:
    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& rootViewController);
    ~UINavigationController() override;

    static void registerClass(UIClassRegistry& registry);

    // Bottom to top.
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    UIViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    // What the navigation controller (or a controller of its stack) presents, else the top one.
    UIViewController* visibleViewController() const;

    // Refused for none, for a controller in the stack already, and for one that is a child or
    // presented elsewhere.
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped controller; none (and nothing happens) when the root is the top.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom to top; only the top one is told it disappears.
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);

    UINavigationBar& navigationBar() const { return *navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);
    // Shows the top controller's title, back button and items in the bar now.
    void updateNavigationBar();

    void loadView() override;
    // Where the top controller's view goes in this controller's view.
    CGRect contentFrame() const;
    // Lays the bar and the top controller's view out.
    void layoutNavigation();

private:
    void transition(UIViewController* from, UIViewController* to, bool animated);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> navigationBar_;
    bool navigationBarHidden_ = false;
};

}  // namespace Drevik::UIKit

#endif
