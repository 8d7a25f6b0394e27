#ifndef DREVIK_PAINTER_PAINTER_HPP
#define DREVIK_PAINTER_PAINTER_HPP

#include <memory>

#include "painter/Drevik_PainterImplementation.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"

namespace Drevik {

namespace Cendrova {
class AudioEngine;
}

// The product's look: the dark theme, the header title and the two panel backgrounds from the
// shared framework's pictures, knobs, lamps, buttons, switches, step keys and the program slider
// in the product's artwork (StyleKit), the item pictures of oscillator, noise, filter and routing
// types from its core's engine, and its own colours for command buttons that carry a variation.
// Everything else is the default look's; the default look's derived colours follow this look's
// container background and label text colours.
//
// Pictures are looked up by name in Shared_Information::frameworkBundle() on every call; a missing
// picture, a core that is gone, an engine that is not the product's, an unknown category or item
// draw nothing.
class Painter : public Drevik_PainterImplementation {
public:
    // initWithCore:
    explicit Painter(const std::shared_ptr<Drevik_Core>& core) : Drevik_PainterImplementation(core) {}

    // From now on every product core (Core) installs a new Painter over itself, in the painter
    // facade, as soon as it is initialised. Programs that show the editor call this once at
    // start; without it the cores install no look (the audio unit alone, rendering).
    static void installOnEveryNewCore();

    UIKit::UIColor containerBackgroundColor() override;
    UIKit::UIColor labelTextColor() override;
    UIKit::UIColor headerColor() override;
    std::shared_ptr<UIKit::UIImage> headerTitleImage() override;
    UIKit::UIColor soundPresetButtonBackgroundColor() override;
    std::shared_ptr<UIKit::UIImage> commonParmBackgroundImage() override;
    UIKit::UIColor commonParmBackgroundColor() override;
    UIKit::UIColor commonParmLabelColor() override;
    UIKit::UIColor commonParmButtonTextColor() override;
    std::shared_ptr<UIKit::UIImage> arpeggiatorBackgroundImage() override;
    UIKit::UIColor arpeggiatorContainerHeaderColor() override;
    UIKit::UIColor popoverBackgroundColor() override;

    // Buttons of variation 0 keep the default colours; the others are grey, white while
    // highlighted, yellow when selected (orange while highlighted), half transparent when disabled.
    UIKit::UIColor commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                         UIKit::UIControlState state) override;

    // Lamps and buttons of variation 0 take the first style, the others the second; switches of
    // variation 1 the second push switch, of variation 2 the round switch, the others the first.
    // Disabled is not shown but on knobs, step keys and the program slider.
    void drawLampWithFrame(const UIKit::CGRect& frame, float value, int variation) override;
    void drawButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) override;
    void drawSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) override;
    void drawSwitchSelectorWithFrame(const UIKit::CGRect& frame, int value, bool pressed, bool disabled,
                                     int variation) override;
    void drawKnobWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                           int variation) override;
    void drawStepButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool lighted, bool disabled,
                                 int variation) override;
    void drawArpPgSliderWithValue(float value, float switchPos, bool disabled) override;
    // The picture of the item whose id is the value, in the catalog the variation names
    // (Cendrova::DeviceItemCategory), stretched into the frame.
    void drawImageWithFrame(const UIKit::CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                            int badge, int variation) override;
};

// The engine's oscillator, noise, filter or routing catalog; for any other category an empty
// catalog in which every lookup finds nothing.
const Cendrova::DeviceItemCatalog& getDeviceItemCatalog(const Cendrova::AudioEngine& engine,
                                                        Cendrova::DeviceItemCategory category);

}  // namespace Drevik

#endif
