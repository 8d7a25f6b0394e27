#ifndef DREVIK_CONTROLS_DREVIK_RADIOBUTTONCNTNR_HPP
#define DREVIK_CONTROLS_DREVIK_RADIOBUTTONCNTNR_HPP

#include <memory>
#include <vector>

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIControl.hpp"

namespace Drevik {

// A one-of-many choice over the buttons that are its direct subviews: its value is the tag of the
// selected button. Setting the value selects the button with the largest tag not above it (none
// below every tag) and sends nothing; a press selects that button and sends the container's
// value-changed action. Buttons nested deeper are not part of the group. Main thread only.
class Drevik_RadioButtonCntnr : public UIKit::UIControl {
public:
    explicit Drevik_RadioButtonCntnr(const UIKit::CGRect& frame);
    // The file's buttons are taken as children, not through addSubview; they join the group all
    // the same.
    explicit Drevik_RadioButtonCntnr(UIKit::NSCoder& coder);

    // Interface files may set "isUnsigned" and connect "actionButtonTouchUpInside:".
    static void registerClass(UIKit::UIClassRegistry& registry);

    // A button added joins the group.
    void addSubview(const std::shared_ptr<UIKit::UIView>& view) override;

    int value() const { return value_; }
    void setValue(int value);
    // Deselects every button, then selects the one for the value.
    void update();
    // The direct button subviews by ascending tag (equal tags in subview order).
    std::vector<UIKit::UIButton*> sortedButtons() const;
    // The last button whose tag is not above the tag, or none.
    UIKit::UIButton* findButtonByTag(int tag) const;
    void selectAllButtons(bool selected);
    void actionButtonTouchUpInside(UIKit::UIButton* button);

    // Stored for the interface file; the container itself does not read it.
    bool isUnsigned() const { return isUnsigned_; }
    void setIsUnsigned(bool isUnsigned) { isUnsigned_ = isUnsigned; }

private:
    void initialize();
    void joinGroup(UIKit::UIView& view);

    int value_ = 0;
    bool isUnsigned_ = false;
};

}  // namespace Drevik

#endif
