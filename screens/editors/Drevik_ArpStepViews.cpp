/*
 * Builds the rows of step keys and program sliders and translates between slider positions and
 * program values. A row makes its children once it is found inside a superview, and tags each with
 * its step index, by which later calls address it. A moved slider reports to its row, which passes
 * the matching program value to its own delegate; setValue goes the other way, from program value
 * to position.
 */
#include "screens/editors/Drevik_ArpStepViews.hpp"

#include <array>
#include <memory>

#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr CGFloat DISABLED_KEY_ALPHA = 0.2;
constexpr int PROGRAM_POSITIONS = 7;
// The program value of each slider position, bottom to top.
constexpr std::array<int, PROGRAM_POSITIONS> PROGRAM_OF_POSITION = {0, 1, 2, 3, 4, -2, -1};

}  // namespace

// ---- Step key

void Drevik_ArpKeyVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ArpKeyVw>("Drevik_ArpKeyVw", "Drevik_KeyView");
}

// Enabling puts the alpha back to 1.0, so a caller that wants another alpha on an enabled key must
// set it after this call.
void Drevik_ArpKeyVw::setDisabled(bool disabled) {
    setAlpha(disabled ? DISABLED_KEY_ALPHA : 1.0);
    Drevik_KeyView::setDisabled(disabled);
}

void Drevik_ArpKeyVw::drawRect(const CGRect& rect) {
    Drevik_Painter::sharedInstance().drawStepButtonWithFrame(rect, on(), pressed(), lighted(), disabled(), 0);
}

// ---- Row of step keys

void Drevik_ArpKeyCntnrView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ArpKeyCntnrView>("Drevik_ArpKeyCntnrView", "Drevik_KeyContainerView");
}

void Drevik_ArpKeyCntnrView::didMoveToSuperview() {
    Drevik_KeyContainerView::didMoveToSuperview();
    createKeysIfNeeded();
}

// A row that an interface file places inside its superview arrives there without a move.
void Drevik_ArpKeyCntnrView::awakeFromNib() {
    Drevik_KeyContainerView::awakeFromNib();
    createKeysIfNeeded();
}

// Runs from both hooks, in whichever order they come. Without a superview the flag stays false, so
// a later move can still build the row.
void Drevik_ArpKeyCntnrView::createKeysIfNeeded() {
    if (superview() == nullptr || isCreatedUI_) return;
    setBackgroundColor(UIColor::clearColor());
    setToggled(true);
    for (int i = 0; i < kNumberOfKeys; ++i) {
        // Key 1 starts at x = 33 and key 15 at 495; keys of 27 points leave gaps of 6.
        auto key = std::make_shared<Drevik_ArpKeyVw>(CGRectMake(kPitch * i, 0, kKeySize, kKeySize));
        key->setTag(i);
        addSubview(key);
    }
    isCreatedUI_ = true;
}

// ---- Program slider

Drevik_ArpPgmSlider::Drevik_ArpPgmSlider(const CGRect& frame) : Drevik_Ctrl_Slider(frame) { initialize_ArpPgmSlider(); }

Drevik_ArpPgmSlider::Drevik_ArpPgmSlider(NSCoder& coder) : Drevik_Ctrl_Slider(coder) { initialize_ArpPgmSlider(); }

// Shared by both constructors, so a slider made in code and one from an interface file have the
// same seven positions.
void Drevik_ArpPgmSlider::initialize_ArpPgmSlider() {
    setIsSwitched(true);
    setNumOfSwitches(PROGRAM_POSITIONS);
}

void Drevik_ArpPgmSlider::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ArpPgmSlider>("Drevik_ArpPgmSlider", "Drevik_Ctrl_Slider");
}

void Drevik_ArpPgmSlider::drawRect(const CGRect& /*rect*/) {
    Drevik_Painter::sharedInstance().drawArpPgSliderWithValue(indicatorPosition(), value(), disabled());
}

// ---- Row of program sliders

int Drevik_ArpPgmCntnrVw::convToDataValueFromFaderValue(int position) {
    if (position < 0 || position >= PROGRAM_POSITIONS) return 0;
    // Positions 5 and 6 give -2 and -1; the test above keeps the index inside the table.
    return PROGRAM_OF_POSITION[static_cast<std::size_t>(position)];
}

// The inverse of PROGRAM_OF_POSITION, written out by hand, so a change to the table has to be
// repeated here. Program -1 gives position 6, which converts back to -1.
int Drevik_ArpPgmCntnrVw::convToFaderValueFromDataValue(int program) {
    if (program == -2) return 5;
    if (program == -1) return 6;
    if (program >= 0 && program <= 4) return program;
    return 0;
}

void Drevik_ArpPgmCntnrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ArpPgmCntnrVw>("Drevik_ArpPgmCntnrVw", "UIView");
}

void Drevik_ArpPgmCntnrVw::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    createSlidersIfNeeded();
}

void Drevik_ArpPgmCntnrVw::awakeFromNib() {
    UIView::awakeFromNib();
    createSlidersIfNeeded();
}

void Drevik_ArpPgmCntnrVw::createSlidersIfNeeded() {
    if (superview() == nullptr || isCreatedUI_) return;
    setBackgroundColor(UIColor::clearColor());
    // The sliders take the height the row has at the moment they are made.
    const CGFloat height = frame().size.height;
    for (int i = 0; i < kNumberOfSliders; ++i) {
        auto slider = std::make_shared<Drevik_ArpPgmSlider>(CGRectMake(kPitch * i, 0, kPitch, height));
        slider->setTag(i);
        // The row listens to its own sliders so that it can convert a position before its delegate
        // hears of it.
        slider->setDelegate(this);
        addSubview(slider);
    }
    isCreatedUI_ = true;
}

void Drevik_ArpPgmCntnrVw::Drevik_ControlValueChanged(Drevik_Control& control, float value) {
    auto* slider = dynamic_cast<Drevik_ArpPgmSlider*>(&control);
    Drevik_ArpPgmCntnrVw_Delegate* delegate = delegate_.get();
    if (slider == nullptr || delegate == nullptr) return;
    // The position is cut to a whole number before the lookup: 5.0 is reported as -2.0.
    const float program = static_cast<float>(convToDataValueFromFaderValue(static_cast<int>(value)));
    delegate->arpPgmCntnrVwValueChanged(*this, *slider, program);
}

template <class Action>
void Drevik_ArpPgmCntnrVw::forEachSliderWithTag(int tag, Action action) {
    // Searches the subviews at each call, so no separate list has to be kept in step with them.
    // Views of another type are skipped, and a tag that matches no slider does nothing.
    for (const std::shared_ptr<UIView>& subview : subviews()) {
        auto* slider = dynamic_cast<Drevik_ArpPgmSlider*>(subview.get());
        if (slider != nullptr && slider->tag() == tag) action(*slider);
    }
}

void Drevik_ArpPgmCntnrVw::setValue(float program, int tag) {
    const auto position = static_cast<float>(convToFaderValueFromDataValue(static_cast<int>(program)));
    // Only a slider that shows another position: setting its own again would pull its indicator
    // away from a finger that holds it.
    forEachSliderWithTag(tag, [position](Drevik_ArpPgmSlider& slider) {
        if (slider.value() != position) slider.setValue(position);
    });
}

void Drevik_ArpPgmCntnrVw::setDisabled(bool disabled, int tag) {
    forEachSliderWithTag(tag, [disabled](Drevik_ArpPgmSlider& slider) { slider.setDisabled(disabled); });
}

// Fades the slider of one step, unlike the inherited setAlpha with one argument, which applies to
// the row as a whole.
void Drevik_ArpPgmCntnrVw::setAlpha(double alpha, int tag) {
    forEachSliderWithTag(tag, [alpha](Drevik_ArpPgmSlider& slider) { slider.setAlpha(alpha); });
}

}  // namespace Drevik
