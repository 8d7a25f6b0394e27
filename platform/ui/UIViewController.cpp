#include "platform/ui/UIViewController.hpp"

#include <iostream>

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

UIViewController::UIViewController() = default;

UIViewController::UIViewController(std::string nibName, std::shared_ptr<const Foundation::NSBundle> nibBundle)
    : nibName_(std::move(nibName)), nibBundle_(std::move(nibBundle)) {}

UIViewController::~UIViewController() {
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

void UIViewController::setView(const std::shared_ptr<UIView>& view) {
    if (view_ == view) return;
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
    view_ = view;
    if (view_) view_->viewController_ = this;
}

void UIViewController::loadViewIfNeeded() {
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
    if (error.message.empty() && !view_) error = {nib->path(), 0, "the file connects no view to its owner"};
    if (!error.message.empty()) {
        std::cerr << error.description() << '\n';
        nibLoadError_ = error;
        return;
    }
    nibObjects_ = std::move(objects);
}

// ---- Appearance and layout

void UIViewController::viewWillAppear(bool /*animated*/) {}
void UIViewController::viewDidAppear(bool /*animated*/) {}
void UIViewController::viewWillDisappear(bool /*animated*/) {}
void UIViewController::viewDidDisappear(bool /*animated*/) {}
void UIViewController::viewWillLayoutSubviews() {}
void UIViewController::viewDidLayoutSubviews() {}

UIResponder* UIViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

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
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

void UIViewController::willMoveToParentViewController(UIViewController* /*parent*/) {}
void UIViewController::didMoveToParentViewController(UIViewController* /*parent*/) {}

// ---- Presentation

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool /*animated*/,
                                             const std::function<void()>& completion) {
    if (!controller || controller.get() == this || presented_ || controller->presenting_) return;
    presented_ = controller;
    controller->presenting_ = this;
    if (UIWindow* window = view_ ? view_->window() : nullptr) {
        const std::shared_ptr<UIView> view = controller->view();
        view->setFrame(window->bounds());
        window->addSubview(view);
    }
    if (completion) completion();
}

void UIViewController::dismissViewControllerAnimated(bool animated, const std::function<void()>& completion) {
    if (!presented_) {
        if (UIViewController* presenter = presenting_.get())
            presenter->dismissViewControllerAnimated(animated, completion);
        return;
    }
    const std::shared_ptr<UIViewController> dismissed = std::move(presented_);
    presented_ = nullptr;
    if (dismissed->presented_) dismissed->dismissViewControllerAnimated(animated, nullptr);
    dismissed->presenting_ = nullptr;
    if (const std::shared_ptr<UIView>& view = dismissed->viewIfLoaded(); view && view->window()) {
        view->removeFromSuperview();
    }
    if (completion) completion();
}

}  // namespace Drevik::UIKit
