/*
 * Works whole screens in the harness's window: finds the presented controllers and acts on alerts,
 * table rows and collection items through simulated touches. The actions share one order: lay the
 * window out, look the target up, scroll it into view where it may be hidden, and only then work
 * out the point to touch. Looking up before layout, or computing the point before scrolling, could
 * use stale positions. A target that cannot be found gives false instead of a failed assertion, so
 * the test has to check the result.
 */
#include "tests/ui_support/ScreenHarness.hpp"

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITextField.hpp"

namespace Drevik::Test {

// The log is held by reference, so it must outlive the controller, which may still write to it
// while the harness takes its window down.
LoggingScreen::LoggingScreen(std::string name, std::vector<std::string>& log, std::optional<UIKit::UIColor> color)
    : name_(std::move(name)), log_(log), color_(color) {}

void LoggingScreen::loadView() {
    auto view = std::make_shared<UIKit::UIView>(UIKit::CGRectMake(0, 0, 100, 100));
    view->setBackgroundColor(color_);
    setView(view);
}

void LoggingScreen::viewWillAppear(bool /*animated*/) { log_.push_back(name_ + " willAppear"); }
void LoggingScreen::viewDidAppear(bool /*animated*/) { log_.push_back(name_ + " didAppear"); }
void LoggingScreen::viewWillDisappear(bool /*animated*/) { log_.push_back(name_ + " willDisappear"); }
void LoggingScreen::viewDidDisappear(bool /*animated*/) { log_.push_back(name_ + " didDisappear"); }

std::vector<PresentedController> presentedControllers(const UIHarness& harness) {
    std::vector<PresentedController> shown;
    const std::shared_ptr<UIKit::UIViewController>& root = harness.window().rootViewController();
    // Follows the chain upwards from the root, which is not listed itself; without a root, or with
    // nothing presented, the list stays empty.
    for (std::shared_ptr<UIKit::UIViewController> controller = root ? root->presentedViewController() : nullptr;
         controller; controller = controller->presentedViewController()) {
        UIKit::UIPresentationController* const presentation = controller->presentationController();
        PresentedController entry;
        entry.controller = controller.get();
        entry.style = presentation->shownPresentationStyle();
        // Asks only for a view that is already loaded, so that looking does not load one;
        // otherwise the entry keeps its default frame.
        if (const std::shared_ptr<UIKit::UIView>& view = controller->viewIfLoaded()) {
            // A null target view means window coordinates.
            entry.frame = view->convertRectToView(view->bounds(), nullptr);
        }
        if (auto* popover = dynamic_cast<UIKit::UIPopoverPresentationController*>(presentation)) {
            // A popover presentation can be shown in another style, so the style actually shown
            // decides, not the presentation's class.
            entry.isPopover = entry.style == UIKit::UIModalPresentationStyle::Popover;
            entry.arrowDirection = popover->arrowDirection();
        }
        shown.push_back(entry);
    }
    return shown;
}

UIKit::UIViewController* topPresentedController(const UIHarness& harness) {
    const std::vector<PresentedController> shown = presentedControllers(harness);
    return shown.empty() ? nullptr : shown.back().controller;
}

namespace {

// Scrolls every scroll view around the view so that it shows, then lays the window out.
void scrollIntoView(UIHarness& harness, UIKit::UIView& view) {
    // Climbs from the view to the window, inner scroll views before outer ones. A frame is in its
    // superview's coordinates, so each scroll view is given the frame of its own direct child on
    // that path.
    for (UIKit::UIView* inner = &view; inner->superview(); inner = inner->superview()) {
        if (auto* scroll = dynamic_cast<UIKit::UIScrollView*>(inner->superview())) {
            scroll->scrollRectToVisible(inner->frame(), false);
        }
    }
    harness.window().layoutWindowIfNeeded();
}

}  // namespace

UIKit::UIAlertController* topAlert(const UIHarness& harness) {
    // The cast of a null pointer is null, so this covers both nothing presented and a top
    // controller that is no alert.
    return dynamic_cast<UIKit::UIAlertController*>(topPresentedController(harness));
}

bool pressAlertButton(UIHarness& harness, const std::string& title) {
    harness.window().layoutWindowIfNeeded();
    UIKit::UIAlertController* const alert = topAlert(harness);
    if (!alert) return false;
    const auto& actions = alert->actions();
    for (std::size_t index = 0; index < actions.size(); ++index) {
        // The first action with the title decides the result, even when it has no button to press;
        // later ones of the same title are not tried.
        if (actions[index]->title() == title) return pressAlertAction(harness, index);
    }
    return false;
}

bool pressAlertAction(UIHarness& harness, std::size_t index) {
    harness.window().layoutWindowIfNeeded();
    UIKit::UIAlertController* const alert = topAlert(harness);
    if (!alert || index >= alert->actions().size()) return false;
    UIKit::UIButton* const button = alert->buttonForAction(*alert->actions()[index]);
    if (!button) return false;
    scrollIntoView(harness, *button);
    // The centre is taken after the scrolling, which may have moved the button.
    harness.tap(harness.centerOf(*button));
    return true;
}

bool typeIntoAlertTextField(UIHarness& harness, std::size_t index, const std::string& text) {
    harness.window().layoutWindowIfNeeded();
    UIKit::UIAlertController* const alert = topAlert(harness);
    if (!alert || index >= alert->textFields().size()) return false;
    // The tap is what gives the field the focus; type() sends its text to whatever is first
    // responder.
    harness.tap(harness.centerOf(*alert->textFields()[index]));
    return harness.type(text);
}

namespace {

// The middle of the rectangle of the view's content, in window coordinates.
UIKit::CGPoint middleInWindow(const UIKit::UIView& view, const UIKit::CGRect& rect) {
    return view.convertPointToView({UIKit::CGRectGetMidX(rect), UIKit::CGRectGetMidY(rect)}, nullptr);
}

}  // namespace

bool tapRow(UIHarness& harness, UIKit::UITableView& table, const UIKit::NSIndexPath& row) {
    harness.window().layoutWindowIfNeeded();
    if (!table.isValidIndexPath(row)) return false;
    table.scrollToRowAtIndexPath(row, UIKit::UITableViewScrollPosition::None, false);
    // Lays out again after the scroll, so that the row's position in the window is current when
    // the tap point is computed.
    harness.window().layoutWindowIfNeeded();
    harness.tap(middleInWindow(table, table.rectForRowAtIndexPath(row)));
    return true;
}

bool swipeDeleteRow(UIHarness& harness, UIKit::UITableView& table, const UIKit::NSIndexPath& row) {
    harness.window().layoutWindowIfNeeded();
    if (!table.isValidIndexPath(row)) return false;
    table.scrollToRowAtIndexPath(row, UIKit::UITableViewScrollPosition::None, false);
    harness.window().layoutWindowIfNeeded();
    const UIKit::CGRect rect = table.rectForRowAtIndexPath(row);
    // Starts 20 points inside the row's right edge and moves 120 to the left: in a row spanning 0
    // to 320 the finger goes from 300 to 180.
    const UIKit::CGPoint start =
        table.convertPointToView({UIKit::CGRectGetMaxX(rect) - 20.0, UIKit::CGRectGetMidY(rect)}, nullptr);
    harness.swipe(start, {start.x - 120.0, start.y});
    UIKit::UIButton* const button = table.deleteConfirmationButton();
    // The button must belong to this very row; a confirmation open on another row is not pressed.
    if (!button || table.indexPathOfDeleteConfirmation() != row) return false;
    harness.tap(harness.centerOf(*button));
    return true;
}

bool tapItem(UIHarness& harness, UIKit::UICollectionView& collection, const UIKit::NSIndexPath& item) {
    harness.window().layoutWindowIfNeeded();
    if (!collection.isValidIndexPath(item)) return false;
    collection.scrollToItemAtIndexPath(item, UIKit::UICollectionViewScrollPositionNone, false);
    harness.window().layoutWindowIfNeeded();
    // The item's frame is in the collection's content coordinates, so it is converted to the
    // window's before the tap.
    harness.tap(middleInWindow(collection, collection.frameForItemAtIndexPath(item)));
    return true;
}

}  // namespace Drevik::Test
