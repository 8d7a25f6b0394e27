// The arpeggiator screen opened as a user opens it (the main screen's header button) over the real
// core and engine, and worked with fingers: what each control writes into the engine's
// arpeggiator settings, what the screen enables and dims, the on/off parameter, the step lamp, the
// refresh after documents, the pattern browser, and the screen without an engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "engine/Parameter.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UILabel.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ArpeggiatorScreenFixture.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {

// Lets googletest print a record as its serialized text when a comparison fails. It has to stand
// in the record's own namespace, outside the unnamed one, because googletest finds it by
// argument-dependent lookup.
void PrintTo(const ArpeggiatorData& data, std::ostream* out) { *out << "\n" << data.serialize(); }

namespace {

using namespace UIKit;
using Test::ArpeggiatorScreenTest;
using Test::ChangeRecorder;
using Test::PresentedController;
using Test::presentedControllers;
using Test::topPresentedController;
using Screen = Drevik_ArpeggiatorVwCtrlr;

// The on/off state lives in this engine parameter and not in ArpeggiatorData, so tests read it
// through parameter() and not through record().
constexpr int ARPEGGIATOR_ON = 3000;
// The last style of the selector, five taps on from style 0; one more tap wraps to 0.
constexpr unsigned PROGRAMMED = 5;
// The record with its four continuous settings to a thousandth, to compare what knobs wrote.
ArpeggiatorData rounded(ArpeggiatorData data) {
    // Works on the by-value copy, so the caller's record is untouched. A dragged knob may end at
    // 0.6999998 where the test expects 0.7; rounded to a thousandth, both become the same float
    // and the exact comparison of records holds.
    for (float* value : {&data.swing, &data.duration, &data.accent, &data.staccato}) {
        *value = std::round(*value * 1000.0f) / 1000.0f;
    }
    return data;
}

TEST_F(ArpeggiatorScreenTest, TheHeaderButtonOpensItAsAPopoverBesideTheButtonAndCloseClosesIt) {
    Screen& screen = open();
    const std::vector<PresentedController> shown = presentedControllers(harness);
    // The list counts the main screen too: two entries while the arpeggiator screen is up, one
    // after it closes.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown.back().isPopover);
    // The page's design size at the main screen's editor scale (1 in the plug-in's window).
    EXPECT_EQ(mainScreen->scaleOfContent(), 1.0f);
    EXPECT_EQ(shown.back().frame.size, CGSizeMake(624, 500));
    EXPECT_EQ(shown.back().arrowDirection, UIPopoverArrowDirectionRight);
    UIPopoverPresentationController& popover = *screen.popoverPresentationController();
    EXPECT_EQ(popover.sourceView(), mainScreen->edtrFrmVw()->btnArpeggiator());
    EXPECT_EQ(popover.permittedArrowDirections(), UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight);
    EXPECT_EQ(popover.backgroundColor(), Drevik_Painter::sharedInstance().arpeggiatorContainerHeaderColor());
    // The keyboard goes on playing beside it.
    bool keyboardPasses = false;
    // One match among the views is enough, as the result is accumulated over the loop.
    for (const auto& view : popover.passthroughViews()) keyboardPasses |= view.get() == mainScreen->kbdCntnrVw();
    EXPECT_TRUE(keyboardPasses);
    EXPECT_EQ(screen.containerDelegate(), mainScreen.get());
    EXPECT_EQ(screen.scaleOfContent(), mainScreen->scaleOfContent());
    EXPECT_EQ(screen.parameterObserverToken(), ParameterObserver::TOKEN_ARPEGGIATOR_SCREEN);
    EXPECT_EQ(screen.labelStepLength()->textColor(),
              Drevik_Painter::sharedInstance().arpeggiatorNumericIndicatorColor());
    EXPECT_NE(screen.backgroundImageVw()->image(), nullptr);

    tap(button(screen, "actionClose:"));
    EXPECT_EQ(presentedControllers(harness).size(), 1u);
}

TEST_F(ArpeggiatorScreenTest, WithPopoversOffItShowsModallyAndATouchBesideThePageClosesIt) {
    // Changed before open(), so that the setting is in force when the header's button presents the
    // screen.
    core()->settings()->setPopupInPluginMode(false);
    Screen& screen = open();
    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown.back().isPopover);
    EXPECT_EQ(shown.back().frame, CGRectMake(0, 0, 1024, 573));
    // The page at its design size in the middle of the backdrop; a touch on it keeps it open.
    const CGRect page = screen.contentView()->convertRectToView(screen.contentView()->bounds(), nullptr);
    EXPECT_EQ(page.size, CGSizeMake(624, 500));
    EXPECT_NEAR(CGRectGetMidX(page), 512, 0.5);
    // A page 624 wide centred on 512 starts at x = 200, so this tap lands at x = 500 on the page,
    // and the next one, at x = 60, on the backdrop to its left.
    harness.tap({CGRectGetMinX(page) + 300, CGRectGetMinY(page) + 20});
    EXPECT_EQ(presentedControllers(harness).size(), 2u);
    harness.tap({60, 300});
    EXPECT_EQ(presentedControllers(harness).size(), 1u);
}

TEST_F(ArpeggiatorScreenTest, ItShowsTheRecordAndItsKnobsReturnToTheDefaultsOfAFreshRecord) {
    Screen& screen = open();
    EXPECT_EQ(record(), ArpeggiatorData{});
    // These are knob positions, not record values. The two length knobs count from 0 for a length
    // of 2, so position 14 stands for 16 steps and position 6 for a pattern length of 8.
    const std::pair<Drevik_Ctrl_RotaryKnob*, float> defaults[] = {
        {screen.knobStepLength(), 14.0f}, {screen.knobPatternLength(), 6.0f}, {screen.knobSwing(), 0.0f},
        {screen.knobAccent(), 0.5f},      {screen.knobDuration(), 0.5f},      {screen.knobStaccato(), 0.5f},
    };
    for (const auto& [knob, value] : defaults) {
        EXPECT_EQ(knob->defaultValue(), value);
        EXPECT_EQ(knob->value(), value);
    }
    // Lengths 2 to 16 make fifteen positions.
    EXPECT_EQ(screen.knobStepLength()->numOfSwitches(), 15);
    EXPECT_EQ(screen.labelStepLength()->text(), "16");
    EXPECT_EQ(screen.labelPatternLength()->text(), "8");
    EXPECT_EQ(screen.selectorRate()->value(), 2.0f);
    EXPECT_EQ(screen.selectorActive()->value(), 0.0f);
    for (int step = 0; step < 16; ++step) EXPECT_TRUE(screen.stepActive()->isOn(step));

    // A finger turning the stepped knob slowly takes it as far as it goes: two steps of fourteen.
    turn(*screen.knobStepLength(), -300);
    turn(*screen.knobStepLength(), 2 * KNOB_RANGE_POINTS / 14);
    EXPECT_EQ(record().stepLength, 4u);
    EXPECT_EQ(screen.labelStepLength()->text(), "4");

    // Turned away and reset with a double tap: the record has its default again.
    turn(*screen.knobStepLength(), -300);
    turn(*screen.knobAccent(), 100);
    ASSERT_EQ(record().stepLength, 2u);
    harness.tap(harness.centerOf(*screen.knobStepLength()), 2);
    harness.advance(0.5);
    harness.tap(harness.centerOf(*screen.knobAccent()), 2);
    EXPECT_EQ(record().stepLength, 16u);
    EXPECT_EQ(record().accent, 0.5f);
    EXPECT_EQ(screen.labelStepLength()->text(), "16");
}

TEST_F(ArpeggiatorScreenTest, EachControlWritesItsOwnFieldOfTheRecordAndNothingElse) {
    Screen& screen = open();
    // 50 points, which moves a knob ranging from 0 to 1 by 0.2: the accent goes from 0.5 to 0.7,
    // the gate from 0.5 to 0.3.
    const double fifth = KNOB_RANGE_POINTS / 5;
    // Pairs a gesture on the screen with the same change made by hand to a plain record; what
    // names the edit in a failure.
    struct Edit {
        const char* what;
        std::function<void()> gesture;
        std::function<void(ArpeggiatorData&)> change;
    };
    // The edits build on each other, so their order matters. Swing comes before the rate tap,
    // because quarter notes disable its knob, and the pattern length before the programmed style,
    // which disables that one. The style reaches 2 first, so three more taps make 5. The slider
    // comes last because only the programmed style enables it, and it belongs to step 1, the last
    // step within the length of 2 set earlier. The step keys each use a different step, apart from
    // the octave key that is switched back.
    const std::vector<Edit> edits = {
        {"key sync", [&] { tap(*screen.switchKeySync()); }, [](ArpeggiatorData& d) { d.keySync = true; }},
        {"swing", [&] { turn(*screen.knobSwing(), fifth); }, [](ArpeggiatorData& d) { d.swing = 0.2f; }},
        {"style", [&] { tap(*screen.selectorStyle(), 2); }, [](ArpeggiatorData& d) { d.style = 2; }},
        {"octaves", [&] { tap(*screen.selectorOctave(), 3); }, [](ArpeggiatorData& d) { d.octaveRange = 3; }},
        {"gate", [&] { turn(*screen.knobDuration(), -fifth); }, [](ArpeggiatorData& d) { d.duration = 0.3f; }},
        {"steps", [&] { turn(*screen.knobStepLength(), -300); }, [](ArpeggiatorData& d) { d.stepLength = 2; }},
        {"pattern", [&] { turn(*screen.knobPatternLength(), 300); }, [](ArpeggiatorData& d) { d.patternLength = 16; }},
        {"accent", [&] { turn(*screen.knobAccent(), fifth); }, [](ArpeggiatorData& d) { d.accent = 0.7f; }},
        {"staccato", [&] { turn(*screen.knobStaccato(), -fifth); }, [](ArpeggiatorData& d) { d.staccato = 0.3f; }},
        // From 1/16 a tap wraps round to 1/4.
        {"rate", [&] { tap(*screen.selectorRate()); }, [](ArpeggiatorData& d) { d.rate = 0; }},
        {"step off", [&] { tapStep(*screen.stepActive(), 2); }, [](ArpeggiatorData& d) { d.steps[2].active = false; }},
        {"octave up", [&] { tapStep(*screen.stepOctaveup(), 3); },
         [](ArpeggiatorData& d) { d.steps[3].transpose = 12; }},
        {"accented", [&] { tapStep(*screen.stepAccent(), 4); }, [](ArpeggiatorData& d) { d.steps[4].accent = true; }},
        {"staccato step", [&] { tapStep(*screen.stepStaccato(), 5); },
         [](ArpeggiatorData& d) { d.steps[5].staccato = true; }},
        {"glide", [&] { tapStep(*screen.stepPortamento(), 6); },
         [](ArpeggiatorData& d) { d.steps[6].portamento = true; }},
        {"octave down again", [&] { tapStep(*screen.stepOctaveup(), 3); },
         [](ArpeggiatorData& d) { d.steps[3].transpose = 0; }},
        {"programmed style", [&] { tap(*screen.selectorStyle(), 3); },
         [](ArpeggiatorData& d) { d.style = PROGRAMMED; }},
        {"program", [&] { raise(slider(*screen.stepProgram(), 1), TO_TOP); },
         [](ArpeggiatorData& d) { d.steps[1].program = -1; }},
    };
    ArpeggiatorData expected = record();
    for (const Edit& edit : edits) {
        edit.gesture();
        edit.change(expected);
        // Comparing the whole record, not just the edited field, is what shows that a control
        // wrote nothing else.
        EXPECT_EQ(rounded(record()), rounded(expected)) << edit.what;
        // Starting again from the real record keeps rounding differences from adding up, and keeps
        // one failed edit from failing all the later ones.
        expected = record();
    }
    // The on/off switch is no field of the record.
    tap(*screen.selectorActive());
    EXPECT_EQ(record(), expected);
}

TEST_F(ArpeggiatorScreenTest, StepsAtAndPastTheStepLengthAreDimmedAndDisabledYetStillToggle) {
    Screen& screen = open();
    // In the other styles the sliders are disabled at every step, which would hide the effect of
    // the step length on them.
    tap(*screen.selectorStyle(), 5);
    turn(*screen.knobStepLength(), -300);
    ASSERT_EQ(record().stepLength, 2u);
    EXPECT_EQ(screen.labelStepLength()->text(), "2");
    for (int step = 0; step < 16; ++step) {
        // Steps are numbered from 0, so a length of 2 leaves steps 0 and 1 in use.
        const bool beyond = step >= 2;
        for (Drevik_ArpKeyCntnrView* row : keyRows(screen)) {
            EXPECT_EQ(key(*row, step).disabled(), beyond) << step;
            EXPECT_DOUBLE_EQ(key(*row, step).alpha(), beyond ? 0.2 : 1.0) << step;
        }
        EXPECT_EQ(slider(*screen.stepProgram(), step).disabled(), beyond) << step;
    }
    // A step past the length still toggles and writes its step.
    tapStep(*screen.stepAccent(), 10);
    EXPECT_TRUE(record().steps[10].accent);
    EXPECT_TRUE(screen.stepAccent()->isOn(10));

    // Drawn past the end of the range again, this time upwards, to reach the full length from
    // position 0.
    turn(*screen.knobStepLength(), 300);
    ASSERT_EQ(record().stepLength, 16u);
    EXPECT_EQ(screen.labelStepLength()->text(), "16");
    for (int step = 0; step < 16; ++step) {
        for (Drevik_ArpKeyCntnrView* row : keyRows(screen)) {
            EXPECT_FALSE(key(*row, step).disabled()) << step;
            EXPECT_DOUBLE_EQ(key(*row, step).alpha(), 1.0) << step;
        }
        EXPECT_FALSE(slider(*screen.stepProgram(), step).disabled()) << step;
    }
}

TEST_F(ArpeggiatorScreenTest, TheRandomAndProgrammedStylesDisableThePatternLengthAndOnlyProgrammedTheSliders) {
    Screen& screen = open();
    Drevik_Ctrl_RotaryKnob& pattern = *screen.knobPatternLength();
    // style 0..5 by taps from up; 0 again after programmed.
    const struct {
        // The style expected after one more tap, whether the pattern length knob is then off, and
        // whether the sliders are on.
        unsigned style;
        bool patternOff, slidersOn;
    } styles[] = {{1, false, false}, {2, false, false}, {3, false, false},
                  {4, true, false},  {5, true, true},   {0, false, false}};
    // Each pass taps the selector once, so the table must list the styles in the order the taps
    // reach them, ending with the wrap from 5 to 0. That last row also shows that leaving the
    // programmed style undoes both effects.
    for (const auto& expected : styles) {
        tap(*screen.selectorStyle());
        ASSERT_EQ(record().style, expected.style);
        EXPECT_EQ(pattern.disabled(), expected.patternOff) << expected.style;
        EXPECT_DOUBLE_EQ(pattern.alpha(), expected.patternOff ? 0.3 : 1.0) << expected.style;
        for (int step = 0; step < 16; ++step) {
            EXPECT_EQ(slider(*screen.stepProgram(), step).disabled(), !expected.slidersOn) << expected.style;
        }
    }
}

TEST_F(ArpeggiatorScreenTest, QuarterAndEighthNotesDisableTheSwingKnobWhoseValueStays) {
    Screen& screen = open();
    Drevik_Ctrl_RotaryKnob& swing = *screen.knobSwing();
    // Turned while the rate is still the default 2, where the knob is enabled. A quarter of the
    // range sets 0.25.
    turn(swing, KNOB_RANGE_POINTS / 4);
    EXPECT_FLOAT_EQ(record().swing, 0.25f);
    EXPECT_FALSE(swing.disabled());
    // From rate 2 the first tap wraps to 0, then come 1 and 2 again, so the knob is seen going off
    // and coming back on with its value kept.
    for (const unsigned rate : {0u, 1u, 2u}) {
        tap(*screen.selectorRate());
        ASSERT_EQ(record().rate, rate);
        EXPECT_EQ(swing.disabled(), rate < 2) << rate;
        EXPECT_DOUBLE_EQ(swing.alpha(), rate < 2 ? 0.3 : 1.0) << rate;
        EXPECT_FLOAT_EQ(record().swing, 0.25f);
    }
}

TEST_F(ArpeggiatorScreenTest, AStepSwitchedOffDimsItsOtherRowsWhichStayEditable) {
    Screen& screen = open();
    // Needed for the slider checks, since the sliders work only in the programmed style.
    tap(*screen.selectorStyle(), 5);
    tapStep(*screen.stepActive(), 4);
    ASSERT_FALSE(record().steps[4].active);
    for (Drevik_ArpKeyCntnrView* row :
         {screen.stepOctaveup(), screen.stepAccent(), screen.stepStaccato(), screen.stepPortamento()}) {
        // Half opacity marks a step that is switched off, in contrast to the 0.2 of steps past the
        // length. Step 3 is the control: its keys must not change.
        EXPECT_DOUBLE_EQ(key(*row, 4).alpha(), 0.5);
        EXPECT_DOUBLE_EQ(key(*row, 3).alpha(), 1.0);
        EXPECT_FALSE(key(*row, 4).disabled());
    }
    EXPECT_DOUBLE_EQ(slider(*screen.stepProgram(), 4).alpha(), 0.5);
    EXPECT_FALSE(slider(*screen.stepProgram(), 4).disabled());
    // The key in the active row keeps its full opacity, being the one that switches the step back
    // on.
    EXPECT_DOUBLE_EQ(key(*screen.stepActive(), 4).alpha(), 1.0);
    EXPECT_FALSE(screen.stepActive()->isOn(4));

    tapStep(*screen.stepStaccato(), 4);
    raise(slider(*screen.stepProgram(), 4), TO_TOP);
    EXPECT_TRUE(record().steps[4].staccato);
    // The top of a slider writes -1, which the programmed style plays as the highest note.
    EXPECT_EQ(record().steps[4].program, -1);

    tapStep(*screen.stepActive(), 4);
    EXPECT_TRUE(record().steps[4].active);
    EXPECT_DOUBLE_EQ(key(*screen.stepStaccato(), 4).alpha(), 1.0);
    EXPECT_DOUBLE_EQ(slider(*screen.stepProgram(), 4).alpha(), 1.0);
}

TEST_F(ArpeggiatorScreenTest, OnAndOffGoThroughParameter3000WithTheScreensTokenAndTheHostMovesTheSelector) {
    Screen& screen = open();
    // Created after the screen has opened, so that only changes from here on are counted.
    const ChangeRecorder changes(engine().parameterManager());
    tap(*screen.selectorActive());
    ASSERT_EQ(changes.of(ARPEGGIATOR_ON).size(), 1u);
    EXPECT_EQ(changes.of(ARPEGGIATOR_ON).front().token, ParameterObserver::TOKEN_ARPEGGIATOR_SCREEN);
    EXPECT_EQ(changes.of(ARPEGGIATOR_ON).front().type, AutomationEventType::NO_GESTURE);
    EXPECT_EQ(parameter(ARPEGGIATOR_ON).concreteValue(), 1.0f);
    EXPECT_EQ(screen.selectorActive()->value(), 1.0f);

    // A change with the screen's own token is its own echo and is not shown.
    parameter(ARPEGGIATOR_ON)
        .setNormalizedValue(0.0f, ParameterObserver::TOKEN_ARPEGGIATOR_SCREEN, AutomationEventType::NO_GESTURE);
    // The parameter is now at 0 while the selector still shows 1. Screens hear of changes on the
    // core's tick, so time has to pass before the missing reaction means anything.
    play(2 * TICK);
    EXPECT_EQ(screen.selectorActive()->value(), 1.0f);
    // The host's changes are, on the core's next tick, and move nothing back.
    hostSetsParameter(ARPEGGIATOR_ON, 1.0f);
    play(2 * TICK);
    hostSetsParameter(ARPEGGIATOR_ON, 0.0f);
    // Counted after the host's own change, so anything added during the next ticks could only be
    // the screen writing the value back.
    const std::size_t before = changes.of(ARPEGGIATOR_ON).size();
    play(2 * TICK);
    EXPECT_EQ(screen.selectorActive()->value(), 0.0f);
    EXPECT_EQ(changes.of(ARPEGGIATOR_ON).size(), before);
    hostSetsParameter(ARPEGGIATOR_ON, 1.0f);
    play(2 * TICK);
    EXPECT_EQ(screen.selectorActive()->value(), 1.0f);
}

TEST_F(ArpeggiatorScreenTest, TheStepThatPlaysIsLitInTheActiveRowOnEverySwungSixteenth) {
    Screen& screen = open();
    // The arpeggiator has to be on and a note held for the step counter to be followed here.
    tap(*screen.selectorActive());
    hostSendsMidi({0x90, 60, 100});
    // Until the first sixteenth has come.
    play(0.2);
    std::set<int> seen;
    for (int tick = 0; tick < 45; ++tick) {
        play(TICK);
        const std::vector<int> lit = litSteps(*screen.stepActive());
        // Exactly one lamp at each tick: the previous step must go dark as the next one lights.
        ASSERT_EQ(lit.size(), 1u);
        // The lamp follows the counter within the tick it takes the core to deliver.
        const auto playing = static_cast<int>(engine().arpeggiator().currentStepNumber());
        // The lamp may be one step behind the counter, also across the wrap: lamp 15 passes with
        // the counter at 0, since 16 % 16 is 0.
        EXPECT_TRUE(lit.front() == playing || (lit.front() + 1) % 16 == playing) << lit.front() << " " << playing;
        seen.insert(lit.front());
    }
    // 1.5 s at 120 beats a minute: twelve sixteenths.
    EXPECT_GE(seen.size(), 10u);
    for (Drevik_ArpKeyCntnrView* row :
         {screen.stepOctaveup(), screen.stepAccent(), screen.stepStaccato(), screen.stepPortamento()}) {
        EXPECT_TRUE(litSteps(*row).empty());
    }
}

TEST_F(ArpeggiatorScreenTest, ADocumentWithArpeggiatorContentRefreshesTheScreenASoundAloneDoesNot) {
    Screen& screen = open();
    // A record that differs from the defaults in a number, a selector and a step, so each kind of
    // control has something to refresh. It goes into the engine only to be serialized, and is then
    // replaced by another.
    ArpeggiatorData loaded;
    loaded.stepLength = 6;
    loaded.style = 2;
    loaded.steps[1].active = false;
    engine().setArpeggiatorData(loaded);
    const std::string document = engine().serialize(SerializeWhat::ARPEGGIATOR, SerializeWhere::FILE);
    // Length 4 is neither the 16 on the screen nor the 6 in the document, so the label tells which
    // of the three the screen has read.
    ArpeggiatorData behindItsBack;
    behindItsBack.stepLength = 4;
    engine().setArpeggiatorData(behindItsBack);
    play(TICK);

    // A refresh here would put the engine's 4 on the label. That it still reads 16 shows that a
    // notification with this value does not make the screen read the record again.
    engine().provideNotification(iAudioEngine::NotificationID::DESERIALIZED, 0x10000);
    play(TICK);
    EXPECT_EQ(screen.labelStepLength()->text(), "16");

    ASSERT_TRUE(engine().deserialize(SerializeWhat::ARPEGGIATOR, document, SerializeWhere::FILE));
    play(TICK);
    EXPECT_EQ(screen.labelStepLength()->text(), "6");
    // Position 4 is length 6, as the knob counts from 2.
    EXPECT_EQ(screen.knobStepLength()->value(), 4.0f);
    EXPECT_EQ(screen.selectorStyle()->value(), 2.0f);
    EXPECT_FALSE(screen.stepActive()->isOn(1));
    // Step 6 is the first one past a length of 6.
    EXPECT_TRUE(key(*screen.stepAccent(), 6).disabled());
    // Showing it wrote nothing back.
    EXPECT_EQ(record(), loaded);
}

TEST_F(ArpeggiatorScreenTest, EditsInOneTickAllHoldAndAChangeMadeElsewhereIsNotUndone) {
    Screen& screen = open();
    // Each edit has to start from the engine's present record. If the screen wrote from a copy
    // taken when it opened, the second edit would put the accent back to 0.5.
    turn(*screen.knobAccent(), KNOB_RANGE_POINTS / 5);
    tapStep(*screen.stepAccent(), 0);
    tap(*screen.switchKeySync());
    EXPECT_FLOAT_EQ(record().accent, 0.7f);
    EXPECT_TRUE(record().steps[0].accent);
    EXPECT_TRUE(record().keySync);

    // A host restores settings on its own thread meanwhile; the screen's next edit keeps them.
    ArpeggiatorData restored = record();
    restored.swing = 0.9f;
    restored.steps[9].active = false;
    engine().setArpeggiatorData(restored);
    tapStep(*screen.stepPortamento(), 2);
    restored.steps[2].portamento = true;
    // No rounding is needed: the expected record was copied from the engine, so its floats match
    // exactly.
    EXPECT_EQ(record(), restored);
}

TEST_F(ArpeggiatorScreenTest, TheFileButtonOpensTheBrowserOnTheArpeggiatorPatterns) {
    Screen& screen = open();
    Drevik_CmndButton& file = button(screen, "actionFile:");
    tap(file);
    const std::vector<PresentedController> shown = presentedControllers(harness);
    // The main screen, the arpeggiator screen and the browser on top of it.
    ASSERT_EQ(shown.size(), 3u);
    auto* browser = dynamic_cast<Drevik_PrstDocFileBrwsVwCtrlr*>(shown.back().controller);
    ASSERT_NE(browser, nullptr);
    // The manager given to the browser decides which documents it lists, so this identity check is
    // what ties it to the patterns.
    EXPECT_EQ(browser->docFileManager(), engine().arpeggiatorDocumentFileManager());
    EXPECT_EQ(browser->presentingViewController().get(), &screen);
    EXPECT_TRUE(shown.back().isPopover);
    UIPopoverPresentationController& popover = *browser->popoverPresentationController();
    EXPECT_EQ(popover.sourceView(), &file);
    EXPECT_EQ(popover.permittedArrowDirections(), UIPopoverArrowDirectionAny);
    // Unlike the arpeggiator screen's own popover, this one lets no touches through to views
    // beside it.
    EXPECT_TRUE(popover.passthroughViews().empty());
    EXPECT_EQ(popover.backgroundColor(), UIColor::whiteColor());
}

TEST_F(ArpeggiatorScreenTest, WithoutAnEngineItShowsItsControlsDisabledAndWritesNothing) {
    // Built by hand with a null core and presented by the main screen, as the header's button
    // would give it the real core.
    const auto screen = std::make_shared<Screen>(nullptr);
    mainScreen->modalViewController(screen);
    ASSERT_EQ(topPresentedController(harness), screen.get());
    std::vector<Drevik_Control*> controls;
    traverseDescendantWithClass<Drevik_Control>(*screen->view(),
                                                [&](Drevik_Control& control) { controls.push_back(&control); });
    // Eleven controls (six knobs, four selectors and the key sync switch) and one program slider
    // for each of the 16 steps. The step keys and command buttons are not of this class and are
    // not counted.
    EXPECT_EQ(controls.size(), 11u + 16u);
    for (const Drevik_Control* control : controls) {
        EXPECT_TRUE(control->disabled());
        EXPECT_FALSE(control->isEnabled());
    }
    for (Drevik_ArpKeyCntnrView* row : keyRows(*screen)) {
        // Even step 0 has the opacity of a step past the length, as there is no record to give a
        // length.
        for (int step = 0; step < 16; ++step) EXPECT_DOUBLE_EQ(key(*row, step).alpha(), 0.2);
    }
    EXPECT_FALSE(button(*screen, "actionFile:").isEnabled());

    // Taken from the fixture's real engine, which goes on running behind this screen, to show that
    // the gestures below do not reach it.
    const ArpeggiatorData before = record();
    const float onOff = parameter(ARPEGGIATOR_ON).normalizedValue();
    tap(*screen->selectorActive());
    tap(*screen->switchKeySync());
    tap(*screen->selectorStyle());
    turn(*screen->knobStepLength(), -300);
    tapStep(*screen->stepActive(), 3);
    tapStep(*screen->stepAccent(), 3);
    raise(slider(*screen->stepProgram(), 3), TO_TOP);
    tap(button(*screen, "actionFile:"));
    EXPECT_EQ(record(), before);
    EXPECT_EQ(parameter(ARPEGGIATOR_ON).normalizedValue(), onOff);
    // The key must not light up for a change that had nowhere to go.
    EXPECT_FALSE(screen->stepActive()->isOn(3));
    // Still two, so the disabled file button opened no browser.
    EXPECT_EQ(presentedControllers(harness).size(), 2u);

    // Closing must work without an engine, or the user could not leave the screen.
    tap(button(*screen, "actionClose:"));
    EXPECT_EQ(presentedControllers(harness).size(), 1u);
}

}  // namespace
}  // namespace Drevik
