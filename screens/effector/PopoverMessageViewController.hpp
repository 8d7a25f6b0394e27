#ifndef DREVIK_SCREENS_EFFECTOR_POPOVERMESSAGEVIEWCONTROLLER_HPP
#define DREVIK_SCREENS_EFFECTOR_POPOVERMESSAGEVIEWCONTROLLER_HPP

#include <memory>
#include <string>

#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

// A small popover that shows one message: the text in 12-point Helvetica, centred, on one line
// per paragraph, with a margin of kMargin all round; contentSize is what its presenter gives the
// popover. The label keeps its margin inside the view's safe area. Main thread only.
class PopoverMessageViewController : public UIKit::UIViewController {
public:
    static constexpr UIKit::CGFloat kMargin = 10;
    static constexpr UIKit::CGFloat kFontSize = 12;
    static constexpr const char* kFontName = "Helvetica";

    // initWithMessage:
    explicit PopoverMessageViewController(std::string message);

    static void registerClass(UIKit::UIClassRegistry& registry);

    const std::string& message() const { return message_; }
    // The text's size in the font.
    UIKit::CGSize sizeMessage() const { return sizeMessage_; }
    // The text's size and the margin on each side.
    UIKit::CGSize contentSize() const { return contentSize_; }
    void setContentSize(UIKit::CGSize size) { contentSize_ = size; }
    // None until the view loads.
    UIKit::UILabel* labelMessage() const { return labelMessage_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    // The view's safe-area insets changed: the label moves to its margin inside them.
    void viewSafeAreaInsetsDidChange();

private:
    std::string message_;
    UIKit::CGSize sizeMessage_;
    UIKit::CGSize contentSize_;
    std::shared_ptr<UIKit::UILabel> labelMessage_;
};

}  // namespace Drevik

#endif
