#ifndef DREVIK_PAINTER_DREVIK_PAINTER_HPP
#define DREVIK_PAINTER_DREVIK_PAINTER_HPP

#include <memory>
#include <string>

#include "painter/Drevik_PainterImplementation.hpp"

namespace Drevik {

// The painter facade: the one object every control and screen asks for its colours, pictures and
// drawings. Each operation hands its arguments unchanged to the installed look and gives back its
// answer; the facade decides nothing. It starts with a default look without core; the product's
// core installs its own look after initialising. A new look is used from the next call on:
// nothing is redrawn, and what a view took when it loaded stays as it was.
//
// Without a look (impl set to none) colours are clear, pictures absent, the scroll-bar height 0
// and drawings draw nothing. Main thread only, but for the first sharedInstance.
class Drevik_Painter {
public:
    // The one facade, made on the first call from any thread and never destroyed, so views that
    // draw late in the process's exit still find it.
    static Drevik_Painter& sharedInstance();
    // Installs the look in the shared facade; the previous look is let go.
    static void setImplimatation(std::shared_ptr<Drevik_PainterImplementation> look);

    const std::shared_ptr<Drevik_PainterImplementation>& impl() const { return impl_; }
    void setImpl(std::shared_ptr<Drevik_PainterImplementation> look) { impl_ = std::move(look); }

    // ---- Colours and pictures
    UIKit::UIColor containerBackgroundColor() const;
    UIKit::UIColor labelTextColor() const;
    UIKit::UIColor headerColor() const;
    std::shared_ptr<UIKit::UIImage> headerTitleImage() const;
    UIKit::UIColor soundPresetButtonBackgroundColor() const;
    UIKit::UIColor soundPresetButtonForegroundColor() const;
    UIKit::UIColor editorContainerBackgroundColor() const;
    UIKit::UIColor keyboardBackgroundColor() const;
    int keyboardScrollBarHeight() const;
    UIKit::UIColor popoverBackgroundColor() const;
    UIKit::UIColor popoverHeaderColor() const;
    std::shared_ptr<UIKit::UIImage> commonParmBackgroundImage() const;
    UIKit::UIColor commonParmBackgroundColor() const;
    UIKit::UIColor commonParmLabelColor() const;
    UIKit::UIColor commonParmButtonTextColor() const;
    std::shared_ptr<UIKit::UIImage> arpeggiatorBackgroundImage() const;
    UIKit::UIColor arpeggiatorContainerBackgroundColor() const;
    UIKit::UIColor arpeggiatorContainerHeaderColor() const;
    UIKit::UIColor arpeggiatorNumericIndicatorColor() const;
    UIKit::UIColor tintColor() const;

    // ---- Command-button icons
    void drawIconNewFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconSaveFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconNewFolderWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconRenameWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconGoBackWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconGoForwardWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconSettingsWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconMIDIWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconArpeggioWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconCloseWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconTempoWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconSendWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconDeleteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconHomeWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconTuneWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconCopyWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconPasteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconRecallWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconShaperWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconSoundOffWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconSoundOnWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconDuplicateWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconMoveWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconCommonParamWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) const;
    void drawIconAltWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool selected,
                              bool pressed) const;
    // The icon of a command button's image name, through the operation of that name ("Alt" also
    // takes selected, "MIDI" is drawn unselected); false, drawing nothing, for a name that is no
    // icon's (names are matched exactly, letter case included).
    bool drawIconNamed(const std::string& imageName, const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                       bool selected, bool pressed) const;

    // ---- Command-button colours
    UIKit::UIColor commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                         UIKit::UIControlState state) const;
    UIKit::UIColor commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                         UIKit::UIControlState state) const;

    // ---- Controls
    void drawControlStatusWithFrame(const UIKit::CGRect& frame, bool showDetailInfo, int midiCh, int midiStatus,
                                    int midiNumber, bool selected, bool pressed) const;
    void drawLampWithFrame(const UIKit::CGRect& frame, float value, int variation) const;
    void drawButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) const;
    void drawSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) const;
    void drawSwitchSelectorWithFrame(const UIKit::CGRect& frame, int value, bool pressed, bool disabled,
                                     int variation) const;
    void drawKnobWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole, int variation) const;
    void drawSliderWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                             int variation) const;
    void drawSideEdgeButtonWithFrame(const UIKit::CGRect& frame, bool pressed) const;
    void drawStepButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool lighted, bool disabled,
                                 int variation) const;
    void drawArpPgSliderWithValue(float value, float switchPos, bool disabled) const;
    void drawKeyBlackWithFrame(const UIKit::CGRect& frame, bool pressed, bool held) const;
    void drawKeyWhiteWithFrame(const UIKit::CGRect& frame, bool pressed, bool held) const;
    void drawImageWithFrame(const UIKit::CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                            int badge, int variation) const;
    void drawShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double mid, double hi) const;
    void drawIntShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double hi, double min,
                                double max) const;

private:
    Drevik_Painter();

    // The look's answer, or what no look answers (a clear colour, no picture, 0, nothing drawn).
    template <typename Result, typename... Parameters, typename... Arguments>
    Result ask(Result (Drevik_PainterImplementation::*operation)(Parameters...), Arguments&&... arguments) const {
        if (!impl_) return Result();
        return (impl_.get()->*operation)(std::forward<Arguments>(arguments)...);
    }

    std::shared_ptr<Drevik_PainterImplementation> impl_;
};

}  // namespace Drevik

#endif
