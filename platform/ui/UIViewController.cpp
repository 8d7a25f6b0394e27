/*
 * Loads a controller's view on demand, steps its appearance through four states and keeps the
 * links between parents and children and between presenters and the presented. Owning pointers run
 * downward (children_, presented_) and weak ones upward (parent_, presenting_), so a controller
 * does not keep the one above it alive. Recording a presentation is separate from showing it:
 * showPresentedControllerIfNeeded runs when a controller is presented and again when the
 * presenter's appearance ends.
 */
#include "platform/ui/UIViewController.hpp"

#include <iostream>

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

UIViewController::UIViewController() = default;

UIViewController::UIViewController(std::string nibName, std::shared_ptr<const Foundation::NSBundle> nibBundle)
    : nibName_(std::move(nibName)), nibBundle_(std::move(nibBundle)) {}

UIViewController::~UIViewController() {
    // The view may outlive its controller through other owners. Its link is cleared only if it
    // still names this controller, since another may have taken the view.
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
}

void UIViewController::registerClass(UIClassRegistry& registry) {
    registry.add<UIViewController>("UIViewController", "UIResponder")
        .outlet("view", &UIViewController::setView)
        .property("title", &UIViewController::setTitle);
}

// ---- The view

std::shared_ptr<UIView> UIViewController::view() {
    loadViewIfNeeded();
    return view_;
}

// Null is accepted and unloads the view: the next view() call runs loadView and viewDidLoad again.
void UIViewController::setView(const std::shared_ptr<UIView>& view) {
    if (view_ == view) return;
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
    view_ = view;
    if (view_) view_->viewController_ = this;
}

void UIViewController::loadViewIfNeeded() {
    // loadingView_ stops recursion: a loadView override that asks for view() before setting one
    // gets null instead of starting another load.
    if (view_ || loadingView_) return;
    loadingView_ = true;
    loadView();
    if (!view_) setView(std::make_shared<UIView>());
    loadingView_ = false;
    viewDidLoad();
}

void UIViewController::loadView() {
    if (nibName_.empty()) {
        setView(std::make_shared<UIView>());
        return;
    }
    const std::shared_ptr<UINib> nib = UINib::nibWithNibName(nibName_, nibBundle_);
    NibError error;
    std::vector<std::shared_ptr<NSObject>> objects = nib->instantiateWithOwner(this, &error);
    // Loading can succeed and still leave view_ null when no outlet called setView, so that case
    // is made an error too.
    if (error.message.empty() && !view_) error = {nib->path(), 0, "the file connects no view to its owner"};
    if (!error.message.empty()) {
        std::cerr << error.description() << '\n';
        nibLoadError_ = error;
        return;
    }
    // Keeps top-level objects that nothing else owns from being destroyed when this method
    // returns.
    nibObjects_ = std::move(objects);
}

// ---- Appearance and layout

void UIViewController::viewWillAppear(bool /*animated*/) {}
void UIViewController::viewDidAppear(bool /*animated*/) {}
void UIViewController::viewWillDisappear(bool /*animated*/) {}
void UIViewController::viewDidDisappear(bool /*animated*/) {}
void UIViewController::viewWillLayoutSubviews() {}
void UIViewController::viewDidLayoutSubviews() {}

// The state changes before the callback, so an override that repeats the same call returns at
// once. A reversal skips the unfinished half: begin(true), begin(false), end gives viewWillAppear,
// viewWillDisappear, viewDidDisappear and no viewDidAppear.
void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    if (isAppearing) {
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
}

void UIViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
        // A controller presented while this view had no window has waited in presented_; it goes
        // up now, without animation.
        showPresentedControllerIfNeeded(false);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    }
}

void UIViewController::setTitle(const std::string& title) {
    title_ = title;
    if (UINavigationController* navigation = navigationController()) navigation->updateNavigationBar();
}

UIResponder* UIViewController::nextResponder() const {
    if (UIViewController* presenter = presenting_.get()) return presenter;
    return view_ ? view_->superview() : nullptr;
}

// ---- Children

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
    UIViewController* const parent = parent_.get();
    if (!parent) return;
    // The parent's list may hold the last owning pointer; without this copy the erase could
    // destroy the controller while the method still uses it.
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

void UIViewController::willMoveToParentViewController(UIViewController* /*parent*/) {}
void UIViewController::didMoveToParentViewController(UIViewController* /*parent*/) {}

// ---- Presentation

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                                             const std::function<void()>& completion) {
    if (UIViewController* parent = parent_.get()) {
        parent->presentViewController(controller, animated, completion);
        return;
    }
    if (!controller || controller.get() == this || presented_ || controller->presenting_ || controller->parent_) return;
    // Callbacks run while showing, or the completion, may release the last outside owner of this
    // controller.
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    presented_ = controller;
    controller->presenting_ = this;
    controller->presentationController();
    showPresentedControllerIfNeeded(animated);
    if (completion) completion();
}

void UIViewController::showPresentedControllerIfNeeded(bool animated) {
    if (!presented_ || !view_) return;
    UIWindow* const window = view_->window();
    if (!window) return;
    const std::shared_ptr<UIViewController> presented = presented_;
    UIPresentationController* const presentation = presented->presentationController();
    if (!presentation->isShown()) presentation->show(*window, animated);
}

void UIViewController::dismissViewControllerAnimated(bool animated, const std::function<void()>& completion) {
    // If A presents B and B has a child C, a call on C goes to B and then to A, whose presented_
    // is B, and the dismissal happens there. With neither presenter nor parent, nothing happens
    // and completion is not called.
    if (!presented_) {
        if (UIViewController* presenter = presenting_.get()) {
            presenter->dismissViewControllerAnimated(animated, completion);
        } else if (UIViewController* parent = parent_.get()) {
            parent->dismissViewControllerAnimated(animated, completion);
        }
        return;
    }
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    dismissPresented(animated, true);
    if (completion) completion();
}

void UIViewController::dismissPresented(bool animated, bool restoreThisView) {
    // Emptied before any hiding, so code run by hide already finds this controller free to present
    // again.
    const std::shared_ptr<UIViewController> dismissed = std::move(presented_);
    presented_ = nullptr;
    // With A presenting B and B presenting C, C is hidden first with restoreThisView false,
    // because B is leaving too; B is then hidden with the value A was given.
    if (dismissed->presented_) dismissed->dismissPresented(animated, false);
    if (const std::shared_ptr<UIPresentationController> presentation = dismissed->presentationController_) {
        presentation->hide(animated, restoreThisView);
    }
    // The link to the presenter stays until hide has returned, so callbacks can still look it up.
    dismissed->presenting_ = nullptr;
    dismissed->presentationController_ = nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    if (presented_) return presented_;
    if (UIViewController* parent = parent_.get()) return parent->presentedViewController();
    return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    if (std::shared_ptr<UIViewController> presenter = presenting_.lock()) return presenter;
    if (UIViewController* parent = parent_.get()) return parent->presentingViewController();
    return nullptr;
}

UIPresentationController* UIViewController::presentationController() const {
    const bool popover = modalPresentationStyle_ == UIModalPresentationStyle::Popover;
    const bool madeForPopover =
        dynamic_cast<UIPopoverPresentationController*>(presentationController_.get()) != nullptr;
    // Remade only when its kind no longer fits and it is not on show. Switching between two styles
    // that are not popovers keeps the same object; switching while shown keeps the old kind until
    // the dismissal lets it go.
    if (!presentationController_ || (madeForPopover != popover && !presentationController_->isShown())) {
        UIViewController& self = const_cast<UIViewController&>(*this);
        presentationController_ = popover ? std::make_shared<UIPopoverPresentationController>(self)
                                          : std::make_shared<UIPresentationController>(self);
    }
    return presentationController_.get();
}

UIPopoverPresentationController* UIViewController::popoverPresentationController() {
    // The style is tested first so that asking does not create a presentation controller for other
    // styles.
    if (modalPresentationStyle_ != UIModalPresentationStyle::Popover) return nullptr;
    return dynamic_cast<UIPopoverPresentationController*>(presentationController());
}

// ---- Containers

UINavigationController* UIViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller asked about itself answers with
    // an outer one or none.
    for (UIViewController* ancestor = parent_.get(); ancestor; ancestor = ancestor->parent_.get()) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(ancestor)) return navigation;
    }
    return nullptr;
}

UINavigationItem& UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<UINavigationItem>(*this);
    return *navigationItem_;
}

}  // namespace Drevik::UIKit
