/*
 * Builds the settings screen in two stages. Construction loads the panels from the interface file
 * and gives them the core; loading the view fills the header, chooses panels by class name, then
 * asks the creation block for more. Both routes end in addPannelView, which attaches a panel and
 * records it in addedPanelViews_. That list sets the stacking order during layout and tells the
 * destructor which panels to detach.
 */
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"

#include <algorithm>
#include <iostream>

#include "controls/Drevik_Control_Container_View.hpp"
#include "engine/iAudioEngine.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITextView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"

namespace Drevik {

using namespace UIKit;

// The optional keeps two cases apart: no list means the default panels, while an empty list means
// no panels by class. The choice is only stored here and applied in viewDidLoad.
Drevik_SettingsVwCtrlr::Drevik_SettingsVwCtrlr(const std::shared_ptr<Drevik_Core>& core,
                                               std::optional<PanelClassNames> creationPanelViewClasses,
                                               PanelCreationBlock creationPanelViewBlock)
    : UIViewController(kNibName, Shared_Information::frameworkBundle()),
      core_(core),
      creationPanelClasses_(std::move(creationPanelViewClasses)),
      creationPanelViewBlock_(std::move(creationPanelViewBlock)) {
    NibError error;
    const std::vector<std::shared_ptr<NSObject>> objects =
        UINib::nibWithNibName(kPanelsNibName, Shared_Information::frameworkBundle())
            ->instantiateWithOwner(nullptr, &error);
    // A load error is logged but doesn't stop construction; whatever objects were returned are
    // still searched for panels.
    if (!error.message.empty()) std::cerr << "Drevik_SettingsVwCtrlr: " << error.description() << '\n';
    for (const std::shared_ptr<NSObject>& object : objects) {
        auto panel = std::dynamic_pointer_cast<Drevik_SettingPanelView>(object);
        if (!panel) continue;
        // The core has to be in place before a panel is attached, because attaching is when the
        // panel registers with it and reads its value.
        panel->setCore(core);
        panelViews_.push_back(std::move(panel));
    }
}

Drevik_SettingsVwCtrlr::~Drevik_SettingsVwCtrlr() {
    // Out of the container, each panel leaves the core's observers, even while the view lives on.
    for (const std::shared_ptr<Drevik_SettingPanelView>& panel : addedPanelViews_) panel->removeFromSuperview();
}

void Drevik_SettingsVwCtrlr::registerClass(UIClassRegistry& registry) {
    using Screen = Drevik_SettingsVwCtrlr;
    // These strings are the names the interface file connects by, so renaming a member is harmless
    // but changing a string breaks its connection. The spelling "pannel" has to stay as it is.
    registry.add<Screen>("Drevik_SettingsVwCtrlr", "UIViewController")
        .outlet("titleBarView", &Screen::titleBarView_)
        .outlet("pannelContainerView", &Screen::pannelContainerView_)
        .outlet("labelProductName", &Screen::labelProductName_)
        .outlet("labelProductManufacture", &Screen::labelProductManufacture_)
        .outlet("txtVwInfoPlaceholder", &Screen::txtVwInfoPlaceholder_)
        .action("didPressCloseButton:", &Screen::didPressCloseButton);
}

Drevik_SettingsVwCtrlr::PanelClassNames Drevik_SettingsVwCtrlr::defaultPanelClassNames() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return {};
    const iAudioEngine& engine = *core->audioEngine();
    const bool plugin = core->isPlugin();
    // The cast gives null for a main screen of another type, or for none, and the knob and
    // keyboard panels are then left out.
    const auto mainScreen = std::dynamic_pointer_cast<Drevik_MainViewController>(core->mainViewController());
    const bool knobs = mainScreen && mainScreen->hasKnob();
    const bool keyboard = mainScreen && mainScreen->hasKeyboard();
    // Choosing MIDI ports, channels and Bluetooth devices is offered only when running
    // stand-alone.
    const bool midiInput = engine.hasMidiInput() && !plugin;

    PanelClassNames names;
    const auto offer = [&names](bool shown, const char* name) {
        if (shown) names.emplace_back(name);
    };
    // The order of these calls is the order on screen, since names are appended and later added
    // one by one. A stand-alone instrument with master volume and tempo sync but no tuning, for
    // example, gets the volume panel followed directly by the sync method and tempo panels.
    offer(engine.hasNoteControl(), "AllNoteOff_SettingPanelView");
    offer(engine.hasMasterVolume(), "MasterVolume_SettingPanelView");
    offer(engine.hasTuning(), "MasterTranspose_SettingPanelView");
    offer(engine.hasTuning(), "MasterTune_SettingPanelView");
    offer(engine.hasTuning(), "MicroTuning_SettingPanelView");
    offer(engine.hasTuning(), "MaxPolyphony_SettingPanelView");
    offer(engine.hasTempoSync() && !plugin, "SyncMethod_SettingPanelView");
    offer(engine.hasTempoSync() && !plugin, "Tempo_SettingPanelView");
    offer(engine.hasTimingShift(), "TimingShift_SettingPanelView");
    // A choice needs at least two entries: an engine reporting 1 version gets no panel, one
    // reporting 2 does.
    offer(engine.numOfAudioEngineVersions() > 1, "AudioEngineVersion_SettingPanelView");
    offer(engine.numOfAudioQualitySelections() > 1, "AudioQuality_SettingPanelView");
    offer(!plugin, "AudioBufferSize_SettingPanelView");
    offer(!plugin, "BackgroundAudio_SettingPanelView");
    offer(midiInput, "UnusedMidiInPorts_SettingPanelView");
    offer(midiInput, "MidiChannel_SettingPanelView");
    offer(midiInput, "BluetoothMidiDevices_SettingPanelView");
    offer(engine.hasMidiMapping(), "MidiMapping_SettingPanelView");
    offer(engine.hasMidiMapping(), "MidiMappingTakeoverMode_SettingPanelView");
    offer(plugin, "UsePgListAsFctryForAUv3Host_SettingPanelView");
    offer(engine.hasArpeggiator(), "IncludeArpSettingsInSoundFile_SettingPanelView");
    offer(engine.hasMidiMapping(), "IncludeMidiMappingInSoundFile_SettingPanelView");
    offer(engine.hasTuning(), "IncludeMicroTuningInSoundFile_SettingPanelView");
    offer(knobs, "LinearKnobMode_SettingPanelView");
    offer(keyboard, "KeyboardSize_SettingPanelView");
    offer(keyboard, "KeyboardPianoStyle_SettingPanelView");
    offer(keyboard, "KeyboardScrollPosition_SettingPanelView");
    offer(engine.hasNoteControl(), "MasterKbHoldMode_SettingPanelView");
    offer(plugin, "PopupInPluginMode_SettingPanelView");
    offer(true, "About_SettingPanelView");
    return names;
}

// Matches by registered class, not by C++ type, walking panelViews_ in file order. The result is a
// plain pointer to a panel that panelViews_ keeps alive.
Drevik_SettingPanelView* Drevik_SettingsVwCtrlr::panelForClass(const std::string& className) const {
    const UIClassRegistry& registry = UIClassRegistry::shared();
    if (registry.classNamed(className) == nullptr) return nullptr;
    for (const std::shared_ptr<Drevik_SettingPanelView>& panel : panelViews_) {
        const UIClassRegistry::Class* type = registry.classOf(*panel);
        if (type != nullptr && registry.inheritsFrom(*type, className)) return panel.get();
    }
    return nullptr;
}

void Drevik_SettingsVwCtrlr::addPannelView(const std::shared_ptr<Drevik_SettingPanelView>& panel) {
    if (!panel) return;
    // The owner is set before attaching because attaching already refreshes the panel, which may
    // then ask for its owner.
    panel->setOwnerSettingVwCtrlr(this);
    if (UIScrollView* container = pannelContainerView()) container->addSubview(panel);
    // The panel is recorded even when there is no container to attach it to, so it still counts in
    // the layout order and in the destructor's pass.
    addedPanelViews_.push_back(panel);
}

int Drevik_SettingsVwCtrlr::addPannelViewsWithClass(const PanelClassNames& classNames) {
    int added = 0;
    for (const std::string& className : classNames) {
        Drevik_SettingPanelView* panel = panelForClass(className);
        // A name that is unknown or has no panel is passed over without using up a place, so the
        // returned count can be smaller than the list.
        if (panel == nullptr) continue;
        addPannelView(panel->sharedAs<Drevik_SettingPanelView>());
        ++added;
    }
    return added;
}

void Drevik_SettingsVwCtrlr::didPressCloseButton(UIControl* /*sender*/) { dismissViewControllerAnimated(true, {}); }

void Drevik_SettingsVwCtrlr::showHeader(const Drevik_Core& core) {
    if (UIView* bar = titleBarView()) bar->setBackgroundColor(Drevik_Painter::sharedInstance().popoverHeaderColor());
    if (UILabel* name = labelProductName()) name->setText(core.productName() + " v" + core.productVersion());
    if (UILabel* maker = labelProductManufacture()) maker->setText(core.productManufacture());
    // The info text is built in code and laid over the placeholder, which supplies only position
    // and size. Without a placeholder the header simply has no addresses.
    UIView* placeholder = txtVwInfoPlaceholder();
    if (placeholder == nullptr) return;
    auto info = std::make_shared<UITextView>(
        CGRectMake(0, 0, placeholder->frame().size.width, placeholder->frame().size.height));
    info->setDataDetectorTypes(UIDataDetectorTypeLink);
    // Detected links can be tapped only while the text is selectable and not editable, so these
    // two settings belong together.
    info->setEditable(false);
    info->setSelectable(true);
    info->setTextAlignment(NSTextAlignment::Right);
    info->setBackgroundColor(UIColor::clearColor());
    info->setFont(UIFont::fontWithName("HelveticaNeue-Thin", kInfoFontSize).value_or(UIFont::defaultFont()));
    info->setText(core.productURL() + "\n" + core.productMailAddress());
    info->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    placeholder->setBackgroundColor(UIColor::clearColor());
    placeholder->addSubview(info);
    // Only a weak reference is kept; the placeholder owns the text view as its subview.
    infoTextView_ = info;
}

// With the core already gone, the screen stays without header texts and panels.
void Drevik_SettingsVwCtrlr::viewDidLoad() {
    UIViewController::viewDidLoad();
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return;
    showHeader(*core);

    int added = addPannelViewsWithClass(creationPanelClasses_ ? *creationPanelClasses_ : defaultPanelClassNames());
    // The block is read anew before every call; each index is the place the panel takes.
    while (creationPanelViewBlock_) {
        // Numbering continues after the class panels: if three were added, the first call gets 3
        // and the next 4, until the block returns none. A block that never returns none would keep
        // this loop running.
        std::shared_ptr<Drevik_SettingPanelView> panel = creationPanelViewBlock_(added);
        if (!panel) break;
        // A core the block has already set is kept. This must come before addPannelView, or the
        // panel would attach without a core and miss its registration.
        if (!panel->core()) panel->setCore(core);
        addPannelView(panel);
        ++added;
    }
    // Comes last so that the tint also reaches the panels just added.
    setTintColorToDecendants(*view(), Drevik_Painter::sharedInstance().tintColor());
}

void Drevik_SettingsVwCtrlr::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    UIScrollView* container = pannelContainerView();
    if (container == nullptr) return;
    // The container fills the screen below the header. Its autoresizing cannot be trusted for this:
    // on its way into the navigation controller the screen passes through an empty size, where the
    // container's height is lost.
    const CGRect bounds = view()->bounds();
    const CGFloat top = titleBarView() != nullptr ? CGRectGetMaxY(titleBarView()->frame()) : 0.0;
    // With a 320 by 568 screen and a header ending at 64, the container gets y 64 and height 504.
    // At an empty size the difference would be -64, so it is held at 0.
    container->setFrame(CGRectMake(0, top, bounds.size.width, std::max(bounds.size.height - top, 0.0)));
    const CGFloat width = container->bounds().size.width;
    CGFloat y = 0;
    for (const std::shared_ptr<Drevik_SettingPanelView>& panel : addedPanelViews_) {
        // Only the width is imposed. Heights of 44, 60 and 50 put the panels at y 0, 44 and 104
        // and give a content height of 154, which is what the container scrolls over.
        const CGFloat height = panel->frame().size.height;
        panel->setFrame(CGRectMake(0, y, width, height));
        y += height;
    }
    container->setContentSize({width, y});
}

void Drevik_SettingsVwCtrlr::viewWillAppear(bool animated) {
    if (UINavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    UIViewController::viewWillAppear(animated);
}

void Drevik_SettingsVwCtrlr::viewWillDisappear(bool animated) {
    // Brings the bar back as this screen gives way, so a pushed sub-screen has its title and back
    // button.
    if (UINavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    UIViewController::viewWillDisappear(animated);
}

}  // namespace Drevik
