#ifndef DREVIK_PAINTER_DREVIK_PAINTERIMPLEMENTATION_HPP
#define DREVIK_PAINTER_DREVIK_PAINTERIMPLEMENTATION_HPP

#include <memory>

#include "painter/Drevik_CmndButtonStyle.hpp"
#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIKitTypes.hpp"

namespace Drevik {

class Drevik_Core;

// A look: every colour, picture and control drawing of the editor. This class is the default
// look and the base of every other; its operations are the painter's whole interface, which
// the facade (Drevik_Painter) forwards. The default look answers from the platform's standard
// colours and the palette, draws icons and controls with Drevik_StyleKit in the kit colours, and
// has no item pictures. A subclass overrides what it changes; the derived colours ask the look
// itself for its container background or label text colour, so they follow such an override.
//
// A look keeps its core weakly: installed looks live as long as the process, and must not keep a
// closed instance's engine alive. A look whose core is gone answers as one that never had a core.
// Nothing is cached; every answer is worked out anew. Main thread only.
class Drevik_PainterImplementation {
public:
    // The look the facade makes for itself: no core.
    Drevik_PainterImplementation() = default;
    // initWithCore: a look for one instance's core (may be none).
    explicit Drevik_PainterImplementation(const std::shared_ptr<Drevik_Core>& core) : core_(core) {}
    virtual ~Drevik_PainterImplementation() = default;
    Drevik_PainterImplementation(const Drevik_PainterImplementation&) = delete;
    Drevik_PainterImplementation& operator=(const Drevik_PainterImplementation&) = delete;

    // The core given at creation while it lives; none otherwise.
    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }

    // ---- Colours and pictures. Pictures may be absent.
    virtual UIKit::UIColor containerBackgroundColor();
    virtual UIKit::UIColor labelTextColor();
    virtual UIKit::UIColor headerColor();
    virtual std::shared_ptr<UIKit::UIImage> headerTitleImage();
    virtual UIKit::UIColor soundPresetButtonBackgroundColor();
    virtual UIKit::UIColor soundPresetButtonForegroundColor();
    virtual UIKit::UIColor editorContainerBackgroundColor();
    virtual UIKit::UIColor keyboardBackgroundColor();
    // In points.
    virtual int keyboardScrollBarHeight();
    virtual UIKit::UIColor popoverBackgroundColor();
    virtual UIKit::UIColor popoverHeaderColor();
    virtual std::shared_ptr<UIKit::UIImage> commonParmBackgroundImage();
    virtual UIKit::UIColor commonParmBackgroundColor();
    virtual UIKit::UIColor commonParmLabelColor();
    virtual UIKit::UIColor commonParmButtonTextColor();
    virtual std::shared_ptr<UIKit::UIImage> arpeggiatorBackgroundImage();
    virtual UIKit::UIColor arpeggiatorContainerBackgroundColor();
    virtual UIKit::UIColor arpeggiatorContainerHeaderColor();
    virtual UIKit::UIColor arpeggiatorNumericIndicatorColor();
    virtual UIKit::UIColor tintColor();

    // ---- Command-button icons, filled in the foreground colour into the frame; pressed puts
    // the light plate behind the icon.
    virtual void drawIconNewFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconSaveFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconNewFolderWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconRenameWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconGoBackWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconGoForwardWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconSettingsWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    // The connector face without its selected form.
    virtual void drawIconMIDIWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconArpeggioWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconCloseWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconTempoWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconSendWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconDeleteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconHomeWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconTuneWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconCopyWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconPasteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconRecallWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconShaperWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconSoundOffWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconSoundOnWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconDuplicateWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconMoveWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed);
    virtual void drawIconCommonParamWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                                              bool pressed);
    virtual void drawIconAltWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool selected,
                                      bool pressed);

    // ---- Command-button colours for a control state (highlighted, disabled and selected bits).
    virtual UIKit::UIColor commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                                 UIKit::UIControlState state);
    virtual UIKit::UIColor commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                                 UIKit::UIControlState state);

    // ---- Controls, each drawn into the frame of its drawing pass.
    // The MIDI-assignment badge: with detail, the assigned message's status byte and number.
    virtual void drawControlStatusWithFrame(const UIKit::CGRect& frame, bool showDetailInfo, int midiCh, int midiStatus,
                                            int midiNumber, bool selected, bool pressed);
    virtual void drawLampWithFrame(const UIKit::CGRect& frame, float value, int variation);
    virtual void drawButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                                     int variation);
    virtual void drawSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                                     int variation);
    virtual void drawSwitchSelectorWithFrame(const UIKit::CGRect& frame, int value, bool pressed, bool disabled,
                                             int variation);
    // Value 0..1 is the indicator's position.
    virtual void drawKnobWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                                   int variation);
    virtual void drawSliderWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                                     int variation);
    virtual void drawSideEdgeButtonWithFrame(const UIKit::CGRect& frame, bool pressed);
    virtual void drawStepButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool lighted,
                                         bool disabled, int variation);
    // In the view's own coordinates (laid out about 32 x 130 points); switchPos 0..6.
    virtual void drawArpPgSliderWithValue(float value, float switchPos, bool disabled);
    virtual void drawKeyBlackWithFrame(const UIKit::CGRect& frame, bool pressed, bool held);
    virtual void drawKeyWhiteWithFrame(const UIKit::CGRect& frame, bool pressed, bool held);
    // An image control: value is the item id, variation the item category. The default look has
    // no item pictures and draws a placeholder naming the value, the badge and the variation.
    virtual void drawImageWithFrame(const UIKit::CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                                    int badge, int variation);
    virtual void drawShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double mid, double hi);
    virtual void drawIntShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double hi, double min,
                                        double max);

private:
    const std::weak_ptr<Drevik_Core> core_{};
};

}  // namespace Drevik

#endif
