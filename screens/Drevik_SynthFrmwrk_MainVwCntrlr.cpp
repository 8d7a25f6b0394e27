/*
 * Joins the synthesizer's main screen to the core. The constructor loads the interface files;
 * viewDidLoad then finds the areas by class, hangs the editor frame, editor, keyboard and common
 * strip into them, in that order, and binds the editor's and the strip's controls to engine
 * parameters. Key touches leave as MIDI messages, while MIDI, notifications and setting changes
 * from the core come back to the keyboard and the header. A view that was not found stays null, so
 * the methods test for it before use. MIDI-learn mode is kept by the base class, and the header
 * buttons are recomputed from it.
 */
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"

#include <cstdio>

#include "engine/iAudioEngine.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/SettingsKeys.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/CommonParam_VwCtrlr.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// MIDI status values with a zero channel nibble: MidiMessage is given the channel as a separate
// argument, and receiveMidi compares them with the bare message type.
constexpr int NOTE_OFF = 0x80;
constexpr int NOTE_ON = 0x90;
constexpr int SOUND_CONTENT = 0x10000;

NSInteger deviceIdiom() { return static_cast<NSInteger>(Foundation::UIDevice::currentDevice().userInterfaceIdiom()); }

constexpr NSInteger IDIOM_PAD = static_cast<NSInteger>(Foundation::UIUserInterfaceIdiom::Pad);

// Turns the raw pointer of the search into shared ownership, so a member filled from it keeps its
// view alive even outside the hierarchy. Null when the tree holds no such view.
template <class T>
std::shared_ptr<T> findInView(UIView& view) {
    T* found = findDescendantWithClass<T>(view);
    return found ? found->template sharedAs<T>() : nullptr;
}

}  // namespace

std::string Drevik_SynthFrmwrk_MainVwCntrlr::mainInterfaceFile(bool isPlugin) {
    // The plug-in answer is tested before the device, so a plug-in on a pad gets the plug-in file
    // and not the pad application's.
    if (isPlugin) return kPluginInterfaceFile;
    return deviceIdiom() == IDIOM_PAD ? kPadAppInterfaceFile : kPhoneAppInterfaceFile;
}

// mainInterfaceFile is static because it runs here before the base class is constructed. A null
// core counts as an application.
Drevik_SynthFrmwrk_MainVwCntrlr::Drevik_SynthFrmwrk_MainVwCntrlr(const std::shared_ptr<Drevik_Core>& core)
    : Drevik_MainViewController(core, mainInterfaceFile(core && core->isPlugin()),
                                Shared_Information::frameworkBundle()) {
    NibError error;
    // Loaded without an owner and held in the member until viewDidLoad picks the frame out. An
    // error is only printed: if no frame came out, edtrFrmVw_ stays null and the screen runs
    // without its header.
    viewsInEditorFrameNib_ = UINib::nibWithNibName(kEditorFrameInterfaceFile, Shared_Information::frameworkBundle())
                                 ->instantiateWithOwner(nullptr, &error);
    if (!error.message.empty()) std::fprintf(stderr, "%s\n", error.description().c_str());
}

void Drevik_SynthFrmwrk_MainVwCntrlr::registerClass(UIClassRegistry& registry) {
    using Screen = Drevik_SynthFrmwrk_MainVwCntrlr;
    registry.add<Screen>("Drevik_SynthFrmwrk_MainVwCntrlr", "Drevik_MainViewController")
        .action("actionLoadPrevSoundPreset:", &Screen::actionLoadPrevSoundPreset)
        .action("actionLoadNextSoundPreset:", &Screen::actionLoadNextSoundPreset)
        .action("actionOpenSoundPresetBrowser:", &Screen::actionOpenSoundPresetBrowser)
        .action("actionOpenArpeggiatorEditor:", &Screen::actionOpenArpeggiatorEditor)
        .action("actionOpenSettings:", &Screen::actionOpenSettings)
        .action("actionMidiMapping:", &Screen::actionMidiMapping)
        .action("actionOpenCommonParam:", &Screen::actionOpenCommonParam)
        .action("actionToggleCommonParamVw:", &Screen::actionToggleCommonParamVw);
}

PresetDocFileManager* Drevik_SynthFrmwrk_MainVwCntrlr::soundPresets() const {
    iAudioEngine* engine = audioEngine();
    // The cast gives null when the engine's file manager is of another class, so callers treat
    // that case like having no library at all.
    return engine ? dynamic_cast<PresetDocFileManager*>(engine->soundPresetFileManager()) : nullptr;
}

// ---- Loading

void Drevik_SynthFrmwrk_MainVwCntrlr::viewDidLoad() {
    // Must come first: it loads the screen's own controls and leaves MIDI-learn mode off. The
    // editor and the common strip are added after it, which is why each needs a
    // setupDescendantUiControlsWithView call of its own.
    Drevik_MainViewController::viewDidLoad();
    const std::shared_ptr<Drevik_Core> core = this->core();
    const NSInteger idiom = deviceIdiom();
    const bool plugin = core && core->isPlugin();
    UIView& root = *view();

    edtrFrmCntnrVw_ = findInView<Drevik_SynthFrmwrk_EdtrFrmCntnrVw>(root);
    // The interface file may yield several top-level objects; the first editor frame among them is
    // taken.
    for (const std::shared_ptr<NSObject>& object : viewsInEditorFrameNib_) {
        if (auto frame = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_EdtrFrmVw>(object)) {
            edtrFrmVw_ = frame;
            break;
        }
    }
    if (edtrFrmVw_) {
        edtrFrmVw_->setIsPlugin(plugin);
        if (edtrFrmCntnrVw_) edtrFrmCntnrVw_->addSubview(edtrFrmVw_);
    }
    // Needs edtrFrmVw_ set already, since buildEditorView puts the editor into that frame's scroll
    // view.
    edtrVw_ = buildEditorView(idiom, plugin);

    kbdCntnrVw_ = findInView<Drevik_SynthFrmwrk_KbdCntnrVw>(root);
    if (kbdCntnrVw_) setUpKeyboard();
    cmnPrmCntnrVw_ = findInView<Drevik_SynthFrmwrk_CmnPrmCntnrVw>(root);
    if (cmnPrmCntnrVw_) {
        commonParamVw_ = Drevik_SynthFrmwrk_CmnPrmVw::createInstanceFor(idiom, plugin);
        if (commonParamVw_) {
            cmnPrmCntnrVw_->addSubview(commonParamVw_);
            setupDescendantUiControlsWithView(*commonParamVw_);
        }
    }
    sideEdgeButton_ = findInView<Drevik_SideEdgeButton>(root);
    updateHeaderButtons();
    // Kept last so that a subclass's hook finds the areas, editor, keyboard and strip already in
    // their members.
    viewDidLoadWithUiIdiom(idiom, plugin);
}

void Drevik_SynthFrmwrk_MainVwCntrlr::setUpKeyboard() {
    const std::shared_ptr<Drevik_Core> core = this->core();
    // The settings come from the core, so without one no keyboard is made and keyboardScrollVw_
    // stays null, which receiveMidi and onChangeSettingWithKey test for.
    if (!core) return;
    const Drevik_Settings& settings = *core->settings();
    const CGSize area = kbdCntnrVw_->bounds().size;
    // The area's present size is only a start, as the container fits the keyboard to its bounds at
    // each layout. A scroll bar position of 1 means the bottom here, as in onChangeSettingWithKey.
    keyboardScrollVw_ = std::make_shared<Drevik_KeyboardScrollView>(
        CGRectMake(0, 0, area.width, area.height), kKeyboardOctaves, kKeyboardLowestOctave, settings.keyboardSize(),
        settings.keyboardPianoLayout(), static_cast<float>(Drevik_Painter::sharedInstance().keyboardScrollBarHeight()),
        settings.keyboardScrollBarPos() == 1, [] { return std::make_shared<Drevik_MusicalKeyView>(); });
    keyboardScrollVw_->setKeybordDelegate(this);
    kbdCntnrVw_->addSubview(keyboardScrollVw_);
    keyboardScrollVw_->scrollToNoteNumber(kKeyboardStartNote, false);
    // Registers the screen as a MIDI observer only once there is a keyboard to light; the base
    // destructor takes the registration back.
    setReceivingMidi(true);
}

std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> Drevik_SynthFrmwrk_MainVwCntrlr::createEditorViewFor(NSInteger /*idiom*/,
                                                                                                bool /*isPlugin*/) {
    return std::make_shared<Drevik_SynthFrmwrk_EdtrVw>();
}

std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> Drevik_SynthFrmwrk_MainVwCntrlr::buildEditorView(NSInteger idiom,
                                                                                            bool isPlugin) {
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> editor = createEditorViewFor(idiom, isPlugin);
    if (!editor) return nullptr;
    // Records the layout the editor is built for. viewWillLayoutSubviews compares this record with
    // the height, so a plug-in editor left at the default false would be built anew at every low
    // layout pass.
    editor->setUiIdiom(idiom);
    editor->setIsPlugin(isPlugin);
    if (edtrFrmVw_) {
        if (UIScrollView* scroll = edtrFrmVw_->edtrCntnrScrlVw()) scroll->addSubview(editor);
        // The frame scales the new editor at its next layout.
        edtrFrmVw_->setNeedsLayout();
    }
    // Done for the new editor alone, and before the caller stores it in edtrVw_. The bound
    // controls start from the present parameter values.
    setupDescendantUiControlsWithView(*editor);
    return editor;
}

// ---- The pad plug-in's two layouts

void Drevik_SynthFrmwrk_MainVwCntrlr::viewWillLayoutSubviews() {
    const std::shared_ptr<Drevik_Core> core = this->core();
    // kAppLayoutHeight is about 458.4. At height 500 an editor built for the plug-in is exchanged
    // for the application's; the next pass at 500 finds isPlugin false and does nothing; at 400 it
    // is exchanged back. A height equal to the limit counts as the plug-in layout. Without an
    // editor view there is nothing to compare, so none is built here.
    if (deviceIdiom() == IDIOM_PAD && core && core->isPlugin() && edtrVw_) {
        const double height = view()->frame().size.height;
        if (height > kAppLayoutHeight && edtrVw_->isPlugin()) {
            exchangeEditorView(false);
        } else if (height <= kAppLayoutHeight && !edtrVw_->isPlugin()) {
            exchangeEditorView(true);
        }
    }
    // Called after the exchange, so the base's step already runs with the new editor in place.
    Drevik_MainViewController::viewWillLayoutSubviews();
}

void Drevik_SynthFrmwrk_MainVwCntrlr::exchangeEditorView(bool isPlugin) {
    // Leaves MIDI-learn mode while the old overlays are still known, which stops the learning,
    // resets the header and makes the new editor's overlays start hidden.
    if (showControlStatusView()) actionMidiMapping(nullptr);
    // Has to run before edtrVw_ is replaced: the base holds shared pointers to the old controls
    // and a dictionary of raw ones, and would go on updating controls that are off the screen.
    finalizeDescendantUiControlsWithView(*edtrVw_);
    edtrVw_->removeFromSuperview();
    edtrVw_ = buildEditorView(IDIOM_PAD, isPlugin);
    updateUI();
    uiLayoutDidChange(IDIOM_PAD, true);
}

// ---- Actions

void Drevik_SynthFrmwrk_MainVwCntrlr::actionLoadPrevSoundPreset(UIView* /*sender*/) {
    if (PresetDocFileManager* presets = soundPresets()) presets->loadPrevious();
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionLoadNextSoundPreset(UIView* /*sender*/) {
    if (PresetDocFileManager* presets = soundPresets()) presets->loadNext();
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionOpenSoundPresetBrowser(UIView* sender) {
    showSoundPresetFileBrowserInView(sender, passthroughViews_allowPassthroughMidiLearnButton(false),
                                     Drevik_Painter::sharedInstance().popoverBackgroundColor());
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionOpenArpeggiatorEditor(UIView* sender) {
    Drevik_ArpeggiatorVwCtrlr::openFromMainScreen(*this, sender);
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionOpenSettings(UIView* sender) {
    showSettingsInView(sender, passthroughViews_allowPassthroughMidiLearnButton(false),
                       Drevik_Painter::sharedInstance().popoverBackgroundColor(), creationPanelViewClasses(),
                       creationPanelViewBlock());
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionMidiMapping(UIView* /*sender*/) {
    // The new mode is the opposite of the present one. It is stored before updateHeaderButtons,
    // which reads it back, and a null sender is fine because the sender is not used.
    const bool learning = !showControlStatusView();
    setShowControlStatusView(learning);
    if (edtrFrmVw_) {
        if (Drevik_CmndButton* midi = edtrFrmVw_->btnMidiMapping()) midi->setSelected(learning);
    }
    updateHeaderButtons();
    midiMappingUIDidShown(learning);
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionOpenCommonParam(UIView* sender) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return;
    const std::shared_ptr<CommonParam_VwCtrlr> panel = CommonParam_VwCtrlr::create(core);
    panel->setContainerDelegate(this);
    // Style 1 shows sub-screens modally, as in controlStatusViewDidLongPressed.
    if (core->subViewControllerStyle() == 1) {
        modalViewController(panel);
    } else {
        // The popover follows the editor's scale: a 400 x 300 panel at scale 0.75 is shown at 300
        // x 225.
        const float scale = scaleOfContent();
        const CGSize size = panel->view()->frame().size;
        popoverViewController(panel, CGSizeMake(size.width * scale, size.height * scale), sender,
                              passthroughViews_allowPassthroughMidiLearnButton(false), UIPopoverArrowDirectionAny,
                              Drevik_Painter::sharedInstance().commonParmBackgroundColor());
    }
    // Handed over after the presentation, because in a panel built on Drevik_ViewController
    // viewDidLoad ends by switching the mode off and would undo an earlier call.
    panel->setShowControlStatusView(showControlStatusView());
}

void Drevik_SynthFrmwrk_MainVwCntrlr::actionToggleCommonParamVw(UIView* /*sender*/) {
    if (cmnPrmCntnrVw_) cmnPrmCntnrVw_->toggleLayout();
}

// In MIDI-learn mode all five buttons are disabled. Outside it the arpeggiator and settings
// buttons are enabled, and the three preset buttons only with a library. The MIDI-learn button is
// left out of both lists, so the mode can be ended from the header.
void Drevik_SynthFrmwrk_MainVwCntrlr::updateHeaderButtons() {
    if (!edtrFrmVw_) return;
    const bool enabled = !showControlStatusView();
    const bool presets = soundPresets() != nullptr;
    for (UIControl* button : std::initializer_list<UIControl*>{
             edtrFrmVw_->btnSoundPresetName(), edtrFrmVw_->btnSoundPresetPrev(), edtrFrmVw_->btnSoundPresetNext()}) {
        if (button) button->setEnabled(enabled && presets);
    }
    for (UIControl* button : std::initializer_list<UIControl*>{edtrFrmVw_->btnArpeggiator(), edtrFrmVw_->btnConfig()}) {
        if (button) button->setEnabled(enabled);
    }
}

// ---- Keyboard

void Drevik_SynthFrmwrk_MainVwCntrlr::keyDown(int note, int velocity) {
    // Only sends; without an engine the touch has no effect. Keys are lit from receiveMidi, when
    // the MIDI comes back from the core.
    if (iAudioEngine* engine = audioEngine())
        engine->sendMidi(MidiMessage(NOTE_ON, engine->safeMidiChannel(), note, velocity));
}

void Drevik_SynthFrmwrk_MainVwCntrlr::keyUp(int note, int velocity) {
    if (iAudioEngine* engine = audioEngine())
        engine->sendMidi(MidiMessage(NOTE_OFF, engine->safeMidiChannel(), note, velocity));
}

void Drevik_SynthFrmwrk_MainVwCntrlr::receiveMidi(const MidiMessage& message) {
    if (!keyboardScrollVw_) return;
    // (A message made as a note-on of velocity 0 is a note-off already.)
    const int type = message.type();
    if (type == NOTE_OFF) {
        keyboardScrollVw_->noteOff(message.data1, message.data2);
    } else if (type == NOTE_ON) {
        keyboardScrollVw_->noteOn(message.data1, message.data2);
    }
}

// ---- From the core

void Drevik_SynthFrmwrk_MainVwCntrlr::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    using Notification = iAudioEngine::NotificationID;
    switch (static_cast<Notification>(notificationID)) {
        case Notification::SERIALIZED:
        case Notification::DESERIALIZED:
            // Tested as a bit, so others may be set beside it: 0x10001 refreshes the name, 0x00001
            // does not.
            if ((param & SOUND_CONTENT) != 0) updateUI_SoundPresetName();
            break;
        case Notification::HELD_NOTE_ON:
            // For the held-note notifications param is the note number to mark.
            if (keyboardScrollVw_) keyboardScrollVw_->hold(param, true);
            break;
        case Notification::HELD_NOTE_OFF:
            if (keyboardScrollVw_) keyboardScrollVw_->hold(param, false);
            break;
        default:
            break;
    }
    // Reached for every ID, including those handled above; Drevik_ViewController deselects its
    // overlays there once a MIDI mapping was created.
    Drevik_MainViewController::receiveAudioEngineNotificationWithID(notificationID, param);
}

void Drevik_SynthFrmwrk_MainVwCntrlr::onChangeSettingWithKey(const std::string& key) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!keyboardScrollVw_ || !core) return;
    const Drevik_Settings& settings = *core->settings();
    // The key tells only which setting changed; its value is read from the settings object. Other
    // keys leave the keyboard as it is.
    if (key == SettingsKey::keyboardSize) {
        keyboardScrollVw_->resizeKeyboard(settings.keyboardSize());
    } else if (key == SettingsKey::keyboardPianoLayout) {
        keyboardScrollVw_->setIsPianoLayout(settings.keyboardPianoLayout());
    } else if (key == SettingsKey::keyboardScrollBarPos) {
        keyboardScrollVw_->moveScrollBarToBottom(settings.keyboardScrollBarPos() == 1);
    }
}

void Drevik_SynthFrmwrk_MainVwCntrlr::updateUI() {
    Drevik_MainViewController::updateUI();
    updateUI_SoundPresetName();
}

void Drevik_SynthFrmwrk_MainVwCntrlr::updateUI_SoundPresetName() {
    if (!edtrFrmVw_) return;
    const PresetDocFileManager* presets = soundPresets();
    edtrFrmVw_->setSoundPresetName(presets ? presets->presetName() : std::string());
}

float Drevik_SynthFrmwrk_MainVwCntrlr::scaleOfContent() {
    // The a member of an affine transform is its horizontal scale: a 1024-wide editor drawn 768
    // wide gives 0.75. The frame sets it at layout, so an editor not yet laid out still answers
    // the identity's 1.
    return edtrVw_ ? static_cast<float>(edtrVw_->transform().a) : 0.0f;
}

std::vector<std::shared_ptr<UIView>> Drevik_SynthFrmwrk_MainVwCntrlr::passthroughViews_allowPassthroughMidiLearnButton(
    bool allow) const {
    std::vector<std::shared_ptr<UIView>> views;
    // The popovers opened in this class pass false, which keeps MIDI-learn mode from being toggled
    // through them while the keyboard stays playable.
    if (allow && edtrFrmVw_) {
        if (Drevik_CmndButton* midi = edtrFrmVw_->btnMidiMapping()) views.push_back(midi->sharedAs<UIView>());
    }
    if (sideEdgeButton_) views.push_back(sideEdgeButton_);
    if (kbdCntnrVw_) views.push_back(kbdCntnrVw_);
    if (cmnPrmCntnrVw_) views.push_back(cmnPrmCntnrVw_);
    return views;
}

}  // namespace Drevik
