// drevik-ui-sample OUT_PREFIX: draws a sample view tree of the editor's toolkit (labels, buttons, a
// picture, nested clipping, a turned view, a faded group, a border) into OUT_PREFIX@1x.png and
// OUT_PREFIX@2x.png, so the renderer can be looked at.

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIViewRenderer.hpp"
#include "platform/ui/UIWindow.hpp"

namespace {

using namespace Drevik::UIKit;

UIColor rgb(int red, int green, int blue) { return UIColor::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1); }

std::shared_ptr<UIView> panel(const CGRect& frame, const UIColor& color, CGFloat radius) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    view->layer().setCornerRadius(radius);
    return view;
}

std::shared_ptr<UILabel> caption(const CGRect& frame, const std::string& text, const char* font, CGFloat size,
                                 NSTextAlignment alignment = NSTextAlignment::Center) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::fontWithName(font, size).value_or(UIFont::systemFontOfSize(size)));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(alignment);
    return label;
}

// A knob-like ring drawn at twice its size in points, for the image view.
std::shared_ptr<UIImage> ringPicture() {
    UIGraphicsBeginImageContextWithOptions({64, 64}, false, 2);
    rgb(60, 58, 74).setFill();
    UIBezierPath::bezierPathWithOvalInRect(CGRectMake(2, 2, 60, 60)).fill();
    UIBezierPath arc = UIBezierPath::bezierPathWithArcCenter({32, 32}, 24, 0.75 * std::numbers::pi,
                                                             0.25 * std::numbers::pi + 0.5, true);
    arc.setLineWidth(6);
    rgb(255, 170, 40).setStroke();
    arc.stroke();
    std::shared_ptr<UIImage> image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

std::shared_ptr<UIWindow> sampleWindow() {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 480, 320));
    window->setBackgroundColor(rgb(17, 14, 21));

    // Header: a title and two buttons.
    auto header = panel(CGRectMake(0, 0, 480, 44), rgb(34, 33, 43), 0);
    header->addSubview(caption(CGRectMake(12, 0, 160, 44), "DREVIK", "Helvetica-Bold", 18, NSTextAlignment::Left));
    auto browse = UIButton::buttonWithType(UIButtonType::System);
    browse->setFrame(CGRectMake(250, 7, 100, 30));
    browse->setTitle("Browse", UIControlStateNormal);
    browse->setTintColor(rgb(90, 170, 255));
    header->addSubview(browse);
    auto save = UIButton::buttonWithType(UIButtonType::Custom);
    save->setFrame(CGRectMake(360, 7, 108, 30));
    save->setTitle("Save", UIControlStateNormal);
    save->setBackgroundColor(rgb(200, 60, 70));
    save->layer().setCornerRadius(6);
    header->addSubview(save);
    window->addSubview(header);

    // A rounded panel that clips: a disc reaches out of it and is cut at its rounded edge; inside,
    // a second clipping panel cuts a bar.
    auto clipping = panel(CGRectMake(12, 56, 200, 150), rgb(52, 50, 64), 14);
    clipping->setClipsToBounds(true);
    auto disc = panel(CGRectMake(140, -30, 100, 100), rgb(80, 160, 120), 50);
    clipping->addSubview(disc);
    auto inner = panel(CGRectMake(16, 70, 120, 60), rgb(30, 30, 40), 8);
    inner->setClipsToBounds(true);
    inner->addSubview(panel(CGRectMake(-20, 22, 200, 16), rgb(255, 170, 40), 0));
    clipping->addSubview(inner);
    clipping->addSubview(caption(CGRectMake(16, 12, 120, 20), "FILTER A", "Helvetica-Bold", 12));
    window->addSubview(clipping);

    // The picture, fitted into a wide view.
    auto picture = std::make_shared<UIImageView>(ringPicture());
    picture->setFrame(CGRectMake(224, 56, 120, 64));
    picture->setContentMode(UIViewContentMode::ScaleAspectFit);
    picture->setBackgroundColor(rgb(40, 40, 52));
    window->addSubview(picture);

    // A view turned by 15 degrees with its caption, and one scaled up from its design size.
    auto turned = panel(CGRectMake(360, 64, 100, 40), rgb(90, 80, 160), 6);
    turned->setTransform(CGAffineTransformMakeRotation(15 * std::numbers::pi / 180));
    turned->addSubview(caption(CGRectMake(0, 0, 100, 40), "Turned", "HelveticaNeue", 14));
    window->addSubview(turned);
    auto scaled = panel(CGRectMake(0, 0, 60, 20), rgb(60, 120, 170), 4);
    scaled->addSubview(caption(CGRectMake(0, 0, 60, 20), "x1.5", "Helvetica", 10));
    scaled->setTransform(CGAffineTransformMakeScale(1.5, 1.5));
    scaled->setFrame(CGRectMake(370, 130, 90, 30));
    window->addSubview(scaled);

    // A faded group: two overlapping squares at alpha 0.5 composited together, over a stripe.
    window->addSubview(panel(CGRectMake(224, 180, 240, 12), UIColor::whiteColor(), 0));
    auto faded = panel(CGRectMake(240, 140, 100, 100), rgb(60, 120, 220), 0);
    faded->addSubview(panel(CGRectMake(40, 40, 100, 100), rgb(220, 60, 60), 0));
    faded->setAlpha(0.5);
    window->addSubview(faded);

    // A wrapped caption in a bordered box.
    auto note = panel(CGRectMake(12, 220, 200, 88), rgb(24, 24, 32), 10);
    note->layer().setBorderWidth(2);
    note->layer().setBorderColor(rgb(255, 170, 40));
    auto text = caption(CGRectMake(10, 6, 180, 76), "Cutoff sets where the filter starts to take the highs away.",
                        "Helvetica", 13);
    text->setNumberOfLines(0);
    note->addSubview(text);
    window->addSubview(note);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-ui-sample OUT_PREFIX\n";
        return 2;
    }
    const std::string prefix = argv[1];
    const std::shared_ptr<UIWindow> window = sampleWindow();
    for (const int scale : {1, 2}) {
        const std::string path = prefix + "@" + std::to_string(scale) + "x.png";
        const std::shared_ptr<UIImage> image = UIViewRenderer::renderWindow(*window, scale);
        if (!image || !image->writePNGToFile(path)) {
            std::cerr << "drevik-ui-sample: cannot write " << path << '\n';
            return 1;
        }
        std::cout << path << '\n';
    }
    return 0;
}
