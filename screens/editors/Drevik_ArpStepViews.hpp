#ifndef DREVIK_SCREENS_EDITORS_DREVIK_ARPSTEPVIEWS_HPP
#define DREVIK_SCREENS_EDITORS_DREVIK_ARPSTEPVIEWS_HPP

#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/keyboard/Drevik_KeyContainerView.hpp"

namespace Drevik {

// The views of the arpeggiator screen's 16-step pattern: five rows of step keys (one on/off
// property of every step each) and a row of program sliders (the note each step picks in the
// programmed style). A row is placed empty in the screen's interface file and makes its 16
// children, tagged with their step index 0..15, 33 points apart, the first time it lies in a
// superview (from the interface file or later); it never makes a second set. Main thread only.

// A step key, drawn by the painter's step button: orange while on, veiled while disabled, yellow
// while lit (the step playing). A disabled key is shown at alpha 0.2 and still toggles.
class Drevik_ArpKeyVw : public Drevik_KeyView {
public:
    using Drevik_KeyView::Drevik_KeyView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void setDisabled(bool disabled) override;
    void drawRect(const UIKit::CGRect& rect) override;
};

// A row of 16 step keys, 27 x 27 points, in toggled mode: each touch flips a key and reports it
// down to the delegate.
class Drevik_ArpKeyCntnrView : public Drevik_KeyContainerView {
public:
    static constexpr int kNumberOfKeys = 16;
    static constexpr double kPitch = 33.0;
    static constexpr double kKeySize = 27.0;

    using Drevik_KeyContainerView::Drevik_KeyContainerView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool isCreatedUI() const { return isCreatedUI_; }

    void didMoveToSuperview() override;
    void awakeFromNib() override;

private:
    void createKeysIfNeeded();

    bool isCreatedUI_ = false;
};

// A program slider: a vertical slider with 7 positions 0..6 (its value), drawn by the painter's
// program slider on its own fixed canvas (about 32 x 130 points).
class Drevik_ArpPgmSlider : public Drevik_Ctrl_Slider {
public:
    // Both run initialize_ArpPgmSlider.
    explicit Drevik_ArpPgmSlider(const UIKit::CGRect& frame = {});
    explicit Drevik_ArpPgmSlider(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialize_ArpPgmSlider();
};

class Drevik_ArpPgmCntnrVw;

// Told of the program value a slider of the row was moved to. The object must be an NSObject: the
// row holds it weakly.
class Drevik_ArpPgmCntnrVw_Delegate {
public:
    virtual ~Drevik_ArpPgmCntnrVw_Delegate() = default;
    // arpPgmCntnrVw:arpPgmSlider:value:
    virtual void arpPgmCntnrVwValueChanged(Drevik_ArpPgmCntnrVw& row, Drevik_ArpPgmSlider& slider, float value) = 0;
};

// A row of 16 program sliders, 33 points wide and as high as the row. A slider position stands
// for a program value: positions 0..4 for the lowest held note and the four above it (0..4),
// positions 5 and 6 for the second highest and the highest (-2, -1).
class Drevik_ArpPgmCntnrVw : public UIKit::UIView, public Drevik_ControlDelegate {
public:
    static constexpr int kNumberOfSliders = 16;
    static constexpr double kPitch = 33.0;

    // The program value of a slider position; 0 for a position outside 0..6.
    static int convToDataValueFromFaderValue(int position);
    // The slider position of a program value; 0 for a value outside -2..4.
    static int convToFaderValueFromDataValue(int program);

    using UIKit::UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool isCreatedUI() const { return isCreatedUI_; }
    Drevik_ArpPgmCntnrVw_Delegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_ArpPgmCntnrVw_Delegate* delegate) { delegate_ = delegate; }

    // Each slider's change of position, as the program value, to the delegate.
    void Drevik_ControlValueChanged(Drevik_Control& control, float value) override;

    // By step: the sliders with the tag show the program value, or take the flag or the alpha.
    void setValue(float program, int tag);
    void setDisabled(bool disabled, int tag);
    void setAlpha(double alpha, int tag);
    using UIKit::UIView::setAlpha;

    void didMoveToSuperview() override;
    void awakeFromNib() override;

private:
    void createSlidersIfNeeded();
    template <class Action>
    void forEachSliderWithTag(int tag, Action action);

    bool isCreatedUI_ = false;
    Foundation::Weak<Drevik_ArpPgmCntnrVw_Delegate> delegate_;
};

}  // namespace Drevik

#endif
