/*
 * Drives the editor surface from the synth engine and turns the surface's buttons into engine
 * commands. Which module of a pair is shown lives in the surface's panel tags; the update methods
 * read the tag, pick the matching parameter group and pass its type, pitch or sync state to the
 * surface. A selector's action re-tags the panel first, then refreshes those displays, then has
 * the base rebuild its lookup of controls by tag. Parameter changes and engine notifications
 * arrive from the core and run the same updates before the base class handles them. The surface
 * and the engine are looked up on each use and may be absent, in which case the step is skipped.
 */
#include "screens/MainViewController.hpp"

#include <syslog.h>

#include <utility>

#include "controls/ControlArithmetic.hpp"
#include "controls/Drevik_Control.hpp"
#include "engine/iAudioEngine.hpp"
#include "painter/Painter.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/editors/ItemSelectorVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik {

using namespace UIKit;
using Cendrova::Parameters;
using Surface = EditorSurfaceView;

namespace {

// A bit in the parameter of the engine's notification, tested with a mask, so other bits may be
// set beside it.
constexpr int SOUND_CONTENT = 0x10000;
constexpr int ROUTING = 10100;

// Pitch of the oscillators: octave, semitone and fine tune.
constexpr int PITCH_OFFSET = 80;
// Three consecutive ids: 11180 to 11182 for oscillator A and 11280 to 11282 for B.
constexpr int PITCH_OFFSETS = 3;
constexpr int TYPE_OFFSET = 0;
constexpr int TEMPO_SYNC_OFFSET = 11;

// The item selector's cells, in points at the editor's scale 1.
constexpr double PAD_CELL = 50.0;
// Square cells, used for every category but the routings, which have their own oblong size below.
constexpr double PHONE_CELL = 66.0;
constexpr CGSize ROUTING_CELL{100.0, 75.0};
constexpr double CELL_SPACING = 10.0;

// Half-open at the top: with base 11100 the id 11182 belongs to the pitch and 11183 does not.
bool isPitchOf(int id, int base) { return id >= base + PITCH_OFFSET && id < base + PITCH_OFFSET + PITCH_OFFSETS; }

// A type parameter's value as an item id.
unsigned itemIdOf(const Parameter& type) {
    return static_cast<unsigned>(ControlArithmetic::unsignedIntegerFromNormalized(type.normalizedValue()));
}

}  // namespace

void MainViewController::registerClass(UIClassRegistry& registry) {
    using Screen = MainViewController;
    // The strings are what the interface files send up the responder chain, so they must keep
    // matching the names used there, colon included.
    registry.add<Screen>("MainViewController", "Drevik_SynthFrmwrk_MainVwCntrlr")
        .action("actionToggleOsc:", &Screen::actionToggleOsc)
        .action("actionToggleEnv:", &Screen::actionToggleEnv)
        .action("actionToggleLfo:", &Screen::actionToggleLfo)
        .action("actionToggleFilter:", &Screen::actionToggleFilter)
        .action("actionCopyOscParam:", &Screen::actionCopyOscParam)
        .action("actionCopyEnvParam:", &Screen::actionCopyEnvParam)
        .action("actionCopyLfoParam:", &Screen::actionCopyLfoParam)
        .action("actionCopyFilterParam:", &Screen::actionCopyFilterParam)
        .action("actionShowOscItemSelector:", &Screen::actionShowOscItemSelector)
        .action("actionShowNoiseItemSelector:", &Screen::actionShowNoiseItemSelector)
        .action("actionShowFilterItemSelector:", &Screen::actionShowFilterItemSelector)
        .action("actionShowRouterItemSelector:", &Screen::actionShowRouterItemSelector);
}

Cendrova::AudioEngine* MainViewController::cendrovaAudioEngine() const {
    // Null both when the core is gone and when its engine is of another kind; callers have to
    // check.
    return dynamic_cast<Cendrova::AudioEngine*>(audioEngine());
}

EditorSurfaceView* MainViewController::editorSurface() const { return dynamic_cast<EditorSurfaceView*>(editorView()); }

std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> MainViewController::createEditorViewFor(NSInteger idiom, bool isPlugin) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return nullptr;
    return EditorSurfaceView::createInstanceFor(idiom, isPlugin, *core);
}

void MainViewController::viewDidLoad() {
    Drevik_SynthFrmwrk_MainVwCntrlr::viewDidLoad();
    syslog(LOG_INFO, "sharedAppDirectoryPath [%s]", Shared_Information::dataRootPath().c_str());
}

// ---- The surface in step with the engine

template <class Group>
const Group* MainViewController::shownGroup(int panelTag, int tagA, Group Parameters::*moduleA,
                                            Group Parameters::*moduleB) const {
    // The result points into the engine's own parameters and is valid only as long as the engine
    // is, so callers use it at once and never store it.
    Cendrova::AudioEngine* engine = cendrovaAudioEngine();
    if (!engine) return nullptr;
    // Any tag other than A's picks module B: with tagA 11100, a panel tag of 11200 gives osc2. A
    // missing panel's tag of 0 does so too, but then the surface's update does nothing.
    return &(engine->parameters.*(panelTag == tagA ? moduleA : moduleB));
}

void MainViewController::updateUI() {
    // The base writes the values into the controls bound by tag; the calls after it cover what no
    // single control shows, namely captions, the pitch read-out and the knobs' detents.
    Drevik_SynthFrmwrk_MainVwCntrlr::updateUI();
    updateOscType();
    updateOscPitchUI();
    updateNoiseType();
    updateFilterType();
    updateLfoTempoSync();
}

void MainViewController::updateOscType() {
    EditorSurfaceView* surface = editorSurface();
    const auto* osc =
        surface ? shownGroup(surface->oscTag(), Surface::OSC_A, &Parameters::osc1, &Parameters::osc2) : nullptr;
    if (!osc) return;
    // The engine needs no check of its own here: a group was found, which takes an engine.
    surface->updateOscTypeWithDeviceItem(cendrovaAudioEngine()->oscItemCatalog.find(itemIdOf(osc->TYPE)));
}

void MainViewController::updateOscPitchUI() {
    EditorSurfaceView* surface = editorSurface();
    const auto* osc =
        surface ? shownGroup(surface->oscTag(), Surface::OSC_A, &Parameters::osc1, &Parameters::osc2) : nullptr;
    if (!osc) return;
    surface->updateOscPitchWithParameter(*osc);
}

void MainViewController::updateNoiseType() {
    EditorSurfaceView* surface = editorSurface();
    Cendrova::AudioEngine* engine = cendrovaAudioEngine();
    if (!surface || !engine) return;
    surface->updateNoiseTypeWithDeviceItem(
        engine->noiseItemCatalog.find(itemIdOf(engine->parameters.noise.NOISE_TYPE)));
}

void MainViewController::updateFilterType() {
    EditorSurfaceView* surface = editorSurface();
    const auto* filter =
        surface ? shownGroup(surface->filterTag(), Surface::FILTER_A, &Parameters::filter1, &Parameters::filter2)
                : nullptr;
    if (!filter) return;
    surface->updateFilterTypeWithDeviceItem(cendrovaAudioEngine()->filterItemCatalog.find(itemIdOf(filter->TYPE)));
}

void MainViewController::updateLfoTempoSync() {
    EditorSurfaceView* surface = editorSurface();
    const auto* lfo =
        surface ? shownGroup(surface->lfoTag(), Surface::LFO_A, &Parameters::lfo1, &Parameters::lfo2) : nullptr;
    if (!lfo) return;
    // The normalized value serves as a switch: 0 is free-running, anything above it is synced.
    surface->updateLfoViewWithTempoSynced(lfo->TEMPO_SYNC.normalizedValue() > 0.0f);
}

// ---- The pairs

void MainViewController::toggleOscPanel(int module) {
    // The tag has to change before the updates below, since they read it to decide whose type and
    // pitch to show. Reversed, the captions would stay those of the module just left.
    if (EditorSurfaceView* surface = editorSurface()) surface->setOscTag(module != 0 ? Surface::OSC_B : Surface::OSC_A);
    updateOscType();
    updateOscPitchUI();
}

void MainViewController::toggleEnvPanel(int module) {
    // The envelopes have no caption or detent that depends on the module, so nothing needs
    // refreshing after the tag.
    if (EditorSurfaceView* surface = editorSurface()) surface->setEnvTag(module != 0 ? Surface::ENV_B : Surface::ENV_A);
}

void MainViewController::toggleLfoPanel(int module) {
    if (EditorSurfaceView* surface = editorSurface()) surface->setLfoTag(module != 0 ? Surface::LFO_B : Surface::LFO_A);
    updateLfoTempoSync();
}

void MainViewController::toggleFilterPanel(int module) {
    if (EditorSurfaceView* surface = editorSurface()) {
        surface->setFilterTag(module != 0 ? Surface::FILTER_B : Surface::FILTER_A);
    }
    updateFilterType();
}

namespace {

// The module a selector chooses: its value, truncated.
int moduleChosenBy(const UIView* sender) {
    // A value of 1.0 chooses module 1, and 0.9 is cut to 0. A sender that is not one of the kit's
    // controls also chooses 0, module A.
    const auto* control = dynamic_cast<const Drevik_Control*>(sender);
    return control ? static_cast<int>(control->value()) : 0;
}

}  // namespace

void MainViewController::panelsRetagged() {
    // Call it after the tags have changed. A selected overlay would otherwise stay lit from the
    // module shown before.
    deselectAllStatusViews();
    // The base finds controls by the tags noted at the last rebuild. Left as it was, a host change
    // to the module now shown would not reach its controls.
    rebuildControlDictionaly();
}

void MainViewController::actionToggleOsc(UIView* sender) {
    toggleOscPanel(moduleChosenBy(sender));
    panelsRetagged();
}

void MainViewController::actionToggleEnv(UIView* sender) {
    toggleEnvPanel(moduleChosenBy(sender));
    panelsRetagged();
}

void MainViewController::actionToggleLfo(UIView* sender) {
    toggleLfoPanel(moduleChosenBy(sender));
    panelsRetagged();
}

void MainViewController::actionToggleFilter(UIView* sender) {
    toggleFilterPanel(moduleChosenBy(sender));
    panelsRetagged();
}

// ---- The item selector

float MainViewController::itemSelectorRows(unsigned itemCount, unsigned limit) {
    // With a limit of 4, ten items give 4.5 rows and three give 3. The half row leaves a cut-off
    // cell in sight when there is more to scroll to; a list of exactly the limit fits whole.
    return itemCount > limit ? static_cast<float>(limit) + 0.5f : static_cast<float>(itemCount);
}

void MainViewController::showItemSelectorInView(UIView* anchor, int category, int paramID) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return;
    const auto selector = std::make_shared<ItemSelectorVwCtrlr>(core, category, paramID);
    // The id named no parameter, so there is nothing to choose for and no popover appears.
    if (!selector->parameter()) return;

    const bool pad =
        Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Pad;
    const double base = pad ? PAD_CELL : PHONE_CELL;
    // Cells, spacing and insets all grow with the editor: at a scale of 1.5 a pad's cell is 75
    // points and a phone's 99.
    const double scale = scaleOfContent();
    selector->setCellSize(CGSizeMake(base * scale, base * scale));
    selector->setCellSpacing(CELL_SPACING * scale);
    selector->setEdgeInsets(UIEdgeInsetsMake(5.0 * scale, 10.0 * scale, 5.0 * scale, 5.0 * scale));

    // Stays in force for a category the switch does not name, which gets a popover one row high.
    float rows = 1.0f;
    using Category = Cendrova::DeviceItemCategory;
    switch (static_cast<Category>(category)) {
        case Category::Oscillator:
        case Category::Noise:
        case Category::Filter:
            rows = itemSelectorRows(selector->catalog().size(), kItemSelectorCells);
            break;
        case Category::Router:
            // Replaces the square size set above. It must happen before the frame size is asked
            // for below, or the popover would be measured for the wrong cells.
            selector->setCellSize(CGSizeMake(ROUTING_CELL.width * scale, ROUTING_CELL.height * scale));
            rows = itemSelectorRows(selector->catalog().size(), kItemSelectorRoutingCells);
            break;
    }

    // The platform's grey: 0.6 in single precision.
    const double grey = static_cast<double>(0.6f);
    popoverViewController(selector, selector->frameSizeForRows(rows, 1.0f), anchor,
                          passthroughViews_allowPassthroughMidiLearnButton(false),
                          UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight,
                          UIColor::colorWithRed(grey, grey, grey, 1.0));
}

void MainViewController::actionShowOscItemSelector(UIView* sender) {
    if (EditorSurfaceView* surface = editorSurface()) {
        // The tag is read at the moment of the tap, so the selector edits the module then shown:
        // 11200 for oscillator B. Later toggling does not redirect a selector that is already
        // open.
        showItemSelectorInView(sender, static_cast<int>(Cendrova::DeviceItemCategory::Oscillator),
                               surface->oscTag() + TYPE_OFFSET);
    }
}

void MainViewController::actionShowNoiseItemSelector(UIView* sender) {
    // There is a single noise module, so its id is fixed and no surface is needed to find it.
    showItemSelectorInView(sender, static_cast<int>(Cendrova::DeviceItemCategory::Noise), Surface::NOISE + TYPE_OFFSET);
}

void MainViewController::actionShowFilterItemSelector(UIView* sender) {
    if (EditorSurfaceView* surface = editorSurface()) {
        showItemSelectorInView(sender, static_cast<int>(Cendrova::DeviceItemCategory::Filter),
                               surface->filterTag() + TYPE_OFFSET);
    }
}

void MainViewController::actionShowRouterItemSelector(UIView* sender) {
    // This is a complete parameter id already, not a module base, so no offset is added.
    showItemSelectorInView(sender, static_cast<int>(Cendrova::DeviceItemCategory::Router), ROUTING);
}

// ---- The copy menu

void MainViewController::showCopyMenu(UIView* anchor, std::function<void()> copyAtoB, std::function<void()> copyBtoA,
                                      std::function<void()> copySwap, std::function<void()> onCancel) {
    const auto menu = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    // Wraps a block so that an empty function is harmless: the entry then just closes the menu.
    const auto run = [](std::function<void()> block) {
        return [block = std::move(block)](UIAlertAction&) {
            if (block) block();
        };
    };
    menu->addAction(UIAlertAction::actionWithTitle("A→B", UIAlertActionStyle::Default, run(std::move(copyAtoB))));
    menu->addAction(UIAlertAction::actionWithTitle("A←B", UIAlertActionStyle::Default, run(std::move(copyBtoA))));
    menu->addAction(UIAlertAction::actionWithTitle("A⇄B", UIAlertActionStyle::Default, run(std::move(copySwap))));
    menu->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyle::Cancel, run(std::move(onCancel))));
    // The style comes before the popover controller is asked for, because UIKit provides one only
    // for a popover presentation.
    menu->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    UIPopoverPresentationController* popover = menu->popoverPresentationController();
    popover->setSourceView(anchor);
    popover->setSourceRect(anchor ? anchor->bounds() : CGRectZero);
    popover->setCanOverlapSourceViewRect(true);
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    presentViewController(menu, true, nullptr);
}

template <class Group>
void MainViewController::showCopyMenuOfPair(UIView* anchor, Group Parameters::*moduleA, Group Parameters::*moduleB) {
    // No engine, no menu: every command in it would have nothing to act on.
    if (!cendrovaAudioEngine()) return;
    // The engine is looked up again when a command runs: the core may be gone by then.
    const std::weak_ptr<Drevik_Core> weakCore = core();
    // Builds a menu block from a command on two groups. It captures member pointers rather than
    // references to the groups, so an open menu holds nothing that could dangle.
    const auto onPair = [weakCore, moduleA, moduleB](auto command) {
        return [weakCore, moduleA, moduleB, command] {
            // Locking keeps the core, and with it the engine, alive until the command has
            // finished.
            const std::shared_ptr<Drevik_Core> core = weakCore.lock();
            auto* engine = core ? dynamic_cast<Cendrova::AudioEngine*>(core->audioEngine()) : nullptr;
            if (engine) command(engine->parameters.*moduleA, engine->parameters.*moduleB);
        };
    };
    // A command's changes carry this token instead of the one the screen uses for its controls'
    // edits. The base skips only echoes of the screen's own token, and the controls have to take
    // up the copied values. Being constexpr, it needs no capture in the lambdas.
    constexpr ParameterObserver::Token token = ParameterObserver::TOKEN_SCREEN_COMMAND;
    // The group that copy is called on is the one overwritten: A→B calls it on b with a as the
    // source, and A←B the other way round.
    showCopyMenu(anchor, onPair([](Group& a, Group& b) { b.copy(a, token); }),
                 onPair([](Group& a, Group& b) { a.copy(b, token); }),
                 onPair([](Group& a, Group& b) { a.swap(b, token); }), [] {});
}

void MainViewController::actionCopyOscParam(UIView* sender) {
    showCopyMenuOfPair(sender, &Parameters::osc1, &Parameters::osc2);
}

void MainViewController::actionCopyEnvParam(UIView* sender) {
    showCopyMenuOfPair(sender, &Parameters::env1, &Parameters::env2);
}

void MainViewController::actionCopyLfoParam(UIView* sender) {
    showCopyMenuOfPair(sender, &Parameters::lfo1, &Parameters::lfo2);
}

void MainViewController::actionCopyFilterParam(UIView* sender) {
    showCopyMenuOfPair(sender, &Parameters::filter1, &Parameters::filter2);
}

// ---- From the core

void MainViewController::didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) {
    // This runs whatever the token is. The base skips the screen's own changes, but a turn of the
    // fine-tune knob on this very screen must still move the pitch read-out.
    if (parameter) {
        const int id = parameter->id();
        // Both modules' ids lead to the same update, which reads the module shown. A change to
        // 11280 while A is on view therefore just writes A's pitch again.
        if (isPitchOf(id, Surface::OSC_A) || isPitchOf(id, Surface::OSC_B)) {
            updateOscPitchUI();
        } else if (id == Surface::OSC_A + TYPE_OFFSET || id == Surface::OSC_B + TYPE_OFFSET) {
            updateOscType();
        } else if (id == Surface::NOISE + TYPE_OFFSET) {
            updateNoiseType();
        } else if (id == Surface::LFO_A + TEMPO_SYNC_OFFSET || id == Surface::LFO_B + TEMPO_SYNC_OFFSET) {
            updateLfoTempoSync();
        } else if (id == Surface::FILTER_A + TYPE_OFFSET || id == Surface::FILTER_B + TYPE_OFFSET) {
            updateFilterType();
        }
    }
    // Passed on in every case, a null parameter included, as the base still has the bound controls
    // to update.
    Drevik_SynthFrmwrk_MainVwCntrlr::didChangeParam(parameter, originatorToken);
}

void MainViewController::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    // Only a restored state that includes sound content resets the panels; after any other
    // notification the user stays on the modules chosen.
    if (notificationID == static_cast<int>(iAudioEngine::NotificationID::DESERIALIZED) &&
        (param & SOUND_CONTENT) != 0) {
        if (EditorSurfaceView* surface = editorSurface()) {
            for (Drevik_Ctrl_LampSelectorCntnr* selector :
                 {surface->oscSelectorCtrl(), surface->envSelectorCtrl(), surface->lfoSelectorCtrl(),
                  surface->filterSelectorCtrl()}) {
                // Moves the lamps to A; the toggles below bring the panels into line, so both show
                // the same module.
                if (selector) selector->setValue(0.0f);
            }
        }
        toggleOscPanel(0);
        toggleEnvPanel(0);
        toggleLfoPanel(0);
        toggleFilterPanel(0);
        // Once for all four pairs, after the last tag has changed, which spares three rebuilds.
        panelsRetagged();
    }
    // The base comes last, so it finds the panels and the lookup by tag already on module A.
    Drevik_SynthFrmwrk_MainVwCntrlr::receiveAudioEngineNotificationWithID(notificationID, param);
}

}  // namespace Drevik
