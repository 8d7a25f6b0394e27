#ifndef DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_MAINVWCNTRLR_HPP
#define DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_MAINVWCNTRLR_HPP

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_ScalableContainerView.hpp"
#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/Drevik_SynthFrmwrk_CmnPrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"
#include "screens/Drevik_SynthFrmwrk_FrameContainers.hpp"

namespace Drevik {

class PresetDocFileManager;

// The frame of the synthesizer's main screen, the screen the Audio Unit view controller presents
// full screen. Its interface file (the plug-in's, the pad application's or the phone
// application's) places the areas, which the screen finds by class: the editor frame's container,
// the keyboard area, the common-parameter strip's container and the side-edge button. The editor
// frame (header and editor scroll area) comes from an interface file of its own, whose buttons
// send their actions up the responder chain to the screen.
//
// The screen binds every control of its areas to the engine (Drevik_ViewController), plays the
// engine from the on-screen keyboard (8 octaves from octave 1, scrolled to note 48) through its
// MIDI queue on the engine's channel, lights the keys with the MIDI the engine puts out and marks
// the notes keyboard hold takes, follows the keyboard settings, keeps the sound-preset name
// current, and runs MIDI-learn mode, which disables the preset and the arpeggiator and settings
// buttons. On a pad in a plug-in host it builds the editor anew for the application layout while
// the window is taller than kAppLayoutHeight and for the plug-in layout otherwise.
//
// Subclasses supply the editor view (createEditorViewFor) and hear of the steps below through the
// hooks. Without a sound-preset library the preset buttons stay disabled. Main thread only.
class Drevik_SynthFrmwrk_MainVwCntrlr : public Drevik_MainViewController,
                                        public Drevik_KeybordDelegate,
                                        public Drevik_ScalableContainer_Delegate {
public:
    static constexpr const char* kPluginInterfaceFile = "SynthFrmwrk_MainFrm_Plugin";
    static constexpr const char* kPadAppInterfaceFile = "SynthFrmwrk_MainFrm_iPad_App";
    static constexpr const char* kPhoneAppInterfaceFile = "SynthFrmwrk_MainFrm_iPhone_App";
    static constexpr const char* kEditorFrameInterfaceFile = "SynthFrmwrk_EditorFrm";
    // 573 points times the single-precision 0.8.
    static constexpr double kAppLayoutHeight = 573.0 * double(0.8f);
    static constexpr int kKeyboardOctaves = 8;
    static constexpr int kKeyboardLowestOctave = 1;
    static constexpr int kKeyboardStartNote = 48;

    // initWithCore:; the interface file by the core's plug-in answer and the device.
    explicit Drevik_SynthFrmwrk_MainVwCntrlr(const std::shared_ptr<Drevik_Core>& core);

    static void registerClass(UIKit::UIClassRegistry& registry);
    // The main interface file for a plug-in or, outside one, for the device.
    static std::string mainInterfaceFile(bool isPlugin);

    bool hasKeyboard() const override { return kbdCntnrVw_ != nullptr; }

    // ---- Hooks for subclasses
    // The editor view for the idiom and layout; a plain one here.
    virtual std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> createEditorViewFor(UIKit::NSInteger idiom, bool isPlugin);
    // The last step of viewDidLoad.
    virtual void viewDidLoadWithUiIdiom(UIKit::NSInteger /*idiom*/, bool /*isPlugin*/) {}
    // After the editor view was built anew for another layout.
    virtual void uiLayoutDidChange(UIKit::NSInteger /*idiom*/, bool /*isPlugin*/) {}
    // After MIDI-learn mode changed.
    virtual void midiMappingUIDidShown(bool /*shown*/) {}

    // ---- Actions of the interface files' controls
    void actionLoadPrevSoundPreset(UIKit::UIView* sender);
    void actionLoadNextSoundPreset(UIKit::UIView* sender);
    // The sound-preset browser at the sender, the keyboard, side edge and strip still playable.
    void actionOpenSoundPresetBrowser(UIKit::UIView* sender);
    // The arpeggiator screen: nothing opens until that screen exists.
    void actionOpenArpeggiatorEditor(UIKit::UIView* sender);
    // The settings screen, beside the sender, with what creationPanelViewClasses and
    // creationPanelViewBlock hand it (showSettingsInView).
    void actionOpenSettings(UIKit::UIView* sender);
    // Toggles MIDI-learn mode.
    void actionMidiMapping(UIKit::UIView* sender);
    // Opens the common-parameter panel, modally or as a popover at the sender as the core shows
    // sub-screens, in the screen's MIDI-learn mode.
    void actionOpenCommonParam(UIKit::UIView* sender);
    // The common strip's other aspect.
    void actionToggleCommonParamVw(UIKit::UIView* sender);

    // ---- The keyboard's notes to the engine
    void keyDown(int note, int velocity) override;
    void keyUp(int note, int velocity) override;

    // The editor view's horizontal scale; 0 without an editor view.
    float scaleOfContent() override;
    // The views a popover of this screen lets touches through to: the MIDI-learn button (when
    // allowed), the side-edge button, the keyboard area and the common strip's container, those
    // that exist.
    std::vector<std::shared_ptr<UIKit::UIView>> passthroughViews_allowPassthroughMidiLearnButton(bool allow) const;

    void updateUI() override;
    void updateUI_SoundPresetName();

    // ---- What the screen found and made
    Drevik_SynthFrmwrk_EdtrVw* editorView() const { return edtrVw_.get(); }
    Drevik_SynthFrmwrk_EdtrFrmCntnrVw* edtrFrmCntnrVw() const { return edtrFrmCntnrVw_.get(); }
    Drevik_SynthFrmwrk_EdtrFrmVw* edtrFrmVw() const { return edtrFrmVw_.get(); }
    Drevik_SynthFrmwrk_KbdCntnrVw* kbdCntnrVw() const { return kbdCntnrVw_.get(); }
    Drevik_KeyboardScrollView* keyboardScrollVw() const { return keyboardScrollVw_.get(); }
    Drevik_SideEdgeButton* sideEdgeButton() const { return sideEdgeButton_.get(); }
    Drevik_SynthFrmwrk_CmnPrmCntnrVw* cmnPrmCntnrVw() const { return cmnPrmCntnrVw_.get(); }
    Drevik_SynthFrmwrk_CmnPrmVw* commonParamVw() const { return commonParamVw_.get(); }
    const std::vector<std::shared_ptr<UIKit::NSObject>>& viewsInEditorFrameNib() const {
        return viewsInEditorFrameNib_;
    }

    void receiveMidi(const MidiMessage& message) override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    void onChangeSettingWithKey(const std::string& key) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    // The engine's sound-preset library, when it has a full one.
    PresetDocFileManager* soundPresets() const;
    // Builds the editor view, puts it in the editor frame's scroll view and binds its controls.
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> buildEditorView(UIKit::NSInteger idiom, bool isPlugin);
    void exchangeEditorView(bool isPlugin);
    void setUpKeyboard();
    // Enables the header's buttons as MIDI-learn mode and the document library allow.
    void updateHeaderButtons();

    std::vector<std::shared_ptr<UIKit::NSObject>> viewsInEditorFrameNib_;
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrFrmCntnrVw> edtrFrmCntnrVw_;
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrFrmVw> edtrFrmVw_;
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> edtrVw_;
    std::shared_ptr<Drevik_SynthFrmwrk_KbdCntnrVw> kbdCntnrVw_;
    std::shared_ptr<Drevik_KeyboardScrollView> keyboardScrollVw_;
    std::shared_ptr<Drevik_SideEdgeButton> sideEdgeButton_;
    std::shared_ptr<Drevik_SynthFrmwrk_CmnPrmCntnrVw> cmnPrmCntnrVw_;
    std::shared_ptr<Drevik_SynthFrmwrk_CmnPrmVw> commonParamVw_;
};

}  // namespace Drevik

#endif
