/*
 * Builds the screen in code when its view is loaded: a white root view with one centred label,
 * handed over by setView once complete.
 */
#include "platform/ui/CABTMIDICentralViewController.hpp"

#include "platform/ui/UIFont.hpp"
#include "platform/ui/UILabel.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kMargin = 20.0;
constexpr CGFloat kFontSize = 15.0;

}  // namespace

CABTMIDICentralViewController::CABTMIDICentralViewController() { setTitle(kTitle); }

void CABTMIDICentralViewController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 240));
    root->setBackgroundColor(UIColor::whiteColor());
    // The margin comes off both sides, so the label starts as 280 by 200 at (20, 20).
    auto message = std::make_shared<UILabel>(CGRectInset(root->bounds(), kMargin, kMargin));
    message->setText(kNoDevicesMessage);
    message->setFont(UIFont::systemFontOfSize(kFontSize));
    message->setTextColor(UIColor::darkGrayColor());
    message->setTextAlignment(NSTextAlignment::Center);
    message->setNumberOfLines(0);
    // With both sizes flexible, the label grows with the root and keeps its margins.
    message->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(message);
    setView(root);
}

}  // namespace Drevik::UIKit
