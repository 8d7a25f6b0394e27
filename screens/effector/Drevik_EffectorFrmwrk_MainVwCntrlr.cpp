#include "screens/effector/Drevik_EffectorFrmwrk_MainVwCntrlr.hpp"

#include <cstdio>
#include <initializer_list>

#include "engine/iAudioEngine.hpp"
#include "engine/iAudioIO.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "engine/Serializer.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/effector/PopoverMessageViewController.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr NSInteger IDIOM_PAD = static_cast<NSInteger>(Foundation::UIUserInterfaceIdiom::Pad);

NSInteger deviceIdiom() { return static_cast<NSInteger>(Foundation::UIDevice::currentDevice().userInterfaceIdiom()); }

}  // namespace

Drevik_EffectorFrmwrk_MainVwCntrlr::Drevik_EffectorFrmwrk_MainVwCntrlr(const std::shared_ptr<Drevik_Core>& core)
    : Drevik_MainViewController(core, kMainInterfaceFile, Shared_Information::frameworkBundle()) {
    NibError error;
    viewsInEditorFrameNib_ = UINib::nibWithNibName(kEditorFrameInterfaceFile, Shared_Information::frameworkBundle())
                                 ->instantiateWithOwner(nullptr, &error);
    if (!error.message.empty()) std::fprintf(stderr, "%s\n", error.description().c_str());
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::registerClass(UIClassRegistry& registry) {
    using Screen = Drevik_EffectorFrmwrk_MainVwCntrlr;
    registry.add<Screen>("Drevik_EffectorFrmwrk_MainVwCntrlr", "Drevik_MainViewController")
        .action("actionLoadPrevSoundPreset:", &Screen::actionLoadPrevSoundPreset)
        .action("actionLoadNextSoundPreset:", &Screen::actionLoadNextSoundPreset)
        .action("actionOpenSoundPresetBrowser:", &Screen::actionOpenSoundPresetBrowser)
        .action("actionOpenSettings:", &Screen::actionOpenSettings)
        .action("actionSoundOnOff:", &Screen::actionSoundOnOff)
        .action("actionMidiMapping:", &Screen::actionMidiMapping);
}

PresetDocFileManager* Drevik_EffectorFrmwrk_MainVwCntrlr::soundPresets() const {
    iAudioEngine* const engine = audioEngine();
    return engine ? dynamic_cast<PresetDocFileManager*>(engine->soundPresetFileManager()) : nullptr;
}

// ---- Loading

void Drevik_EffectorFrmwrk_MainVwCntrlr::viewDidLoad() {
    Drevik_MainViewController::viewDidLoad();
    const std::shared_ptr<Drevik_Core> core = this->core();
    const NSInteger idiom = deviceIdiom();
    const bool plugin = core && core->isPlugin();

    if (auto* const container = findDescendantWithClass<Drevik_EffectorFrmwrk_EdtrFrmCntnrVw>(*view())) {
        edtrFrmCntnrVw_ = container->sharedAs<Drevik_EffectorFrmwrk_EdtrFrmCntnrVw>();
    }
    for (const std::shared_ptr<NSObject>& object : viewsInEditorFrameNib_) {
        if (auto frame = std::dynamic_pointer_cast<Drevik_EffectorFrmwrk_EdtrFrmVw>(object)) {
            edtrFrmVw_ = frame;
            break;
        }
    }
    if (edtrFrmVw_) {
        edtrFrmVw_->setIsPlugin(plugin);
        if (edtrFrmCntnrVw_) edtrFrmCntnrVw_->addSubview(edtrFrmVw_);
    }
    edtrVw_ = buildEditorView(idiom, plugin);
    enableHeaderButtons();
    viewDidLoadWithUiIdiom(idiom, plugin);
}

std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> Drevik_EffectorFrmwrk_MainVwCntrlr::createEditorViewFor(
    NSInteger /*idiom*/, bool /*isPlugin*/) {
    return std::make_shared<Drevik_EffectorFrmwrk_EdtrVw>();
}

std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> Drevik_EffectorFrmwrk_MainVwCntrlr::buildEditorView(NSInteger idiom,
                                                                                                  bool isPlugin) {
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> editor = createEditorViewFor(idiom, isPlugin);
    if (!editor) return nullptr;
    editor->setUiIdiom(idiom);
    editor->setIsPlugin(isPlugin);
    if (edtrFrmVw_) {
        if (UIScrollView* const scrollView = edtrFrmVw_->edtrCntnrScrlVw()) scrollView->addSubview(editor);
        // The frame scales the new editor at its next layout.
        edtrFrmVw_->setNeedsLayout();
    }
    setupDescendantUiControlsWithView(*editor);
    return editor;
}

// ---- The pad plug-in's two layouts

void Drevik_EffectorFrmwrk_MainVwCntrlr::viewWillLayoutSubviews() {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (deviceIdiom() == IDIOM_PAD && core && core->isPlugin() && edtrVw_) {
        const double height = view()->frame().size.height;
        if (height > kAppLayoutHeight && edtrVw_->isPlugin()) {
            exchangeEditorView(false);
        } else if (height <= kAppLayoutHeight && !edtrVw_->isPlugin()) {
            exchangeEditorView(true);
        }
    }
    Drevik_MainViewController::viewWillLayoutSubviews();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::exchangeEditorView(bool isPlugin) {
    if (showControlStatusView()) actionMidiMapping(nullptr);
    finalizeDescendantUiControlsWithView(*edtrVw_);
    edtrVw_->removeFromSuperview();
    edtrVw_ = buildEditorView(IDIOM_PAD, isPlugin);
    updateUI();
    uiLayoutDidChange(IDIOM_PAD, true);
}

// ---- The mute warning

void Drevik_EffectorFrmwrk_MainVwCntrlr::viewDidAppear(bool animated) {
    Drevik_MainViewController::viewDidAppear(animated);
    warnOfMuteOutsideAPlugin();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::warnOfMuteOutsideAPlugin() {
    const iAudioEngine* const engine = audioEngine();
    // Without an audio I/O nothing plays, so nothing could feed back.
    const iAudioIO* const audioIO = engine ? engine->audioIO() : nullptr;
    if (!audioIO || audioIO->isPlugin() || !engine->isMuted()) return;
    UIView* const anchor = edtrFrmVw_ && edtrFrmVw_->btnSoundOnOff() ? edtrFrmVw_->btnSoundOnOff() : view().get();
    const auto message = std::make_shared<PopoverMessageViewController>(kMuteWarning);
    popoverViewController(message, message->contentSize(), anchor, {}, UIPopoverArrowDirectionUp,
                          UIColor::whiteColor());
}

// ---- Actions

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionLoadPrevSoundPreset(UIView* /*sender*/) {
    if (PresetDocFileManager* const presets = soundPresets()) presets->loadPrevious();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionLoadNextSoundPreset(UIView* /*sender*/) {
    if (PresetDocFileManager* const presets = soundPresets()) presets->loadNext();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionOpenSoundPresetBrowser(UIView* /*sender*/) {}

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionOpenSettings(UIView* /*sender*/) {}

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionSoundOnOff(UIView* /*sender*/) {
    iAudioEngine* const engine = audioEngine();
    if (!engine) return;
    engine->setMute(!engine->isMuted());
    updateUI_muteButton();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::actionMidiMapping(UIView* /*sender*/) {
    const bool learning = !showControlStatusView();
    setShowControlStatusView(learning);
    if (edtrFrmVw_) {
        if (Drevik_CmndButton* const midi = edtrFrmVw_->btnMidiMapping()) midi->setSelected(learning);
    }
    enableHeaderButtons();
    midiMappingUIDidShown(learning);
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::enableHeaderButtons() {
    if (!edtrFrmVw_) return;
    const bool enabled = !showControlStatusView();
    for (UIControl* const button :
         std::initializer_list<UIControl*>{edtrFrmVw_->btnSoundPresetName(), edtrFrmVw_->btnSoundPresetPrev(),
                                           edtrFrmVw_->btnSoundPresetNext(), edtrFrmVw_->btnConfig()}) {
        if (button) button->setEnabled(enabled);
    }
}

// ---- What the screen shows

void Drevik_EffectorFrmwrk_MainVwCntrlr::updateUI() {
    Drevik_MainViewController::updateUI();
    updateUI_SoundPresetName();
    updateUI_muteButton();
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::updateUI_SoundPresetName() {
    if (!edtrFrmVw_) return;
    const PresetDocFileManager* const presets = soundPresets();
    edtrFrmVw_->setSoundPresetName(presets ? presets->presetName() : std::string());
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::updateUI_muteButton() {
    const iAudioEngine* const engine = audioEngine();
    Drevik_CmndButton* const button = edtrFrmVw_ ? edtrFrmVw_->btnSoundOnOff() : nullptr;
    if (!engine || !button) return;
    const bool muted = engine->isMuted();
    button->setImageName(muted ? "SoundOff" : "SoundOn");
    button->setSelected(muted);
}

void Drevik_EffectorFrmwrk_MainVwCntrlr::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    using Notification = iAudioEngine::NotificationID;
    const auto id = static_cast<Notification>(notificationID);
    const bool sound = (param & static_cast<int>(SerializeWhat::SOUND)) != 0;
    if ((id == Notification::SERIALIZED || id == Notification::DESERIALIZED) && sound) updateUI_SoundPresetName();
    Drevik_MainViewController::receiveAudioEngineNotificationWithID(notificationID, param);
}

float Drevik_EffectorFrmwrk_MainVwCntrlr::scaleOfContent() {
    return edtrVw_ ? static_cast<float>(edtrVw_->transform().a) : 0.0f;
}

std::vector<std::shared_ptr<UIView>>
Drevik_EffectorFrmwrk_MainVwCntrlr::passthroughViews_allowPassthroughMidiLearnButton(bool allow) const {
    std::vector<std::shared_ptr<UIView>> views;
    if (allow && edtrFrmVw_) {
        if (Drevik_CmndButton* const midi = edtrFrmVw_->btnMidiMapping()) views.push_back(midi->sharedAs<UIView>());
    }
    return views;
}

}  // namespace Drevik
