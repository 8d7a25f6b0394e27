#ifndef DREVIK_CONTROLS_DREVIK_CTRL_COMBOBOX_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_COMBOBOX_HPP

#include <cstdint>
#include <string>

#include "controls/Drevik_Ctrl_Image.hpp"

namespace Drevik {

// An image control whose tap opens, in a popover at it, the list of its values from min to max,
// the current one checked; the one chosen becomes its value, reported with a single-change action.
// At most 128 choices are offered (what an engine integer parameter holds): a wider range lists
// its first 128. Dismissing the list changes nothing. It needs a view controller above it in the
// responder chain to present the list. Main thread only.
class Drevik_Ctrl_ComboBox : public Drevik_Ctrl_Image {
public:
    static constexpr std::uint32_t kMaximumChoices = 128;

    explicit Drevik_Ctrl_ComboBox(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_ComboBox(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // "item-N"; subclasses give real titles.
    virtual std::string choiceTitleWithValue(std::uint32_t value) const;
    // The title of the current value.
    std::string choiceTitle() const;

protected:
    // Opens the list.
    void touchOperatedRelease() override;

private:
    void initialize_comboBox();
};

}  // namespace Drevik

#endif
