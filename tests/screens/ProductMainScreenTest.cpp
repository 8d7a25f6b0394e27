// The product main screen as the host shows it, over the real core and engine: the parts of the
// surface that follow the engine, the A/B pairs, the copy menu, the item selector it opens, and a
// knob and a type turned with fingers heard in the rendered sound.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controls/Drevik_Ctrl_Image.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "engine/Parameter.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/editors/ItemSelectorVwCtrlr.hpp"
#include "screens/MainViewController.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScopedIdiom.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Foundation::UIUserInterfaceIdiom;
using Test::allFinite;
using Test::averagedPowerSpectrum;
using Test::ChangeRecorder;
using Test::magnitudeAt;
using Test::magnitudeSpectrum;
using Test::meanPowerBetween;
using Test::NotificationRecorder;
using Test::pressAlertButton;
using Test::rms;
using Test::ScopedIdiom;
using Test::tapItem;
using Test::topAlert;
using Test::topPresentedController;
using Surface = EditorSurfaceView;

// The same number serves as the knob's tag, the parameter's id and its address in the audio unit's
// parameter tree.
constexpr int FILTER_A_FREQ = 15110;
constexpr int SOUND_LOADED = 1009;
// A single bit of the notification's value, so it is tested with a mask and the other bits may be
// anything.
constexpr int SOUND_CONTENT = 0x10000;
constexpr int A3 = 57;
// Note 57 lies twelve semitones below note 69 at 440 Hz, and so at half its frequency.
constexpr double A3_HZ = 220.0;

// Shows the instrument as a host would and keeps the main screen at hand. Helpers change
// parameters from the host's side, find controls by tag or action, and render a note whose
// spectrum can be compared before and after a touch.
class ProductMainScreenTest : public Test::ScreenTest {
protected:
    ProductMainScreenTest() {
        showInstrument();
        // The cast leaves a null pointer if the core made another kind of controller. The first
        // test asserts that it did not.
        screen = std::dynamic_pointer_cast<MainViewController>(core()->mainViewController());
        play(TICK);
    }

    // Dereferences the screen and its surface unchecked, so it may be used only once the
    // constructor has found both.
    Surface& surface() const { return *screen->editorSurface(); }
    Cendrova::Parameters& parameters() const { return engine().parameters; }

    // Written with the host's token, so the screen sees a change from outside. The controls follow
    // only after a tick, which the caller has to play.
    void set(Parameter& parameter, float normalized) {
        parameter.setNormalizedValue(normalized, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    }
    // Takes the type's integer id, not a normalized value.
    void setType(Parameter_UInt& type, unsigned id) {
        type.setValue(id, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    }

    // The kit control of that kind directly inside the panel with that tag, or none.
    template <class Control = Drevik_Control>
    static Control* childTagged(const UIView& panel, NSInteger tag) {
        for (const std::shared_ptr<UIView>& subview : panel.subviews()) {
            if (subview->tag() != tag) continue;
            // A view with the right tag but of another class is passed over and the search goes
            // on, so views of different kinds may share a tag.
            if (auto* control = dynamic_cast<Control*>(subview.get())) return control;
        }
        return nullptr;
    }
    // The surface's button that sends the action when tapped.
    UIControl& buttonSending(const std::string& action) const {
        for (const std::shared_ptr<UIView>& view : surface().subviews()) {
            auto* button = dynamic_cast<UIControl*>(view.get());
            if (!button) continue;
            const auto actions = button->actionsForTarget(nullptr, UIControlEventTouchUpInside);
            // Only the first action of a button is compared, so a button that sends the wanted
            // action second would not be found.
            if (!actions.empty() && actions.front() == action) return *button;
        }
        // Throwing names the missing action in the failure. A reference has no null value that
        // could report it.
        throw std::invalid_argument("no button sends " + action);
    }
    // Taps the type picture of the panel, which opens the item selector.
    ItemSelectorVwCtrlr* tapTypePicture(const UIView& panel, NSInteger tag) {
        auto* picture = childTagged<Drevik_Ctrl_Image>(panel, tag);
        if (!picture) throw std::invalid_argument("no type picture " + std::to_string(tag));
        harness.tap(harness.centerOf(*picture));
        // The layout pass gives the freshly presented selector its final geometry before a test
        // reads its sizes or taps a cell.
        harness.window().layoutWindowIfNeeded();
        // Null if the tap opened nothing or something else, so the callers assert on the result
        // first.
        return dynamic_cast<ItemSelectorVwCtrlr*>(topPresentedController(harness));
    }
    void closePopover() {
        // Closed without animation and laid out at once, so the next check or tap already meets
        // the main screen.
        screen->dismissViewControllerAnimated(false, nullptr);
        harness.window().layoutWindowIfNeeded();
    }

    // The instrument's A3 held for half a second; the second half of the left channel.
    std::vector<float> playA3() {
        // Earlier output is dropped, so the sample positions below count from the start of this
        // note.
        clearOutput();
        hostSendsMidi({0x90, A3, 100});
        // The key is held for 0.6 seconds. The part returned runs from 0.2 to 0.6 seconds, so it
        // leaves out the attack and contains nothing of the release.
        play(0.6);
        hostSendsMidi({0x80, A3, 0});
        // The release is rendered too, so that it does not run into the next note a test plays.
        play(0.3);
        const auto begin = static_cast<std::size_t>(0.2 * SAMPLE_RATE);
        const auto end = static_cast<std::size_t>(0.6 * SAMPLE_RATE);
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return one.
        EXPECT_GT(left().size(), end);
        return {left().begin() + static_cast<long>(begin), left().begin() + static_cast<long>(end)};
    }
    // Share of the power above 2 kHz, against 100 Hz to 1 kHz.
    static double brightness(std::span<const float> sound) {
        // Both bands come from the same sound and are divided, so the loudness cancels out and
        // only the balance between high and low remains.
        const std::vector<double> power = averagedPowerSpectrum(sound, 4096);
        return meanPowerBetween(power, 2000.0, 10000.0, SAMPLE_RATE) /
               meanPowerBetween(power, 100.0, 1000.0, SAMPLE_RATE);
    }
    // The magnitudes of the first harmonics against the fundamental's (index 0 the fundamental).
    static std::vector<double> harmonics(std::span<const float> sound) {
        // The sound must hold at least this many samples, since taking more from a span than it
        // has is undefined. The 0.4 seconds from playA3 are enough at 44.1 kHz, with 17640
        // samples.
        const std::size_t size = 16384;
        const std::vector<double> spectrum = magnitudeSpectrum(sound.first(size));
        const double fundamental = magnitudeAt(spectrum, A3_HZ, SAMPLE_RATE, size);
        std::vector<double> relative;
        // Reads 220, 440, 660 and 880 Hz. The entry at index 1 is therefore the second harmonic
        // and the one at index 3 the fourth.
        for (int harmonic = 1; harmonic <= 4; ++harmonic) {
            relative.push_back(magnitudeAt(spectrum, harmonic * A3_HZ, SAMPLE_RATE, size) / fundamental);
        }
        return relative;
    }

    std::shared_ptr<MainViewController> screen;
};

TEST_F(ProductMainScreenTest, TheCoreMakesItWithTheProductSurfaceInTheEditorAreaOnModuleA) {
    // Stops the test on a null screen, which the lines below would dereference.
    ASSERT_TRUE(screen);
    EXPECT_EQ(topPresentedController(harness), screen.get());
    EXPECT_EQ(screen->cendrovaAudioEngine(), &engine());
    ASSERT_NE(screen->editorSurface(), nullptr);
    // Converted to no particular view, the bounds come out in window coordinates: the surface
    // begins 44 points down and ends at 378.
    EXPECT_EQ(surface().convertRectToView(surface().bounds(), nullptr), CGRectMake(0, 44, 1024, 334));
    EXPECT_EQ(surface().oscTag(), Surface::OSC_A);
    EXPECT_EQ(surface().envTag(), Surface::ENV_A);
    EXPECT_EQ(surface().lfoTag(), Surface::LFO_A);
    EXPECT_EQ(surface().filterTag(), Surface::FILTER_A);
}

TEST_F(ProductMainScreenTest, ChangesFromTheHostUpdatePitchCaptionsAndKnobsOfTheShownModules) {
    // The reference is kept for the whole test, because the same label serves whichever oscillator
    // is shown.
    const UILabel& pitch = *surface().oscContainerVw()->labelPitch();
    EXPECT_EQ(pitch.text(), "+0.00");
    set(parameters().osc1.PITCH_OCT, 65 / 127.0f);
    set(parameters().osc1.PITCH_CNT, 0.75f);
    play(TICK);
    // Octave 65 is one above the centre of 64 and counts 12 semitones. The fine value 0.75 lies
    // halfway between centre and top and adds 0.50.
    EXPECT_EQ(pitch.text(), "+12.50");

    setType(parameters().osc1.TYPE, 7);
    play(TICK);
    EXPECT_EQ(surface().oscContainerVw()->labelParam1()->text(), "Depth");
    setType(parameters().noise.NOISE_TYPE, 3);
    play(TICK);
    EXPECT_EQ(surface().noiseContainerVw()->labelParam1()->text(), "Density");

    Drevik_Ctrl_RotaryKnob& cutoff = *surface().filterContainerVw()->knobFreq();
    setType(parameters().filter1.TYPE, 5);  // a comb filter
    play(TICK);
    EXPECT_EQ(cutoff.snapOptions(), 7);
    EXPECT_EQ(cutoff.numOfSwitches(), 11);
    setType(parameters().filter1.TYPE, 0);
    play(TICK);
    // Going back to type 0 takes the snapping away again, so the knob follows the type in both
    // directions.
    EXPECT_EQ(cutoff.snapOptions(), 0);

    Drevik_Ctrl_RotaryKnob& rate = *surface().lfoContainerVw()->knobRate();
    set(parameters().lfo1.TEMPO_SYNC, 1.0f);
    play(TICK);
    EXPECT_EQ(rate.snapOptions(), 7);

    // Module B's changes show only while B is shown.
    set(parameters().lfo2.TEMPO_SYNC, 0.0f);
    set(parameters().osc2.PITCH_SEM, 76 / 127.0f);
    play(TICK);
    // Oscillator B now stands at 12 semitones, yet the caption keeps A's value because A is still
    // the one shown.
    EXPECT_EQ(pitch.text(), "+12.50");
    EXPECT_EQ(rate.snapOptions(), 7);
    harness.tap(harness.centerOf(*surface().oscSelectorCtrl()));
    harness.tap(harness.centerOf(*surface().lfoSelectorCtrl()));
    // Switching is enough to show B's values, with no further change from the host: 76 is 12 above
    // the centre of 64, so the caption reads +12.00.
    EXPECT_EQ(pitch.text(), "+12.00");
    // LFO B had its tempo sync set to 0 while hidden, and the rate knob takes that over when B
    // appears.
    EXPECT_EQ(rate.snapOptions(), 0);
    set(parameters().osc2.PITCH_SEM, 64 / 127.0f);
    // With B shown, its changes now arrive with the tick: 64 is the centre, so the caption goes
    // back to zero.
    play(TICK);
    EXPECT_EQ(pitch.text(), "+0.00");
}

TEST_F(ProductMainScreenTest, ThePairsSelectorsShowModuleBAndALoadedSoundShowsAAgain) {
    set(parameters().osc2.P1, 0.9f);
    setType(parameters().osc2.TYPE, 7);
    play(TICK);
    // Looked up by A's tag while A is shown. The reference stays good after the switch, because
    // the same control is given B's tag instead of being replaced.
    Drevik_Control& wave = *childTagged(*surface().oscContainerVw(), 11110);
    for (Drevik_Ctrl_LampSelectorCntnr* selector : {surface().oscSelectorCtrl(), surface().envSelectorCtrl(),
                                                    surface().lfoSelectorCtrl(), surface().filterSelectorCtrl()}) {
        harness.tap(harness.centerOf(*selector));
        // The selector's value is 1 for module B and 0 for module A.
        EXPECT_EQ(selector->value(), 1.0f);
    }
    EXPECT_EQ(surface().oscTag(), Surface::OSC_B);
    EXPECT_EQ(surface().envTag(), Surface::ENV_B);
    EXPECT_EQ(surface().lfoTag(), Surface::LFO_B);
    EXPECT_EQ(surface().filterTag(), Surface::FILTER_B);
    EXPECT_EQ(wave.tag(), 11210);
    // 0.9 was given to oscillator B alone before the switch, so the control must have taken it
    // from its new parameter.
    EXPECT_FLOAT_EQ(wave.normalizedValue(), 0.9f);
    EXPECT_EQ(surface().oscContainerVw()->labelParam1()->text(), "Depth");

    // A sound from the preset buttons: the engine deserialises and says so.
    const NotificationRecorder notifications(core());
    // The tap starts the loading of the next sound. The tick after it delivers the notification
    // and the surface's return to module A.
    harness.tap(harness.centerOf(*screen->edtrFrmVw()->btnSoundPresetNext()));
    play(TICK);
    ASSERT_FALSE(notifications.notifications.empty());
    EXPECT_EQ(notifications.notifications.back().id, SOUND_LOADED);
    // Checks the one bit and ignores the rest of the value.
    EXPECT_NE(notifications.notifications.back().value & SOUND_CONTENT, 0);

    EXPECT_EQ(surface().oscTag(), Surface::OSC_A);
    EXPECT_EQ(surface().envTag(), Surface::ENV_A);
    EXPECT_EQ(surface().lfoTag(), Surface::LFO_A);
    EXPECT_EQ(surface().filterTag(), Surface::FILTER_A);
    for (Drevik_Ctrl_LampSelectorCntnr* selector : {surface().oscSelectorCtrl(), surface().envSelectorCtrl(),
                                                    surface().lfoSelectorCtrl(), surface().filterSelectorCtrl()}) {
        EXPECT_EQ(selector->value(), 0.0f);
    }
    // No selector was tapped since the sound was loaded, so the surface itself has put the tag
    // back to A's.
    EXPECT_EQ(wave.tag(), 11110);
    EXPECT_EQ(wave.parameter(), &parameters().osc1.P1);
    // The value depends on the sound that was loaded, so it is compared with the parameter and not
    // with a literal.
    EXPECT_FLOAT_EQ(wave.normalizedValue(), parameters().osc1.P1.normalizedValue());
}

TEST_F(ProductMainScreenTest, CopyAToBWritesModuleBAsAScreenCommandAndLeavesTheShownControls) {
    set(parameters().osc1.P1, 0.8f);
    set(parameters().osc2.P1, 0.1f);
    play(TICK);
    Drevik_Control& wave = *childTagged(*surface().oscContainerVw(), 11110);
    // Created after the two host changes above, so it holds only what the copy writes.
    ChangeRecorder changes(engine().parameterManager());

    harness.tap(harness.centerOf(buttonSending("actionCopyOscParam:")));
    UIAlertController* menu = topAlert(harness);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (const auto& action : menu->actions()) titles.push_back(action->title());
    // Title and order are both checked, as the whole list is compared.
    EXPECT_EQ(titles, (std::vector<std::string>{"A→B", "A←B", "A⇄B", "Cancel"}));
    EXPECT_EQ(menu->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    ASSERT_TRUE(pressAlertButton(harness, "A→B"));
    play(TICK);

    EXPECT_FLOAT_EQ(parameters().osc2.P1.normalizedValue(), 0.8f);
    ASSERT_FALSE(changes.of(11210).empty());
    // The copy is written with a token of its own, not with that of a finger on the main screen.
    EXPECT_EQ(changes.of(11210).front().token, ParameterObserver::TOKEN_SCREEN_COMMAND);
    // The source of the copy is not written at all, not even with its own value.
    EXPECT_TRUE(changes.of(11110).empty());
    EXPECT_FLOAT_EQ(wave.normalizedValue(), 0.8f);
    EXPECT_EQ(topPresentedController(harness), screen.get());

    harness.tap(harness.centerOf(*surface().oscSelectorCtrl()));
    // After the copy both oscillators have the value 0.8, so only the parameter's address proves
    // that the control now belongs to B.
    EXPECT_EQ(wave.parameter(), &parameters().osc2.P1);
    EXPECT_FLOAT_EQ(wave.normalizedValue(), 0.8f);

    // In a popover the menu cancels on a touch outside it, which changes no envelope.
    set(parameters().env2.A, 0.3f);
    // The host's change to envelope B was recorded as well. It has to be cleared before the tap,
    // or the loop below would take it for a write by the menu.
    changes.changes.clear();
    harness.tap(harness.centerOf(buttonSending("actionCopyEnvParam:")));
    ASSERT_NE(topAlert(harness), nullptr);
    // This point lies outside the menu, so the touch dismisses it without a choice.
    harness.tap(CGPointMake(5, 560));
    play(TICK);
    EXPECT_EQ(topPresentedController(harness), screen.get());
    for (const ChangeRecorder::Change& change : changes.changes) {
        // Envelope ids run from ENV_A up to but not including LFO_A. Changes with ids outside that
        // span are let through.
        EXPECT_TRUE(change.id < Surface::ENV_A || change.id >= Surface::LFO_A) << change.id;
    }
}

TEST_F(ProductMainScreenTest, ASwapOfTheFiltersShowsInTheVisibleKnobsOnTheNextTick) {
    set(parameters().filter1.FREQ, 0.7f);
    set(parameters().filter2.FREQ, 0.2f);
    play(TICK);
    Drevik_Ctrl_RotaryKnob& cutoff = *surface().filterContainerVw()->knobFreq();
    // Pins the starting value, so the change to 0.2 at the end is known to come from the swap.
    ASSERT_FLOAT_EQ(cutoff.normalizedValue(), 0.7f);

    harness.tap(harness.centerOf(buttonSending("actionCopyFilterParam:")));
    ASSERT_TRUE(pressAlertButton(harness, "A⇄B"));
    // The parameters are exchanged as soon as the button is pressed, while the knob is checked
    // only after the tick.
    EXPECT_FLOAT_EQ(parameters().filter1.FREQ.normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(parameters().filter2.FREQ.normalizedValue(), 0.7f);
    play(TICK);
    EXPECT_FLOAT_EQ(cutoff.normalizedValue(), 0.2f);
    // The swap moves values and not bindings: the knob still belongs to filter A.
    EXPECT_EQ(cutoff.parameter(), &parameters().filter1.FREQ);
}

TEST_F(ProductMainScreenTest, TheTypePicturesOpenTheItemSelectorSizedByIdiomScaleAndCatalog) {
    // The sizes in the table are plain points and hold only at a scale of 1.
    ASSERT_EQ(screen->scaleOfContent(), 1.0f);
    struct Case {
        const char* what;
        UIView* panel;
        NSInteger tag;
        int paramID;
        CGSize cell, content;
    };
    // The content is as wide as the visible cells with their spacing of 10 plus 15, and as high as
    // a cell plus 20. For 28 oscillators 10.5 cells show: 10.5 times 60 plus 15 is 645. For 20
    // routings it is 5.5 times 110 plus 15, which is 620.
    const Case cases[] = {
        {"oscillators, 28", surface().oscContainerVw(), Surface::OSC_A, 11100, {50, 50}, {645, 70}},
        {"noise, 7", surface().noiseContainerVw(), Surface::NOISE, 12100, {50, 50}, {435, 70}},
        {"filters, 7", surface().filterContainerVw(), Surface::FILTER_A, 15100, {50, 50}, {435, 70}},
        {"routings, 20", &surface(), 10100, 10100, {100, 75}, {620, 95}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure in the loop, since all rows share the same checks.
        SCOPED_TRACE(c.what);
        ItemSelectorVwCtrlr* selector = tapTypePicture(*c.panel, c.tag);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->parameter(), &parameter(c.paramID));
        EXPECT_EQ(selector->cellSize(), c.cell);
        EXPECT_EQ(selector->cellSpacing(), 10.0);
        EXPECT_EQ(selector->preferredContentSize(), c.content);
        UIPopoverPresentationController& popover = *selector->popoverPresentationController();
        EXPECT_EQ(popover.permittedArrowDirections(), UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight);
        EXPECT_EQ(popover.backgroundColor(), UIColor::colorWithRed(0.6f, 0.6f, 0.6f, 1.0));
        // Each selector is closed before the next picture is tapped, so that every row starts from
        // the main screen.
        closePopover();
        EXPECT_EQ(topPresentedController(harness), screen.get());
    }

    // The shown module's type: oscillator B's after the switch.
    harness.tap(harness.centerOf(*surface().oscSelectorCtrl()));
    // The picture is looked up by B's tag, because the switch has retagged it.
    ItemSelectorVwCtrlr* selector = tapTypePicture(*surface().oscContainerVw(), Surface::OSC_B);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->parameter(), &parameters().osc2.TYPE);
    closePopover();

    // A desktop host's larger window scales cells, spacing and insets with the editor.
    harness.window().setFrame(CGRectMake(0, 0, 1331.2, 744.9));
    // The width 1331.2 is 1.3 times 1024. The tick lets the editor take up the new window size
    // before its scale is read.
    play(TICK);
    ASSERT_NEAR(screen->scaleOfContent(), 1.3f, 1e-6);
    // Only the oscillators were switched to B, so the filter's picture still has A's tag.
    selector = tapTypePicture(*surface().filterContainerVw(), Surface::FILTER_A);
    ASSERT_NE(selector, nullptr);
    EXPECT_NEAR(selector->cellSize().width, 65.0, 1e-4);
    EXPECT_NEAR(selector->cellSpacing(), 13.0, 1e-4);
    // A cell of 65 with a spacing of 13 takes 78 points, seven of them make 546, and the inset of
    // 15 scaled by 1.3 adds 19.5.
    EXPECT_NEAR(selector->preferredContentSize().width, 78.0 * 7 + 19.5, 1e-3);
    EXPECT_NEAR(selector->preferredContentSize().height, 78.0 + 13.0, 1e-3);
    closePopover();

    // A phone's cells are larger.
    harness.window().setFrame(CGRectMake(0, 0, WINDOW_SIZE.width, WINDOW_SIZE.height));
    play(TICK);
    // The object has to stay named and alive to the end of the test, because the phone idiom lasts
    // only as long as it does.
    const ScopedIdiom phone(UIUserInterfaceIdiom::Phone);
    selector = tapTypePicture(*surface().noiseContainerVw(), Surface::NOISE);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->cellSize(), CGSizeMake(66, 66));
    // A cell of 66 and the spacing of 10 make 76, so seven items need 532 plus 15. The height is
    // 66 plus 20.
    EXPECT_EQ(selector->preferredContentSize(), CGSizeMake(15 + 76 * 7, 86));
}

TEST_F(ProductMainScreenTest, TheSelectorsLineIsAsManyCellsAsItemsUpToItsLimitAndAHalfCellMore) {
    const struct {
        unsigned items, limit;
        float rows;
    } cases[] = {{7, 10, 7.0f}, {10, 10, 10.0f}, {11, 10, 10.5f}, {28, 10, 10.5f}, {5, 5, 5.0f}, {20, 5, 5.5f}};
    for (const auto& c : cases) {
        // Exactly at the limit no half cell is added: 10 of 10 gives 10, while 11 of 10 gives
        // 10.5. Halves are exact in a float, so plain equality is enough.
        EXPECT_EQ(MainViewController::itemSelectorRows(c.items, c.limit), c.rows) << c.items << " of " << c.limit;
    }
}

TEST_F(ProductMainScreenTest, AnIdThatIsNoUnsignedIntegerParameterOpensNoSelector) {
    for (const int id : {FILTER_A_FREQ, 9999}) {
        // Called directly with the id, without going through a type picture. The call must return
        // quietly and leave the main screen on top.
        screen->showItemSelectorInView(surface().filterContainerVw(), 2, id);
        EXPECT_EQ(topPresentedController(harness), screen.get()) << id;
    }
}

TEST_F(ProductMainScreenTest, TurningFilterACutoffWithAFingerReachesTheHostAndDarkensTheSound) {
    // Measured before the knob is touched, as the reference for the comparison at the end.
    const double open = brightness(playA3());
    ASSERT_GT(open, 0.0);

    Drevik_Ctrl_RotaryKnob& cutoff = *surface().filterContainerVw()->knobFreq();
    ASSERT_EQ(cutoff.tag(), FILTER_A_FREQ);
    const CGPoint middle = harness.centerOf(cutoff);
    // Dragging downwards lowers the knob's value, here by 120 points.
    harness.drag(middle, {middle.x, middle.y + 120}, 0.3, 8);
    // Read through the audio unit's parameter tree, which is the host's view of the value, and
    // then compared with the engine's own parameter.
    const AudioUnit::AUValue turned = unit().parameterTree()->parameterWithAddress(FILTER_A_FREQ)->value();
    EXPECT_LT(turned, 0.6f);
    EXPECT_FLOAT_EQ(turned, parameters().filter1.FREQ.normalizedValue());

    const std::vector<float> sound = playA3();
    EXPECT_TRUE(allFinite(sound));
    // The brightness is a ratio and says nothing about level, so the sound is first shown to be
    // more than silence.
    EXPECT_GT(rms(sound), 0.001f);
    EXPECT_LT(brightness(sound), open / 10.0);
}

TEST_F(ProductMainScreenTest, ChoosingBasicPulseInTheSelectorChangesTheTypeAndTheSpectrum) {
    // The saw's spectrum serves as the reference, so the starting type is asserted before it is
    // rendered.
    ASSERT_EQ(parameters().osc1.TYPE.normalizedValue(), 0.0f);  // the saw
    const std::vector<double> saw = harmonics(playA3());

    ItemSelectorVwCtrlr* selector = tapTypePicture(*surface().oscContainerVw(), Surface::OSC_A);
    ASSERT_NE(selector, nullptr);
    // The selector's cells are addressed by position in the catalog, not by type id, so the id 1
    // is translated first. The name check after it confirms that the right cell will be tapped.
    const int pulse = engine().oscItemCatalog.indexOf(1);
    ASSERT_EQ(engine().oscItemCatalog.at(static_cast<unsigned>(pulse)).name, "basic_pulse");
    ASSERT_TRUE(tapItem(harness, *selector->collectionView(), NSIndexPath::indexPathForItem(pulse, 0)));
    // The type id 1 is stored as 1/127 in normalized form.
    EXPECT_EQ(parameters().osc1.TYPE.normalizedValue(), 1.0f / 127.0f);
    // Choosing an item leaves the selector open, so the test has to close it itself further down.
    EXPECT_EQ(topPresentedController(harness), selector);
    play(TICK);
    EXPECT_EQ(surface().oscContainerVw()->labelParam1()->text(), "Width");
    closePopover();

    // At the default shape the saw's second harmonic is weak and its fourth strong; the pulse has
    // a strong second and lacks every fourth.
    const std::vector<float> sound = playA3();
    EXPECT_TRUE(allFinite(sound));
    const std::vector<double> pulseHarmonics = harmonics(sound);
    // All four limits are relative to the fundamental, so a difference in loudness between the two
    // types does not matter.
    EXPECT_LT(saw[1], 0.15);
    EXPECT_GT(saw[3], 0.25);
    EXPECT_GT(pulseHarmonics[1], 0.4);
    EXPECT_LT(pulseHarmonics[3], 0.05);
}

}  // namespace
}  // namespace Drevik
