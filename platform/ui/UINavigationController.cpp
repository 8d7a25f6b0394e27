/*
 * Keeps a stack of child controllers and shows the view of the top one together with a navigation
 * bar. Push and pop change the stack first, then call transition() to swap the views and send the
 * appearance calls, and finally refresh the bar from the new top. Before the view is loaded a
 * transition does nothing, and loadView later inserts whichever controller is on top by then. The
 * bar's back button leads back into popViewControllerAnimated.
 */
#include "platform/ui/UINavigationController.hpp"

#include <algorithm>

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

// The navigation controller's view: it lays the bar and the top controller's view out.
class NavigationView : public UIView {
public:
    // The controller is held weakly: it owns this view, and the view may be laid out after the
    // controller is gone.
    explicit NavigationView(UINavigationController& controller) : controller_(&controller) {}
    void layoutSubviews() override {
        if (UINavigationController* controller = controller_.get()) controller->layoutNavigation();
    }

private:
    Weak<UINavigationController> controller_;
};

}  // namespace

UINavigationController::UINavigationController() : navigationBar_(std::make_shared<UINavigationBar>()) {}

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& rootViewController)
    : UINavigationController() {
    pushViewController(rootViewController, false);
}

UINavigationController::~UINavigationController() = default;

void UINavigationController::registerClass(UIClassRegistry& registry) {
    registry.add<UINavigationController>("UINavigationController", "UIViewController");
}

UIViewController* UINavigationController::visibleViewController() const {
    if (const std::shared_ptr<UIViewController> presented = presentedViewController()) return presented.get();
    return topViewController();
}

void UINavigationController::loadView() {
    setView(std::make_shared<NavigationView>(*this));
    view()->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(navigationBar_);
    // Controllers pushed before the view was loaded had no transition, so the top one's view is
    // put in here, below the bar.
    if (UIViewController* top = topViewController())
        view()->insertSubviewBelowSubview(top->view(), navigationBar_.get());
    updateNavigationBar();
}

CGRect UINavigationController::contentFrame() const {
    const std::shared_ptr<UIView>& view = viewIfLoaded();
    // Without a loaded view there are no bounds to divide, so the result is the null rectangle.
    if (!view) return CGRectNull();
    const CGRect bounds = view->bounds();
    if (navigationBarHidden_) return bounds;
    // With a safe area of 20 at the top, the content starts at 20 + 44 = 64; a view 568 high
    // leaves it 504. The height is kept from going below zero in a very short view.
    const CGFloat top = view->safeAreaInsets().top + UINavigationBar::kHeight;
    return CGRectMake(0.0, top, bounds.size.width, std::max(bounds.size.height - top, 0.0));
}

void UINavigationController::layoutNavigation() {
    const std::shared_ptr<UIView>& view = viewIfLoaded();
    if (!view) return;
    navigationBar_->setHidden(navigationBarHidden_);
    navigationBar_->setFrame(
        CGRectMake(0.0, view->safeAreaInsets().top, view->bounds().size.width, UINavigationBar::kHeight));
    if (UIViewController* top = topViewController()) {
        if (const std::shared_ptr<UIView>& topView = top->viewIfLoaded();
            topView && topView->superview() == view.get()) {
            topView->setFrame(contentFrame());
        }
    }
}

void UINavigationController::transition(UIViewController* from, UIViewController* to, bool animated) {
    const std::shared_ptr<UIView>& view = viewIfLoaded();
    if (!view) return;
    // Read once, so that each begin call gets its matching end call even if a callback takes the
    // view out of its window.
    const bool inWindow = view->window() != nullptr;
    if (inWindow) {
        if (from) from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    const std::shared_ptr<UIView> toView = to->view();
    toView->setFrame(contentFrame());
    if (from) {
        if (const std::shared_ptr<UIView>& fromView = from->viewIfLoaded();
            fromView && fromView->superview() == view.get()) {
            // The old view is removed before its did-disappear call, and the new one is inserted
            // before its did-appear call, so both see the finished hierarchy.
            fromView->removeFromSuperview();
        }
        if (inWindow) from->endAppearanceTransition();
    }
    view->insertSubviewBelowSubview(toView, navigationBar_.get());
    if (inWindow) to->endAppearanceTransition();
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) {
    if (!controller || controller.get() == this || controller->parentViewController() ||
        controller->presentingViewController()) {
        return;
    }
    // Holds this controller for the length of the push, since the callbacks run on the way could
    // release the last other reference.
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    UIViewController* const from = topViewController();
    addChildViewController(controller);
    // The stack grows before the transition, so an appearance callback that asks for the top
    // controller already gets the new one.
    stack_.push_back(controller);
    transition(from, controller.get(), animated);
    controller->didMoveToParentViewController(this);
    updateNavigationBar();
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    // The local reference keeps the controller alive after it leaves the stack, as transition()
    // takes raw pointers.
    const std::shared_ptr<UIViewController> popped = stack_.back();
    stack_.pop_back();
    popped->willMoveToParentViewController(nullptr);
    transition(popped.get(), stack_.back().get(), animated);
    popped->removeFromParentViewController();
    updateNavigationBar();
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    // Every popped controller gets the parent calls, but only the former top takes part in the
    // transition; the views of those between were removed when they were covered.
    for (const auto& controller : popped) controller->willMoveToParentViewController(nullptr);
    transition(popped.back().get(), stack_.back().get(), animated);
    for (const auto& controller : popped) controller->removeFromParentViewController();
    updateNavigationBar();
    return popped;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    if (hidden == navigationBarHidden_) return;
    navigationBarHidden_ = hidden;
    navigationBar_->setHidden(hidden);
    if (const std::shared_ptr<UIView>& view = viewIfLoaded()) {
        view->setNeedsLayout();
        // Laid out right away as well as marked, so the content frame is already the new one when
        // this returns.
        layoutNavigation();
    }
}

void UINavigationController::updateNavigationBar() {
    UIViewController* const top = topViewController();
    if (!top) {
        navigationBar_->show("", std::nullopt, nullptr);
        return;
    }
    std::optional<std::string> backTitle;
    if (stack_.size() >= 2) {
        // The back title comes from the controller just below the top. With [A, B, C] on the stack
        // it is B's title, or "Back" if that is empty; a lone root has no back button.
        const std::string below = stack_[stack_.size() - 2]->navigationItem().title();
        backTitle = below.empty() ? "Back" : below;
    }
    // The bar keeps this handler and can outlive the controller, so the handler holds it weakly
    // and does nothing once it is gone.
    const Weak<UINavigationController> self(this);
    navigationBar_->show(top->navigationItem().title(), backTitle, [self] {
        if (UINavigationController* navigation = self.get()) navigation->popViewControllerAnimated(true);
    });
}

}  // namespace Drevik::UIKit
