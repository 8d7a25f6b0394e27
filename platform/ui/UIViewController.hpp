#ifndef DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIVIEWCONTROLLER_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UIPresentationController.hpp"
#include "platform/ui/UIResponder.hpp"

namespace Drevik::UIKit {

class UIClassRegistry;
class UINavigationController;
class UINavigationItem;
class UIPopoverPresentationController;
class UIView;

// The edges of a rectangle: a set of these bits.
using UIRectEdge = std::uint32_t;
inline constexpr UIRectEdge UIRectEdgeNone = 0;
inline constexpr UIRectEdge UIRectEdgeTop = 1 << 0;
inline constexpr UIRectEdge UIRectEdgeLeft = 1 << 1;
inline constexpr UIRectEdge UIRectEdgeBottom = 1 << 2;
inline constexpr UIRectEdge UIRectEdgeRight = 1 << 3;
inline constexpr UIRectEdge UIRectEdgeAll = 0xF;

// A controller of one view and what it shows: the view's loading (once, on first request, from
// an interface file with the controller as its owner or in loadView), its appearance and layout
// callbacks, child controllers and the modal presentation of another controller.
//
// Appearance: viewWillAppear and viewDidAppear run around the view's move into a window,
// viewWillDisappear and viewDidDisappear around its move out, each once per change (a controller
// that is appearing is not told again). Presentation and navigation call them in the platform's
// order: presenting full screen, the presenter's will-disappear, the presented one's will-appear
// and did-appear, the presenter's did-disappear (and the mirror image on dismissal); styles that
// leave the presenter's view in the window (over full screen, over current context, sheets,
// popovers, custom) call only the presented controller's.
//
// Presentation: a presented controller's view is shown over the window of its presenter while it
// is presented (see UIPresentationController); a controller presented while its presenter's view
// is in no window is shown once that view appears. A child controller presents, and is dismissed,
// through its parent.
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

    // Drives the callbacks by hand, as containers do: the will-callback when the controller is not
    // already on its way there (or there), then the did-callback on ending.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Whether the controller's view is shown (it appeared and has not begun to disappear).
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }

    const std::string& title() const { return title_; }
    // A navigation controller shows the new title at once.
    void setTitle(const std::string& title);

    // The presenting controller while it is presented; else the view's superview (the end of the
    // chain while the view is in none).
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
    UIModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { modalTransitionStyle_ = style; }
    // Presents the controller over this one and then calls completion (which may be empty). Refused,
    // without completion, while this controller already presents one, or for none or this one
    // itself, or for a controller that is already presented elsewhere or is a child. When this
    // controller's view is in a window, the presented controller's view is put over everything in
    // it. A child presents through its parent.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               const std::function<void()>& completion);
    // Dismisses the controller this one presents (with whatever that one presents), or, when it
    // presents none, this one from its presenter; then calls completion (which may be empty).
    // A child is dismissed through its parent.
    void dismissViewControllerAnimated(bool animated, const std::function<void()>& completion);
    // The controller this one (or, for a child, its parent) presents, or none.
    std::shared_ptr<UIViewController> presentedViewController() const;
    // The controller that presents this one (or, for a child, its parent), or none.
    std::shared_ptr<UIViewController> presentingViewController() const;
    // What presents this controller in its style: made when first asked for or presented, made
    // anew when the style has changed to or from a popover since, and let go after a dismissal.
    UIPresentationController* presentationController() const;
    // The same while the style is popover; none otherwise.
    UIPopoverPresentationController* popoverPresentationController();

    // ---- Size: what the controller's content would like to be, in points.
    virtual CGSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(CGSize size) { preferredContentSize_ = size; }

    // ---- Containers
    // The nearest navigation controller among this controller and its parents, or none.
    UINavigationController* navigationController() const;
    // What a navigation bar shows for this controller; made on first use.
    UINavigationItem& navigationItem();
    // Stored for the screens that set them: a navigation controller always lays its controllers'
    // views below its visible bar, whatever these say.
    UIRectEdge edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(UIRectEdge edges) { edgesForExtendedLayout_ = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { extendedLayoutIncludesOpaqueBars_ = includes; }

protected:
    // Called on a presented controller once a touch outside its popover has dismissed it; empty
    // here.
    virtual void wasDismissedByTouchOutside() {}

private:
    friend class UIPresentationController;
    friend class UIPopoverPresentationController;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    // Shows the presented controller when this controller's view is in a window and it is not
    // shown yet.
    void showPresentedControllerIfNeeded(bool animated);
    // Takes the presented chain off the window, the top first.
    void dismissPresented(bool animated, bool restoreThisView);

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
    UIModalTransitionStyle modalTransitionStyle_ = UIModalTransitionStyle::CoverVertical;
    std::shared_ptr<UIViewController> presented_;
    Weak<UIViewController> presenting_;
    mutable std::shared_ptr<UIPresentationController> presentationController_;
    CGSize preferredContentSize_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<UINavigationItem> navigationItem_;
    UIRectEdge edgesForExtendedLayout_ = UIRectEdgeAll;
    bool extendedLayoutIncludesOpaqueBars_ = false;
};

}  // namespace Drevik::UIKit

#endif
