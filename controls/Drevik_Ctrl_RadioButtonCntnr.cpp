/*
 * Keeps a group of tagged buttons showing one choice: a press turns the button's tag into the
 * value, the inherited setValue() clears the whole group through deselectAllChildren(), and
 * update() then selects the button found for the stored value.
 */
#include "controls/Drevik_Ctrl_RadioButtonCntnr.hpp"

#include "controls/TaggedChildren.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_RadioButtonCntnr::Drevik_Ctrl_RadioButtonCntnr(const CGRect& frame) : Drevik_Ctrl_SelectorCntnr(frame) {
    initialize_RadioButtonContainer();
}

Drevik_Ctrl_RadioButtonCntnr::Drevik_Ctrl_RadioButtonCntnr(NSCoder& coder) : Drevik_Ctrl_SelectorCntnr(coder) {
    initialize_RadioButtonContainer();
}

void Drevik_Ctrl_RadioButtonCntnr::registerClass(UIClassRegistry& registry) {
    registerSelector<Drevik_Ctrl_RadioButtonCntnr>(registry, "Drevik_Ctrl_RadioButtonCntnr");
}

void Drevik_Ctrl_RadioButtonCntnr::initialize_RadioButtonContainer() {
    // With no buttons yet, as when made from a frame, the smallest tag counts as 0 and the scale
    // becomes unsigned.
    const std::vector<UIButton*> buttons = sortedButtons();
    initializeSelector(buttons.empty() ? 0 : buttons.front()->tag());
    update();
}

std::vector<UIButton*> Drevik_Ctrl_RadioButtonCntnr::sortedButtons() const {
    return childrenSortedByTag<UIButton>(*this);
}

UIButton* Drevik_Ctrl_RadioButtonCntnr::findButtonByTag(long long tag) const {
    return lastChildWithTagNotAbove(sortedButtons(), tag);
}

void Drevik_Ctrl_RadioButtonCntnr::update() {
    // With tags 2 and 5, a value of 4 selects 2, and a value of 1 finds no button.
    if (UIButton* button = findButtonByTag(wholeValue())) button->setSelected(true);
}

void Drevik_Ctrl_RadioButtonCntnr::selectAllButtons(bool selected) {
    for (UIButton* button : sortedButtons()) button->setSelected(selected);
}

void Drevik_Ctrl_RadioButtonCntnr::actionButtonTouchUpInside(UIButton* button) {
    if (button) setValue(static_cast<float>(button->tag()));
}

}  // namespace Drevik
