#ifndef DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UIResponder.hpp"

namespace Drevik::UIKit {

class UIClassRegistry;
class UIView;

// A controller of one view and what it shows: the view's loading (once, on first request, from
// an interface file with the controller as its owner or in loadView), its appearance and layout
// callbacks, child controllers and the modal presentation of another controller.
//
// Appearance: viewWillAppear and viewDidAppear run around the view's move into a window,
// viewWillDisappear and viewDidDisappear around its move out. A presented controller's view covers
// the window of its presenter while it is presented.
//
// Ownership: controllers live in shared pointers; a presenter holds its presented controller and a
// parent its children; the view is held by its controller. Main thread only.
class UIViewController : public UIResponder {
public:
    UIViewController();
    // The view comes from the interface file of that name, looked up in the bundle (the default
    // interface bundle for none) when the view is first asked for.
    UIViewController(std::string nibName, std::shared_ptr<const Foundation::NSBundle> nibBundle);
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;
    ~UIViewController() override;

    static void registerClass(UIClassRegistry& registry);

    // ---- The view
    const std::string& nibName() const { return nibName_; }
    // The view, loaded first when it is not yet.
    std::shared_ptr<UIView> view();
    const std::shared_ptr<UIView>& viewIfLoaded() const { return view_; }
    void setView(const std::shared_ptr<UIView>& view);
    bool isViewLoaded() const { return view_ != nullptr; }
    // Loads the view (loadView, then viewDidLoad once) unless it is loaded.
    void loadViewIfNeeded();
    // Makes the view: from the interface file when the controller has one, else a plain view.
    // An interface file that fails to load (or connects no view) is reported on the standard
    // error stream and kept in nibLoadError, and the controller gets a plain view.
    virtual void loadView();
    virtual void viewDidLoad() {}
    const std::optional<NibError>& nibLoadError() const { return nibLoadError_; }

    // ---- Appearance and layout callbacks; empty here.
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void viewWillLayoutSubviews();
    virtual void viewDidLayoutSubviews();

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // The view's superview (the end of the chain while the view is in none).
    UIResponder* nextResponder() const override;

    // ---- Children. As on the platform, adding calls willMoveToParentViewController and removing
    // calls didMoveToParentViewController(none); the caller places the child's view and calls the
    // other one.
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    UIViewController* parentViewController() const { return parent_.get(); }
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController* parent);
    virtual void didMoveToParentViewController(UIViewController* parent);

    // ---- Presentation
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    // Presents the controller over this one and then calls completion (which may be empty). Refused,
    // without completion, while this controller already presents one, or for none or this one
    // itself, or for a controller that is already presented elsewhere. When this controller's view
    // is in a window, the presented controller's view is put over everything in it.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               const std::function<void()>& completion);
    // Dismisses the controller this one presents (with whatever that one presents), or, when it
    // presents none, this one from its presenter; then calls completion (which may be empty).
    void dismissViewControllerAnimated(bool animated, const std::function<void()>& completion);
    // The controller this one presents, or none.
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    // The controller that presents this one, or none.
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }

    // ---- Size: what the controller's content would like to be, in points.
    virtual CGSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(CGSize size) { preferredContentSize_ = size; }

private:
    std::string nibName_;
    std::shared_ptr<const Foundation::NSBundle> nibBundle_;
    std::shared_ptr<UIView> view_;
    std::vector<std::shared_ptr<NSObject>> nibObjects_;  // the file's top-level objects
    std::optional<NibError> nibLoadError_;
    bool loadingView_ = false;
    std::string title_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    Weak<UIViewController> parent_;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::Automatic;
    std::shared_ptr<UIViewController> presented_;
    Weak<UIViewController> presenting_;
    CGSize preferredContentSize_;
};

}  // namespace Drevik::UIKit

#endif
