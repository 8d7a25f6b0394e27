#ifndef DREVIK_CONTROLS_DREVIK_ARRAYGRAPHVIEW_HPP
#define DREVIK_CONTROLS_DREVIK_ARRAYGRAPHVIEW_HPP

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/LongTapObserver.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

class Drevik_ArrayGraphView;

// Told of every change a finger makes on an array graph: with relative false the element's new
// value, with relative true an amount to add to it.
class Drevik_ArrayGraphView_Observer {
public:
    virtual ~Drevik_ArrayGraphView_Observer() = default;
    // didChangeArrayGraphView:index:value:relative:
    virtual void didChangeArrayGraphView(Drevik_ArrayGraphView& view, int index, float value, bool relative) = 0;
};

// The view itself when it is a T, else the nearest of its superviews that is; none at the top.
template <class T>
T* findSuperView(UIKit::UIView* view) {
    for (; view != nullptr; view = view->superview()) {
        if (T* found = dynamic_cast<T*>(view)) return found;
    }
    return nullptr;
}

// A surface for drawing an array of values with a finger, as in a step or envelope graph: the
// finger's horizontal place in the operable area picks the element (size columns of equal width,
// the outer ones reaching beyond the area) and its height the value, the top edge 1 and the bottom
// edge 0 (-1 when bipolar). Observers hear every change as the finger moves; a double tap reports
// the default value for the element under the finger. With allowPreciseMode, a finger that rests
// for a quarter of a second (LongTapObserver) switches to the precise mode: from then on until the
// next touch-down, vertical movement is reported relative to the last point at a quarter of the
// scale, and the element stays the one picked before. While a finger is on the view the nearest
// scroll view around it does not scroll.
//
// An area of no width or height, no elements, or a finger position that is not a number report
// nothing and change nothing. The view draws nothing; its observers own the array and its
// picture, and are held strongly (one entry each, in the order they came). Main thread only.
class Drevik_ArrayGraphView : public UIKit::UIView {
public:
    static constexpr float kPreciseScale = 0.25f;

    explicit Drevik_ArrayGraphView(const UIKit::CGRect& frame = {});
    explicit Drevik_ArrayGraphView(UIKit::NSCoder& coder);

    // Interface files set size, bipole, defaultValue, allowPreciseMode and operableRect.
    static void registerClass(UIKit::UIClassRegistry& registry);

    unsigned size() const { return size_; }
    void setSize(unsigned size) { size_ = size; }
    bool bipole() const { return bipole_; }
    void setBipole(bool bipole) { bipole_ = bipole; }
    float defaultValue() const { return defaultValue_; }
    void setDefaultValue(float value) { defaultValue_ = value; }
    // The touch area in the view's coordinates; the whole view while its width is not positive.
    const UIKit::CGRect& operableRect() const { return operableRect_; }
    void setOperableRect(const UIKit::CGRect& rect) { operableRect_ = rect; }
    // The element being edited: -1 between gestures.
    int currentOperationIndex() const { return currentOperationIndex_; }
    bool allowPreciseMode() const { return longTapObserver_->active(); }
    void setAllowPreciseMode(bool allow) { longTapObserver_->setActive(allow); }
    bool preciseMode() const { return longTapObserver_->longPressed(); }
    LongTapObserver& longTapObserver() const { return *longTapObserver_; }
    UIKit::CGPoint pointLast() const { return pointLast_; }

    // Adding an observer again keeps its one entry.
    void addObserver(const std::shared_ptr<Drevik_ArrayGraphView_Observer>& observer);
    void removeObserver(const Drevik_ArrayGraphView_Observer* observer);

    // The element and value at the point (a relative change in precise mode), which also feeds
    // the long-tap timing and becomes the last point; none where the area, the size or the point
    // give no number.
    std::optional<std::pair<int, float>> valueFromPoint(UIKit::CGPoint point);

    // The enclosing scroll view stops scrolling during a gesture and gets its setting back after.
    void stopScroll();
    void restoreScrollState();

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

private:
    void initialize();
    UIKit::CGRect area() const;
    // One of the event's touches for this view, or none.
    UIKit::UITouch* touchOf(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) const;
    void report(int index, float value);

    unsigned size_ = 0;
    bool bipole_ = false;
    float defaultValue_ = 0;
    UIKit::CGRect operableRect_;
    int currentOperationIndex_ = 0;
    std::vector<std::shared_ptr<Drevik_ArrayGraphView_Observer>> observers_;
    std::shared_ptr<LongTapObserver> longTapObserver_;
    UIKit::CGPoint pointLast_;
    // The scroll view a gesture stopped and whether it scrolled before; none between gestures.
    struct StoppedScroll {
        Foundation::Weak<UIKit::UIScrollView> scrollView;
        bool wasEnabled = true;
    };
    std::optional<StoppedScroll> stoppedScroll_;
};

}  // namespace Drevik

#endif
