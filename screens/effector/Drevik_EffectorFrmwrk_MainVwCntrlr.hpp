#ifndef DREVIK_SCREENS_EFFECTOR_DREVIK_EFFECTORFRMWRK_MAINVWCNTRLR_HPP
#define DREVIK_SCREENS_EFFECTOR_DREVIK_EFFECTORFRMWRK_MAINVWCNTRLR_HPP

#include <memory>
#include <vector>

#include "controls/Drevik_ScalableContainerView.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_EdtrFrmVw.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_EdtrVw.hpp"

namespace Drevik {

class PresetDocFileManager;

// The main screen of an effect plug-in built on the framework: its interface file holds the
// editor frame's container; the editor frame (header and editor scroll area) comes from an
// interface file of its own, whose buttons send their actions up the responder chain to the
// screen. The screen binds the editor's controls to the engine (Drevik_ViewController), keeps the
// sound-preset name current, steps through the sound presets, switches the engine's sound on and
// off (the button shows "SoundOn" or, selected, "SoundOff"), and runs MIDI-learn mode, which
// disables the preset and settings buttons. On a pad in a plug-in host it builds the editor anew
// for the application layout while the window is taller than kAppLayoutHeight and for the plug-in
// layout otherwise. Outside a plug-in, a muted engine is told of in a popover at the sound button
// when the screen appears.
//
// A subclass supplies the editor view (createEditorViewFor; an empty yellow surface here) and
// hears of the steps below through the hooks. The screen exists only over a core. Main thread
// only.
class Drevik_EffectorFrmwrk_MainVwCntrlr : public Drevik_MainViewController, public Drevik_ScalableContainer_Delegate {
public:
    static constexpr const char* kMainInterfaceFile = "EffectorFrmwrk_MainFrm_EdtrCntnrVw";
    static constexpr const char* kEditorFrameInterfaceFile = "EffectorFrmwrk_EditorFrm";
    // 573 points times the single-precision 0.8.
    static constexpr double kAppLayoutHeight = 573.0 * double(0.8f);
    static constexpr const char* kMuteWarning = "This app is muted to avoid audio feedback.";

    // initWithCore:; also loads the editor frame's interface file.
    explicit Drevik_EffectorFrmwrk_MainVwCntrlr(const std::shared_ptr<Drevik_Core>& core);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // ---- Hooks for subclasses
    // The editor view for the idiom and layout; the default one here.
    virtual std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> createEditorViewFor(UIKit::NSInteger idiom, bool isPlugin);
    // The last step of viewDidLoad.
    virtual void viewDidLoadWithUiIdiom(UIKit::NSInteger /*idiom*/, bool /*isPlugin*/) {}
    // After the editor view was built anew for another layout.
    virtual void uiLayoutDidChange(UIKit::NSInteger /*idiom*/, bool /*isPlugin*/) {}
    // After MIDI-learn mode changed.
    virtual void midiMappingUIDidShown(bool /*shown*/) {}

    // ---- Actions of the editor frame's buttons
    void actionLoadPrevSoundPreset(UIKit::UIView* sender);
    void actionLoadNextSoundPreset(UIKit::UIView* sender);
    // The sound-preset browser and the settings screen: nothing opens until those screens exist.
    void actionOpenSoundPresetBrowser(UIKit::UIView* sender);
    void actionOpenSettings(UIKit::UIView* sender);
    // The engine's sound off when on and on when off.
    void actionSoundOnOff(UIKit::UIView* sender);
    // Toggles MIDI-learn mode.
    void actionMidiMapping(UIKit::UIView* sender);

    // ---- What the screen holds
    Drevik_EffectorFrmwrk_EdtrFrmCntnrVw* edtrFrmCntnrVw() const { return edtrFrmCntnrVw_.get(); }
    Drevik_EffectorFrmwrk_EdtrFrmVw* edtrFrmVw() const { return edtrFrmVw_.get(); }
    Drevik_EffectorFrmwrk_EdtrVw* editorView() const { return edtrVw_.get(); }
    const std::vector<std::shared_ptr<Foundation::NSObject>>& viewsInEditorFrameNib() const {
        return viewsInEditorFrameNib_;
    }

    // The editor view's scale; 0 without one.
    float scaleOfContent() override;
    // The screen's top and bottom edges go to the screen before the system's gestures.
    UIKit::UIRectEdge preferredScreenEdgesDeferringSystemGestures() const {
        return UIKit::UIRectEdgeTop | UIKit::UIRectEdgeBottom;
    }
    // The views a popover lets touches through to: the MIDI-learn button when allowed.
    std::vector<std::shared_ptr<UIKit::UIView>> passthroughViews_allowPassthroughMidiLearnButton(bool allow) const;

    void updateUI() override;
    void updateUI_SoundPresetName();
    void updateUI_muteButton();

    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

private:
    // The engine's sound-preset library, when it is a full document library.
    PresetDocFileManager* soundPresets() const;
    // _createEditorViewFor:isPlugin:: the hook's view, placed in the frame's scroll view and bound.
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> buildEditorView(UIKit::NSInteger idiom, bool isPlugin);
    void exchangeEditorView(bool isPlugin);
    void enableHeaderButtons();
    // Outside a plug-in, a muted engine is told of.
    void warnOfMuteOutsideAPlugin();

    std::vector<std::shared_ptr<Foundation::NSObject>> viewsInEditorFrameNib_;
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrFrmCntnrVw> edtrFrmCntnrVw_;
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrFrmVw> edtrFrmVw_;
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> edtrVw_;
};

}  // namespace Drevik

#endif
