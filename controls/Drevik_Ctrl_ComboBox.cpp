/*
 * Turns a tap into a choice from a list. Construction switches touch operation on, so the base
 * class's touchesEnded calls the override here, which builds an action sheet with one entry per
 * whole number in the range and presents it from the nearest view controller. A chosen entry goes
 * through setValue and then sends the change action.
 */
#include "controls/Drevik_Ctrl_ComboBox.hpp"

#include <algorithm>

#include "controls/Drevik_Control_Container_View.hpp"
#include "engine/NumberText.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_ComboBox::Drevik_Ctrl_ComboBox(const CGRect& frame) : Drevik_Ctrl_Image(frame) { initialize_comboBox(); }

Drevik_Ctrl_ComboBox::Drevik_Ctrl_ComboBox(NSCoder& coder) : Drevik_Ctrl_Image(coder) { initialize_comboBox(); }

void Drevik_Ctrl_ComboBox::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_ComboBox>("Drevik_Ctrl_ComboBox", "Drevik_Ctrl_Image");
}

// Without this flag the inherited touchesEnded skips touchOperatedRelease, and a tap would never
// open the list.
void Drevik_Ctrl_ComboBox::initialize_comboBox() { setTouchOperated(true); }

std::string Drevik_Ctrl_ComboBox::choiceTitleWithValue(std::uint32_t value) const {
    return "item-" + NumberText::integer(value);
}

std::string Drevik_Ctrl_ComboBox::choiceTitle() const { return choiceTitleWithValue(wholeValue()); }

void Drevik_Ctrl_ComboBox::touchOperatedRelease() {
    UIViewController* const presenter = firstAvailableUIViewController(*this);
    if (!presenter) return;
    const auto list = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    // The list keeps the combo box until it is gone.
    const std::shared_ptr<Drevik_Ctrl_ComboBox> keep = sharedAs<Drevik_Ctrl_ComboBox>();
    const Foundation::Weak<Drevik_Ctrl_ComboBox> box(this);
    const std::uint32_t current = wholeValue();
    // With reversed limits the unsigned subtraction below would wrap round to a huge count, so no
    // entries are added then.
    if (min() <= max()) {
        // Counted in 64 bits because the full 32-bit range has 4294967296 values, which would wrap
        // to 0. Limits 3 to 7 give 5 entries; 0 to 199 give 200, cut to 128, so the list ends at
        // 127.
        const std::uint64_t count = std::min<std::uint64_t>(std::uint64_t{max()} - min() + 1, kMaximumChoices);
        for (std::uint64_t index = 0; index < count; ++index) {
            const auto choice = static_cast<std::uint32_t>(min() + index);
            auto action = UIAlertAction::actionWithTitle(choiceTitleWithValue(choice), UIAlertActionStyle::Default,
                                                         [keep, box, choice](UIAlertAction&) {
                                                             if (!box) return;
                                                             box->setValue(static_cast<float>(choice));
                                                             box->sendActions_SetValue();
                                                         });
            // Compared with the value held when the list was built; if that value is not among the
            // entries, none is checked.
            action->setValueForKey(choice == current, "checked");
            list->addAction(action);
        }
    }
    // Set before the popover controller is asked for, because UIKit supplies one only for this
    // style.
    list->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    if (UIPopoverPresentationController* popover = list->popoverPresentationController()) {
        popover->setSourceView(this);
        popover->setSourceRect(bounds());
        popover->setCanOverlapSourceViewRect(true);
        popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    }
    presenter->presentViewController(list, true, {});
}

}  // namespace Drevik
