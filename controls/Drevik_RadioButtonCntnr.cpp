/*
 * Keeps the selection of a group of buttons in step with one integer. Joining makes the container
 * a target of the button's touch-up-inside event; a press then runs through
 * actionButtonTouchUpInside and setValue to update. The buttons are read from the subviews on each
 * update, so there is no separate list to maintain.
 */
#include "controls/Drevik_RadioButtonCntnr.hpp"

#include "controls/TaggedChildren.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// Registration and addTarget share this name, which must match for a press to find its method.
constexpr const char* kButtonAction = "actionButtonTouchUpInside:";

}  // namespace

Drevik_RadioButtonCntnr::Drevik_RadioButtonCntnr(const CGRect& frame) : UIControl(frame) { initialize(); }

Drevik_RadioButtonCntnr::Drevik_RadioButtonCntnr(NSCoder& coder) : UIControl(coder) {
    for (const auto& subview : subviews()) joinGroup(*subview);
    initialize();
}

void Drevik_RadioButtonCntnr::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_RadioButtonCntnr>("Drevik_RadioButtonCntnr", "UIControl")
        .property("isUnsigned", &Drevik_RadioButtonCntnr::setIsUnsigned)
        .action(kButtonAction, &Drevik_RadioButtonCntnr::actionButtonTouchUpInside);
}

void Drevik_RadioButtonCntnr::initialize() {
    setBackgroundColor(UIColor::clearColor());
    // For buttons already loaded from the file this also makes the first selection: tags 0, 1, 2
    // select 0, while tags 1, 2, 3 select none.
    setValue(0);
}

void Drevik_RadioButtonCntnr::joinGroup(UIView& view) {
    if (auto* button = dynamic_cast<UIButton*>(&view))
        button->addTarget(this, kButtonAction, UIControlEventTouchUpInside);
}

void Drevik_RadioButtonCntnr::addSubview(const std::shared_ptr<UIView>& view) {
    UIControl::addSubview(view);
    // Only a view that really became a child joins. The selection is not refreshed here, so a new
    // button keeps its own state until the next update.
    if (view && view->superview() == this) joinGroup(*view);
}

void Drevik_RadioButtonCntnr::setValue(int value) {
    value_ = value;
    update();
}

void Drevik_RadioButtonCntnr::update() {
    selectAllButtons(false);
    if (UIButton* button = findButtonByTag(value_)) button->setSelected(true);
}

std::vector<UIButton*> Drevik_RadioButtonCntnr::sortedButtons() const { return childrenSortedByTag<UIButton>(*this); }

UIButton* Drevik_RadioButtonCntnr::findButtonByTag(int tag) const {
    // With tags 0, 10 and 20, a value of 15 finds the button tagged 10.
    return lastChildWithTagNotAbove(sortedButtons(), tag);
}

void Drevik_RadioButtonCntnr::selectAllButtons(bool selected) {
    for (UIButton* button : sortedButtons()) button->setSelected(selected);
}

void Drevik_RadioButtonCntnr::actionButtonTouchUpInside(UIButton* button) {
    if (!button) return;
    setValue(static_cast<int>(button->tag()));
    // Sent after setValue so that listeners read the new value; pressing the button already
    // selected sends it too.
    sendActionsForControlEvents(UIControlEventValueChanged);
}

}  // namespace Drevik
