/*
 * Holds a whole-number choice and keeps the children showing it. setValue() clears the children,
 * stores the truncated number and calls the subclass's update(); a normalised value is converted
 * and takes the same path. Button presses arrive by a named action, attached alike to children
 * from an interface file and to those added later.
 */
#include "controls/Drevik_Ctrl_SelectorCntnr.hpp"

#include <algorithm>

#include "controls/ControlArithmetic.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/ui/UILabel.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_SelectorCntnr::Drevik_Ctrl_SelectorCntnr(const CGRect& frame) : Drevik_Control(frame) {}

Drevik_Ctrl_SelectorCntnr::Drevik_Ctrl_SelectorCntnr(NSCoder& coder) : Drevik_Control(coder) {
    // The file's children came without addSubview; its buttons join as added ones do.
    for (const auto& subview : subviews()) joinGroup(*subview);
}

void Drevik_Ctrl_SelectorCntnr::initializeSelector(long long smallestTag) {
    // A smallest tag of 3 counts as 0 and gives the unsigned scale; -2 gives the signed one.
    isUnsigned_ = std::min(smallestTag, 0LL) >= 0;
    setBackgroundColor(UIColor::clearColor());
}

long long Drevik_Ctrl_SelectorCntnr::wholeValue() const { return saturatingTruncate<int>(value()); }

void Drevik_Ctrl_SelectorCntnr::setValue(float value) {
    // Clearing has to come first: update() only selects, so clearing after it would wipe out the
    // new choice. A value of 2.9 is stored as 2.
    deselectAllChildren();
    Drevik_Control::setValue(static_cast<float>(saturatingTruncate<int>(value)));
    update();
}

float Drevik_Ctrl_SelectorCntnr::normalizedValue() const {
    return isUnsigned_ ? ControlArithmetic::normalizedFromUnsignedInteger(value())
                       : ControlArithmetic::normalizedFromSignedInteger(value());
}

void Drevik_Ctrl_SelectorCntnr::setNormalizedValue(float value) {
    setValue(static_cast<float>(isUnsigned_ ? ControlArithmetic::unsignedIntegerFromNormalized(value)
                                            : ControlArithmetic::signedIntegerFromNormalized(value)));
}

void Drevik_Ctrl_SelectorCntnr::joinGroup(UIView& view) {
    if (auto* button = dynamic_cast<UIButton*>(&view))
        button->addTarget(this, kButtonAction, UIControlEventTouchUpInside);
}

void Drevik_Ctrl_SelectorCntnr::addSubview(const std::shared_ptr<UIView>& view) {
    Drevik_Control::addSubview(view);
    // Null, or a view that did not become a direct child, is left out.
    if (view && view->superview() == this) joinGroup(*view);
}

void Drevik_Ctrl_SelectorCntnr::setLabelColor(const std::optional<UIColor>& color) {
    labelColor_ = color;
    // No colour leaves the labels as they are, whereas setButtonTextColor() passes it on to the
    // buttons.
    if (!color) return;
    traverseDescendantWithClass<UILabel>(*this, [&](UILabel& label) { label.setTextColor(*color); });
}

void Drevik_Ctrl_SelectorCntnr::setButtonTextColor(const std::optional<UIColor>& color) {
    buttonTextColor_ = color;
    traverseDescendantWithClass<UIButton>(*this, [&](UIButton& button) { setTitleColorForAllState(button, color); });
}

}  // namespace Drevik
