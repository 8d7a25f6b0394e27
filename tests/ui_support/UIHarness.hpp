#ifndef DREVIK_TESTS_UI_SUPPORT_UIHARNESS_HPP
#define DREVIK_TESTS_UI_SUPPORT_UIHARNESS_HPP

#include <memory>
#include <string>

#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Test {

// A headless window and a hand to touch it: fingers by number (several at once), taps with tap
// counts, long presses and drags in the main run loop's time, and pictures of the window or of any
// view at any scale. Painter calls are recorded by the painter's test support
// (ScopedRecordingLook), installed beside the harness.
//
//   UIHarness harness({320, 200});
//   harness.show(button);
//   harness.tap(harness.centerOf(*button));
//   EXPECT_TRUE(colorAtIs(*harness.picture(2), {10, 10}, UIColor::redColor()));
//
// Every finger step, like advance, runs what the run loop has due at that moment, so blocks that
// actions post run before the next step. The window is the key window while the harness lives.
class UIHarness {
public:
    explicit UIHarness(UIKit::CGSize size);
    UIHarness(const UIHarness&) = delete;
    UIHarness& operator=(const UIHarness&) = delete;
    ~UIHarness();

    UIKit::UIWindow& window() const { return *window_; }
    // Adds the view to the window, above what is there.
    void show(const std::shared_ptr<UIKit::UIView>& view);
    void setRootViewController(const std::shared_ptr<UIKit::UIViewController>& controller);

    // ---- Fingers (window coordinates)
    void down(UIKit::CGPoint point, int finger = 0);
    void move(UIKit::CGPoint point, int finger = 0);
    void up(int finger = 0);
    void cancel(int finger = 0);
    // `count` taps at the point, 0.1 s apart, so the last has tap count `count`.
    void tap(UIKit::CGPoint point, int count = 1);
    // Down at `from`, moved in even steps to `to` over the time, and up.
    void drag(UIKit::CGPoint from, UIKit::CGPoint to, double seconds = 0.25, int steps = 10);
    // Moves a finger that is down from where it is to the point in even steps over the time (a pan
    // in parts, with pauses or other fingers between them).
    void slide(UIKit::CGPoint to, double seconds = 0.25, int steps = 10, int finger = 0);
    // A quick flick from `from` to `to`: well within the half second a swipe has.
    void swipe(UIKit::CGPoint from, UIKit::CGPoint to, double seconds = 0.1);
    // Down at the point, held for the time (past the platform's half second by default), and up.
    void longPress(UIKit::CGPoint point, double seconds = 0.6);
    // Moves the main run loop's clock on, running its timers and delayed blocks as they fall due.
    void advance(double seconds);

    // ---- Typing into the first responder: "\n" presses Return, "\b" deletes backward. False when
    // some of it found no first responder that takes typing.
    bool type(const std::string& text);

    // The view's centre in window coordinates.
    UIKit::CGPoint centerOf(const UIKit::UIView& view) const;

    // ---- Pictures
    // The whole window, laid out and drawn at the scale.
    std::shared_ptr<UIKit::UIImage> picture(UIKit::CGFloat scale = 1.0);
    // The view and its subviews alone, at its bounds size.
    static std::shared_ptr<UIKit::UIImage> pictureOf(UIKit::UIView& view, UIKit::CGFloat scale = 1.0);

private:
    std::shared_ptr<UIKit::UIWindow> window_;
};

}  // namespace Drevik::Test

#endif
