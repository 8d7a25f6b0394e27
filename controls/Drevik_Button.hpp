#ifndef DREVIK_CONTROLS_DREVIK_BUTTON_HPP
#define DREVIK_CONTROLS_DREVIK_BUTTON_HPP

#include "platform/ui/UIButton.hpp"

namespace Drevik {

// A push button drawn as the painter's button face: selected, pressed (highlighted) and disabled
// from its state, and its variation. Every control event marks it for redrawing. Main thread only.
class Drevik_Button : public UIKit::UIButton {
public:
    explicit Drevik_Button(const UIKit::CGRect& frame);
    explicit Drevik_Button(UIKit::NSCoder& coder);

    // Interface files set "variation" as a runtime attribute.
    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;

    int variation() const { return variation_; }
    // Stored only: the new style shows at the next redraw something else asks for.
    void setVariation(int variation) { variation_ = variation; }

    void drawRect(const UIKit::CGRect& rect) override;

private:
    int variation_ = 0;
};

// The narrow button at the side edge of the main screen, drawn by the painter, pressed while
// highlighted. Every control event marks it for redrawing. Main thread only.
class Drevik_SideEdgeButton : public UIKit::UIButton {
public:
    explicit Drevik_SideEdgeButton(const UIKit::CGRect& frame);
    explicit Drevik_SideEdgeButton(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;
    void drawRect(const UIKit::CGRect& rect) override;
};

// The set-up every painter-drawn button makes once, whichever road made it: a clear background,
// and a redraw for every control event.
void initPainterDrawnButton(UIKit::UIButton& button);

}  // namespace Drevik

#endif
