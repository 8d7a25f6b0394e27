/*
 * Answers a look's requests for colours and pictures, and forwards control drawing to StyleKit
 * after turning the variation number into one of its styles. The hook registered with Core builds
 * a Painter around the core it receives and hands it to the Drevik_Painter facade, so registration
 * has to precede the cores that should get this look. Item pictures take the longest path: the
 * core's engine gives a catalog, the catalog an item, and the item's name a picture in the
 * framework bundle. A step that fails on that path ends the call with nothing drawn.
 */
#include "painter/Painter.hpp"

#include <string>

#include "painter/artwork/StyleKit.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "plugin/Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik {

namespace {

using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UIImage;

// Components written k/255 are single-precision quotients.
UIColor opaque255(float red, float green, float blue) {
    return UIColor::colorWithRed(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0);
}

// The local shared_ptr owns the bundle until imageNamed returns, because that call receives a bare
// pointer.
std::shared_ptr<UIImage> frameworkImage(const std::string& name) {
    const std::shared_ptr<Foundation::NSBundle> bundle = Shared_Information::frameworkBundle();
    return UIImage::imageNamed(name, bundle.get());
}

// Control states are bit masks, so one value can be highlighted and selected at once; testing a
// bit instead of comparing for equality keeps such combinations working.
bool has(UIKit::UIControlState state, UIKit::UIControlState bit) { return (state & bit) != 0; }

// Its signature has to stay the one Core::setLookInstaller accepts, since the function is passed
// by address.
void installPainter(const std::shared_ptr<Drevik_Core>& core) {
    Drevik_Painter::setImplimatation(std::make_shared<Painter>(core));
}

// The catalog of a category the engine has none of.
class EmptyItemCatalog : public Cendrova::DeviceItemCatalog {};

}  // namespace

// Nothing is painted or allocated for a look at this point; a Painter comes into being when the
// hook runs with a core.
void Painter::installOnEveryNewCore() { Core::setLookInstaller(&installPainter); }

// ---- Colours and pictures

UIColor Painter::containerBackgroundColor() { return opaque255(17, 14, 21); }
UIColor Painter::labelTextColor() { return UIColor::whiteColor(); }
UIColor Painter::headerColor() { return opaque255(30, 30, 35); }
std::shared_ptr<UIImage> Painter::headerTitleImage() { return frameworkImage("headerTitle"); }
UIColor Painter::soundPresetButtonBackgroundColor() { return UIColor::colorWithRed(0.15, 0.15, 0.15, 1.0); }
std::shared_ptr<UIImage> Painter::commonParmBackgroundImage() { return frameworkImage("commonParam_background"); }
UIColor Painter::commonParmBackgroundColor() { return opaque255(48, 48, 48); }
UIColor Painter::commonParmLabelColor() { return UIColor::whiteColor(); }
UIColor Painter::commonParmButtonTextColor() { return UIColor::whiteColor(); }
std::shared_ptr<UIImage> Painter::arpeggiatorBackgroundImage() { return frameworkImage("arpeggiator_background"); }
UIColor Painter::arpeggiatorContainerHeaderColor() { return opaque255(34, 33, 43); }
UIColor Painter::popoverBackgroundColor() { return UIColor::colorWithRed(0.3, 0.3, 0.3, 1.0); }

// ---- Command buttons

UIColor Painter::commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                       UIKit::UIControlState state) {
    if (button.variation() == 0)
        return Drevik_PainterImplementation::commandButtonForegroundColorWithState(button, state);
    const bool highlighted = has(state, UIKit::UIControlStateHighlighted);
    const UIColor idle = UIColor::colorWithRed(0.6, 0.6, 0.6, 1.0);
    // Disabled is tested before selected, so a button that is both shows grey or white at half
    // alpha and not yellow. Disabled, selected and highlighted together give white at alpha 0.5.
    if (has(state, UIKit::UIControlStateDisabled)) {
        return (highlighted ? UIColor::whiteColor() : idle).colorWithAlphaComponent(0.5);
    }
    if (has(state, UIKit::UIControlStateSelected)) {
        return highlighted ? UIColor_Drevik::drevikOrangeColor() : UIColor_Drevik::drevikYellowColor();
    }
    return highlighted ? UIColor::whiteColor() : idle;
}

// ---- Controls

void Painter::drawLampWithFrame(const CGRect& frame, float value, int variation) {
    if (variation != 0) {
        StyleKit::drawLamp2WithFrame(frame, value);
    } else {
        StyleKit::drawLampWithFrame(frame, value);
    }
}

void Painter::drawButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool, int variation) {
    if (variation != 0) {
        StyleKit::drawButton2WithFrame(frame, selected, pressed);
    } else {
        StyleKit::drawButtonWithFrame(frame, selected, pressed);
    }
}

void Painter::drawSwitchWithFrame(const CGRect& frame, bool selected, bool pressed, bool, int variation) {
    // A variation without a case of its own, 0 or 7 for example, falls to the first push switch,
    // so unknown numbers still draw a control.
    switch (variation) {
        case 1:
            StyleKit::drawPushSwitch2WithFrame(frame, selected, pressed);
            break;
        case 2:
            StyleKit::drawCendrovaSwitchWithFrame(frame, selected, pressed);
            break;
        default:
            StyleKit::drawPushSwitchWithFrame(frame, selected, pressed);
            break;
    }
}

void Painter::drawSwitchSelectorWithFrame(const CGRect& frame, int value, bool pressed, bool, int) {
    // StyleKit takes pressed before value here, the reverse of this method's own order; both
    // convert implicitly, so a swap would compile without an error.
    StyleKit::drawPushSwitchSelectorWithFrame(frame, pressed, value);
}

void Painter::drawKnobWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole, int variation) {
    StyleKit::drawKnobWithFrame(frame, value, disabled, isBipole, variation);
}

void Painter::drawStepButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool lighted, bool disabled,
                                      int) {
    StyleKit::drawStepButtonWithFrame(frame, selected, pressed, lighted, disabled);
}

void Painter::drawArpPgSliderWithValue(float value, float switchPos, bool disabled) {
    StyleKit::drawArpPgSliderWithValue(value, switchPos, disabled);
}

void Painter::drawImageWithFrame(const CGRect& frame, int value, bool, bool, bool, int, int variation) {
    // Holding the shared_ptr for the whole call keeps the core alive while the engine pointer
    // taken from it is in use.
    const std::shared_ptr<Drevik_Core> owner = core();
    if (!owner) return;
    // The cast gives null both for a core without an engine and for an engine of another type, so
    // one test covers the two cases.
    const auto* engine = dynamic_cast<const Cendrova::AudioEngine*>(owner->audioEngine());
    if (!engine) return;
    // The casts accept values outside the valid range: a variation that matches no category ends
    // at the empty catalog, and a value of -1 becomes the largest unsigned number before the
    // lookup.
    const Cendrova::DeviceItem& item =
        getDeviceItemCatalog(*engine, static_cast<Cendrova::DeviceItemCategory>(variation))
            .find(static_cast<unsigned>(value));
    if (item.isNull) return;
    if (const std::shared_ptr<UIImage> picture = frameworkImage(item.name)) picture->drawInRect(frame);
}

const Cendrova::DeviceItemCatalog& getDeviceItemCatalog(const Cendrova::AudioEngine& engine,
                                                        Cendrova::DeviceItemCategory category) {
    switch (category) {
        case Cendrova::DeviceItemCategory::Oscillator:
            return engine.oscItemCatalog;
        case Cendrova::DeviceItemCategory::Noise:
            return engine.noiseItemCatalog;
        case Cendrova::DeviceItemCategory::Filter:
            return engine.filterItemCatalog;
        case Cendrova::DeviceItemCategory::Router:
            return engine.routerItemCatalog;
    }
    // Reached when no case matched. The object is static because the function returns a reference,
    // which must outlive the call; it is built on the first such request and shared by later ones.
    static const EmptyItemCatalog empty;
    return empty;
}

}  // namespace Drevik
