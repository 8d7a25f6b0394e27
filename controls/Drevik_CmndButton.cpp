/*
 * Draws a command button as a named icon, falling back to a letter when the painter has no such
 * icon. The name and variation are kept here and mark the button for redrawing when set, while the
 * painter supplies the colours. drawRect reads the state once, asks for the foreground colour,
 * tries the icon and draws text if that fails.
 */
#include "controls/Drevik_CmndButton.hpp"

#include "controls/Drevik_Button.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The first character of the name (a whole UTF-8 sequence), or "?" for an empty name.
std::string letterOf(const std::string& name) {
    if (name.empty()) return "?";
    const auto lead = static_cast<unsigned char>(name[0]);
    // One byte covers ASCII and any byte that cannot start a longer sequence.
    std::size_t length = 1;
    // The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so a name starting with
    // 0xC3 yields two bytes.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // substr stops at the end of the string, so a sequence cut short yields the bytes there are.
    return name.substr(0, length);
}

}  // namespace

Drevik_CmndButton::Drevik_CmndButton(const CGRect& frame) : UIButton(frame) { initCommandButton(); }

Drevik_CmndButton::Drevik_CmndButton(NSCoder& coder) : UIButton(coder) {}

void Drevik_CmndButton::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_CmndButton>("Drevik_CmndButton", "UIButton")
        .property("imageName", &Drevik_CmndButton::setImageName)
        .property("variation", &Drevik_CmndButton::setVariation)
        .action("setNeedsDisplay", &UIView::setNeedsDisplay);
}

void Drevik_CmndButton::awakeFromNib() {
    UIButton::awakeFromNib();
    // Runs here because the coder constructor does no set-up of its own.
    initCommandButton();
}

void Drevik_CmndButton::initCommandButton() { initPainterDrawnButton(*this); }

void Drevik_CmndButton::setImageName(const std::string& name) {
    imageName_ = name;
    setNeedsDisplay();
}

void Drevik_CmndButton::setVariation(int variation) {
    variation_ = variation;
    setNeedsDisplay();
}

UIColor Drevik_CmndButton::foregroundColorWithState(UIControlState state) const {
    // The button passes itself along with the state; its imageName and variation overrides of
    // Drevik_CmndButtonStyle are what the look can choose by. The state is a separate argument, so
    // colours can be asked for a state the button is not in.
    return Drevik_Painter::sharedInstance().commandButtonForegroundColorWithState(*this, state);
}

UIColor Drevik_CmndButton::backgroundColorWithState(UIControlState state) const {
    return Drevik_Painter::sharedInstance().commandButtonBackgroundColorWithState(*this, state);
}

void Drevik_CmndButton::drawRect(const CGRect& rect) {
    const UIControlState current = state();
    const UIColor foreground = foregroundColorWithState(current);
    const bool pressed = (current & UIControlStateHighlighted) != 0;
    const bool selected = (current & UIControlStateSelected) != 0;
    // A true result means the icon was drawn; going on would put the letter on top of it.
    if (Drevik_Painter::sharedInstance().drawIconNamed(imageName_, rect, foreground, selected, pressed)) return;

    CGContextRef context = UIGraphicsGetCurrentContext();
    CGContextSetTextDrawingMode(context, CGTextDrawingMode::Fill);
    CGContextSetFillColorWithColor(context, foreground);
    NSStringAttributes attributes;
    // The lookup by name may find no font, in which case the default font is used, at its own
    // size.
    attributes.font = UIFont::fontWithName("Helvetica", kLetterFontSize).value_or(UIFont::defaultFont());
    attributes.foregroundColor = foreground;
    drawAtPoint(letterOf(imageName_), kLetterOrigin, attributes);
}

void Drevik_CmndButton::describe(Foundation::PropertyList& entry) const {
    // The base class fills the entry first, so the two keys below are added to its listing and win
    // over equal keys.
    UIKit::UIButton::describe(entry);
    entry["imageName"] = imageName_;
    entry["variation"] = variation_;
}

}  // namespace Drevik
