#ifndef DREVIK_CONTROLS_DREVIK_CTRL_LAMPSELECTORCNTNR_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_LAMPSELECTORCNTNR_HPP

#include <vector>

#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_SelectorCntnr.hpp"
#include "platform/ui/UIGestureRecognizer.hpp"
#include "platform/ui/UIPanGestureRecognizer.hpp"

namespace Drevik {

// A row of lamps (its direct Drevik_Ctrl_Lamp children, whose tags are the choices) as one
// control: exactly the lamp of the current value is lit (the one with the nearest lower tag when
// the value lies between). The value changes by a pan across the container, one lamp per 30
// points of finger travel (rightward and upward count up), lighting the lamp under consideration
// while the finger moves and choosing it when the finger lifts; by swipes an interface file
// connects to the swipe actions, one lamp each, wrapping; and by its direct buttons, tag 0 or more
// stepping up and a negative tag down, wrapping. inverseSwipe reverses pans and swipes. Every
// completed change is reported with one single-change action. A swipe ends the pan it came with,
// so a flick steps once. Main thread only.
class Drevik_Ctrl_LampSelectorCntnr : public Drevik_Ctrl_SelectorCntnr, public UIKit::UIGestureRecognizerDelegate {
public:
    static constexpr double kPointsPerStep = 30;

    explicit Drevik_Ctrl_LampSelectorCntnr(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_LampSelectorCntnr(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void update() override;
    // The direct lamp children by ascending tag.
    std::vector<Drevik_Ctrl_Lamp*> sortedLamps() const;
    // The lamp with the largest tag not above the tag, or none.
    Drevik_Ctrl_Lamp* findLampByTag(long long tag) const;
    void selectAllLamps(bool selected);
    // Lights only the lamp the tag finds, leaving the value.
    void turnOnLamp(long long tag);
    // The tag of the lamp that many steps from the current one, held to the first and last.
    long long valueFromDistance(long long steps) const;
    // One lamp up or down, wrapping, reported with a single-change action.
    void switchLamp(bool up);

    void handlePanGesture(UIKit::UIPanGestureRecognizer* recognizer);
    void handleSwipeRightGesture(UIKit::UIGestureRecognizer* recognizer);
    void handleSwipeLeftGesture(UIKit::UIGestureRecognizer* recognizer);
    void handleSwipeUpGesture(UIKit::UIGestureRecognizer* recognizer);
    void handleSwipeDownGesture(UIKit::UIGestureRecognizer* recognizer);
    void actionButtonTouchUpInside(UIKit::UIButton* button) override;

    bool inverseSwipe() const { return inverseSwipe_; }
    void setInverseSwipe(bool inverse) { inverseSwipe_ = inverse; }
    UIKit::CGPoint lastPoint() const { return lastPoint_; }
    double distance() const { return distance_; }

    // The container's pan recognises together with swipes, so that a swipe can win.
    bool gestureRecognizerShouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                                        UIKit::UIGestureRecognizer& other) override;

protected:
    void deselectAllChildren() override { selectAllLamps(false); }

private:
    void initialize_LampSelectorContainer();
    void swiped(bool up);

    bool inverseSwipe_ = false;
    UIKit::CGPoint lastPoint_;
    double distance_ = 0;
    Foundation::Weak<UIKit::UIPanGestureRecognizer> pan_;
};

}  // namespace Drevik

#endif
