#ifndef DREVIK_PLATFORM_UI_UITOUCH_HPP
#define DREVIK_PLATFORM_UI_UITOUCH_HPP

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIView;
class UIWindow;

// One finger on a window, from its first contact until it is lifted or cancelled. Its view is the
// view hit by its first point, which it keeps (and keeps alive) until it ends; locations are kept
// in window coordinates and converted on request. The window makes and updates touches; they are
// compared by identity. Main thread only.
class UITouch : public NSObject {
public:
    UITouch() = default;

    UITouchPhase phase() const { return phase_; }
    // 1 for a single tap, 2 for the second tap of a double tap, and so on; fixed when it began.
    NSUInteger tapCount() const { return tapCount_; }
    // The run loop's time of the touch's latest change.
    NSTimeInterval timestamp() const { return timestamp_; }
    UIView* view() const { return view_.get(); }
    UIWindow* window() const { return window_.get(); }
    // Where the finger is (was, before its latest change) in the view's coordinates; in window
    // coordinates for none.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;

private:
    friend class UIWindow;

    UITouchPhase phase_ = UITouchPhase::Began;
    NSUInteger tapCount_ = 1;
    NSTimeInterval timestamp_ = 0.0;
    std::shared_ptr<UIView> view_;
    Weak<UIWindow> window_;
    CGPoint location_;  // window coordinates
    CGPoint previousLocation_;
    CGPoint firstLocation_;
    bool deliveredToView_ = true;  // false once the view may no longer be sent this touch
};

// A set of touches, in the order the fingers came down. Touch methods receive one.
class UITouchSet {
public:
    using Storage = std::vector<std::shared_ptr<UITouch>>;

    UITouchSet() = default;
    UITouchSet(std::initializer_list<std::shared_ptr<UITouch>> touches);

    // The first touch, or none for an empty set.
    UITouch* anyObject() const { return touches_.empty() ? nullptr : touches_.front().get(); }
    std::size_t count() const { return touches_.size(); }
    bool empty() const { return touches_.empty(); }
    bool containsObject(const UITouch* touch) const;
    // Adds the touch unless it is already in the set.
    void addObject(const std::shared_ptr<UITouch>& touch);
    void removeObject(const UITouch* touch);

    Storage::const_iterator begin() const { return touches_.begin(); }
    Storage::const_iterator end() const { return touches_.end(); }

private:
    Storage touches_;
};

}  // namespace Drevik::UIKit

#endif
