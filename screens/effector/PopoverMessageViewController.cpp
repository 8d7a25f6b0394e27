#include "screens/effector/PopoverMessageViewController.hpp"

#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

UIFont messageFont() {
    return UIFont::fontWithName(PopoverMessageViewController::kFontName, PopoverMessageViewController::kFontSize)
        .value_or(UIFont::systemFontOfSize(PopoverMessageViewController::kFontSize));
}

// The controller's view, which tells it of changes of its safe area.
class MessageView : public UIView {
public:
    explicit MessageView(PopoverMessageViewController& controller) : controller_(&controller) {}
    void safeAreaInsetsDidChange() override {
        UIView::safeAreaInsetsDidChange();
        if (PopoverMessageViewController* controller = controller_.get()) controller->viewSafeAreaInsetsDidChange();
    }

private:
    Weak<PopoverMessageViewController> controller_;
};

}  // namespace

PopoverMessageViewController::PopoverMessageViewController(std::string message) : message_(std::move(message)) {
    NSStringAttributes attributes;
    attributes.font = messageFont();
    sizeMessage_ = sizeWithAttributes(message_, attributes);
    contentSize_ = {sizeMessage_.width + 2 * kMargin, sizeMessage_.height + 2 * kMargin};
}

void PopoverMessageViewController::registerClass(UIClassRegistry& registry) {
    registry.add<PopoverMessageViewController>("PopoverMessageViewController", "UIViewController");
}

void PopoverMessageViewController::loadView() { setView(std::make_shared<MessageView>(*this)); }

void PopoverMessageViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    labelMessage_ = std::make_shared<UILabel>(CGRectMake(kMargin, kMargin, sizeMessage_.width, sizeMessage_.height));
    labelMessage_->setFont(messageFont());
    labelMessage_->setTextAlignment(NSTextAlignment::Center);
    labelMessage_->setNumberOfLines(0);
    labelMessage_->setText(message_);
    view()->addSubview(labelMessage_);
}

// Placed from the margin each time, so that repeated changes do not add up.
void PopoverMessageViewController::viewSafeAreaInsetsDidChange() {
    if (!labelMessage_) return;
    const UIEdgeInsets insets = view()->safeAreaInsets();
    CGRect frame = labelMessage_->frame();
    frame.origin = {kMargin + insets.left, kMargin + insets.top};
    labelMessage_->setFrame(frame);
}

}  // namespace Drevik
