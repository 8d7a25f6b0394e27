// The MIDI-mapping editor of one parameter, opened as a user opens it (a long press on a control's
// overlay in learn mode) over the real core and engine, and worked with fingers: the mapping
// switched on and off, control change or channel pressure, the controller number, the curve.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "engine/MidiParamMapper.hpp"
#include "engine/Parameter.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_ViewController.hpp"
#include "screens/editors/Drevik_MidiMapper_ParamShaperView.hpp"
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Editor = Drevik_MidiMapperElmntVwCtrlr;
using Key = MidiParamMapper::MidiKey;

constexpr int VOLUME = 2200;         // 0..1
constexpr int TRANSPOSE = 2110;      // -12..12
constexpr int KEYBOARD_HOLD = 2001;  // on/off

// One control of each kind of parameter; it records what the editor tells it.
class MappingScreen : public Drevik_ViewController {
public:
    using Drevik_ViewController::Drevik_ViewController;

    // The three parameters take different paths in the editor: a float gets a curve with free
    // points, an integer a straight one, and an on/off parameter none.
    void loadView() override {
        auto root = std::make_shared<UIView>(CGRectMake(0, 0, 1024, 573));
        volume = add(*root, std::make_shared<Drevik_Ctrl_Slider>(CGRectMake(100, 200, 40, 200)), VOLUME);
        transpose = add(*root, std::make_shared<Drevik_Ctrl_Slider>(CGRectMake(300, 200, 40, 200)), TRANSPOSE);
        hold = add(*root, std::make_shared<Drevik_Ctrl_Switch>(CGRectMake(500, 200, 40, 40)), KEYBOARD_HOLD);
        setView(root);
    }
    void midiMapperElementViewControllerDidChangeMidiSource(Editor& editor, int parameterID) override {
        // Records the parameter and then passes the call on, so the base class still does its own
        // part and the screen behaves as it would without the recording.
        sourceChanges.push_back(parameterID);
        Drevik_ViewController::midiMapperElementViewControllerDidChangeMidiSource(editor, parameterID);
    }

    std::shared_ptr<UIControl> volume, transpose, hold;
    std::vector<int> sourceChanges;

private:
    static std::shared_ptr<UIControl> add(UIView& parent, std::shared_ptr<UIControl> control, NSInteger tag) {
        // The tag carries the parameter's id, which is how the screen binds the control; it is set
        // before the control joins the view tree.
        control->setTag(tag);
        parent.addSubview(control);
        return control;
    }
};

// Learn mode is switched on before each test, because the editor is reached through the overlays
// and they are hidden outside it.
class MidiMappingEditorTest : public Test::ScreenTest {
protected:
    MidiMappingEditorTest() {
        screen = show(std::make_shared<MappingScreen>(core()));
        screen->setShowControlStatusView(true);
        play(TICK);
    }

    Drevik_ControlStatusView& overlayOf(const UIControl& control) const {
        for (const auto& overlay : screen->controlStatusViews()) {
            if (overlay->control() == &control) return *overlay;
        }
        throw std::logic_error("no overlay");
    }
    // A long press on the control's overlay; the editor it opened.
    Editor& openEditor(const UIControl& control) {
        // The editor belongs to the screen that presents it, so the returned reference is good
        // only until it is closed. A press that opens nothing throws here and doesn't leave a test
        // working on null.
        harness.longPress(harness.centerOf(overlayOf(control)));
        play(TICK);
        auto* editor = dynamic_cast<Editor*>(screen->presentedViewController().get());
        if (editor == nullptr) throw std::logic_error("no editor");
        return *editor;
    }
    // Recognises the button by the name of its image among the direct children of the content
    // view.
    static UIView& closeButtonOf(Editor& editor) {
        for (const auto& view : editor.viewContent()->subviews()) {
            const auto* button = dynamic_cast<Drevik_CmndButton*>(view.get());
            if (button && button->imageName() == "Close") return *view;
        }
        throw std::logic_error("no close button");
    }
    // Tests look the mapping up again after each change, since switching it off removes the
    // element and a pointer kept from before would dangle.
    MidiParamMapper& mapper() const { return engine().midiParamMapper(); }
    const MidiParamMapper::Element* mappingOf(int id) const { return mapper().findElement(id); }
    void tapSegment(UISegmentedControl& segments, NSUInteger index) {
        // The segment's rectangle is in the control's own coordinates, while the harness taps in
        // those of the window, so the point is converted first.
        const CGRect rect = segments.rectForSegmentAtIndex(index);
        harness.tap(segments.convertPointToView({CGRectGetMidX(rect), CGRectGetMidY(rect)}, &harness.window()));
    }
    // A tap on the stepper's plus (its right half).
    void stepUp(UIStepper& stepper) {
        // A stepper has minus on the left and plus on the right, so three quarters of the width is
        // the middle of the plus.
        const CGRect bounds = stepper.bounds();
        harness.tap(stepper.convertPointToView({bounds.size.width * 0.75, bounds.size.height / 2}, &harness.window()));
    }
    // A finger in the curve view at the fraction of its width and height, moved up by a share of it.
    void dragCurve(Editor& editor, double across, double down, double upShare) {
        UIView& curve = *editor.viewParamShaper();
        const CGSize size = curve.bounds().size;
        // The start is given in fractions of the curve view, so the tests don't depend on its
        // size. Window y grows downwards, which is why moving up subtracts from it.
        const CGPoint from = curve.convertPointToView({size.width * across, size.height * down}, &harness.window());
        harness.drag(from, {from.x, from.y - size.height * upShare}, 0.3, 6);
    }

    std::shared_ptr<MappingScreen> screen;
};

TEST_F(MidiMappingEditorTest, ALongPressOpensAPopoverAtTheOverlayOrAModalScreenWhenTheCoreWantsThem) {
    Editor& editor = openEditor(*screen->volume);
    std::vector<Drevik::Test::PresentedController> shown = Drevik::Test::presentedControllers(harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isPopover);
    EXPECT_EQ(shown[0].frame.size, (CGSize{320, 240}));
    EXPECT_EQ(editor.popoverPresentationController()->sourceView(), &overlayOf(*screen->volume));
    EXPECT_EQ(editor.paramIndex(), VOLUME);
    EXPECT_EQ(editor.audioEngine(), &engine());
    // The long press leaves the overlay's selection as it was.
    EXPECT_FALSE(overlayOf(*screen->volume).selected());
    // Closes the popover before the second opening, since the screen presents one controller at a
    // time. From here the first editor must not be used.
    harness.tap(harness.centerOf(closeButtonOf(editor)));
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    // With popups off the core reports style 1, and the same long press brings up a modal screen.
    core()->settings()->setPopupInPluginMode(false);
    ASSERT_EQ(core()->subViewControllerStyle(), 1u);
    openEditor(*screen->volume);
    shown = Drevik::Test::presentedControllers(harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].isPopover);
    EXPECT_EQ(shown[0].style, UIModalPresentationStyle::OverCurrentContext);
    // Over the whole window, with the panel in its middle.
    Editor& modal = dynamic_cast<Editor&>(*screen->presentedViewController());
    EXPECT_EQ(shown[0].frame, harness.window().bounds());
    // The panel keeps its popover size and is centred in the 1024 by 573 window: (1024 − 320) / 2
    // = 352 and (573 − 240) / 2 = 166.5.
    EXPECT_EQ(modal.viewContent()->convertRectToView(modal.viewContent()->bounds(), nullptr),
              CGRectMake(352, 166.5, 320, 240));
}

TEST_F(MidiMappingEditorTest, SwitchingTheMappingOnMapsControllerZeroOnEveryChannelAndOffRemovesIt) {
    Editor& editor = openEditor(*screen->volume);
    EXPECT_FALSE(editor.ctrlActive()->isOn());
    // Without a mapping no segment is chosen, which a segmented control reports as −1.
    EXPECT_EQ(editor.ctrlMidiStatus()->selectedSegmentIndex(), -1);
    EXPECT_FALSE(editor.ctrlMidiStatus()->isEnabled());
    EXPECT_FALSE(editor.ctrlMidiNumber()->isEnabled());
    EXPECT_EQ(editor.labelMidiNumber()->text(), "");
    EXPECT_FALSE(editor.btnParamShaper()->isEnabled());

    harness.tap(harness.centerOf(*editor.ctrlActive()));

    const MidiParamMapper::Element* element = mappingOf(VOLUME);
    ASSERT_NE(element, nullptr);
    // The default source is control change, number 0, on any channel, written as channel −1.
    EXPECT_EQ(element->midiSource().midiKey(), Key(-1, 0xB0, 0));
    // The three points at the left, middle and right lie on a straight line from 0 to 1, so the
    // controller passes through unchanged.
    EXPECT_FLOAT_EQ(element->shaper().yL(), 0.0f);
    EXPECT_FLOAT_EQ(element->shaper().yC(), 0.5f);
    EXPECT_FLOAT_EQ(element->shaper().yR(), 1.0f);
    EXPECT_EQ(screen->sourceChanges, std::vector<int>{VOLUME});
    EXPECT_TRUE(editor.ctrlActive()->isOn());
    EXPECT_EQ(editor.ctrlMidiStatus()->selectedSegmentIndex(), 0);
    EXPECT_TRUE(editor.ctrlMidiNumber()->isEnabled());
    // The numbers stop at 119 because MIDI reserves controllers 120 to 127 for channel mode
    // messages.
    EXPECT_EQ(editor.ctrlMidiNumber()->maximumValue(), 119.0f);
    EXPECT_EQ(editor.ctrlStepperMidiNumber()->maximumValue(), 119.0);
    EXPECT_EQ(editor.ctrlStepperMidiNumber()->alpha(), 1.0);
    EXPECT_EQ(editor.labelMidiNumber()->text(), "0");
    EXPECT_TRUE(editor.btnParamShaper()->isEnabled());

    harness.tap(harness.centerOf(*editor.ctrlActive()));
    EXPECT_EQ(mappingOf(VOLUME), nullptr);
    // Removing the mapping is reported to the screen just as creating it was, making two calls.
    EXPECT_EQ(screen->sourceChanges.size(), 2u);
    EXPECT_FALSE(editor.ctrlActive()->isOn());
    EXPECT_EQ(editor.labelMidiNumber()->text(), "");
}

TEST_F(MidiMappingEditorTest, ChannelPressureTakesNoNumberAndControlChangeAgainMapsControllerZero) {
    mapper().newElement(VOLUME, Key(-1, 0xB0, 12));
    Editor& editor = openEditor(*screen->volume);
    EXPECT_EQ(editor.labelMidiNumber()->text(), "12");

    tapSegment(*editor.ctrlMidiStatus(), 1);
    // Channel pressure has no controller number, so the 12 is dropped and the key holds 0.
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().midiKey(), Key(-1, 0xD0, 0));
    EXPECT_EQ(editor.ctrlMidiStatus()->selectedSegmentIndex(), 1);
    EXPECT_FALSE(editor.ctrlMidiNumber()->isEnabled());
    EXPECT_FALSE(editor.ctrlStepperMidiNumber()->isEnabled());
    EXPECT_EQ(editor.ctrlStepperMidiNumber()->alpha(), 0.2);
    EXPECT_EQ(editor.labelTitleMidiNumber()->alpha(), 0.2);
    EXPECT_EQ(editor.labelMidiNumber()->text(), "");
    EXPECT_TRUE(editor.btnParamShaper()->isEnabled());
    // The number controls are disabled, but the method can still be called; it must leave a
    // pressure mapping's number at 0.
    editor.updateMidiNumber(40);
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().number(), 0);

    tapSegment(*editor.ctrlMidiStatus(), 0);
    // Coming back to control change starts from controller 0; the earlier 12 isn't remembered.
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().midiKey(), Key(-1, 0xB0, 0));
    // One call for each of the two segment taps; the refused number 40 reported nothing.
    EXPECT_EQ(screen->sourceChanges.size(), 2u);
}

TEST_F(MidiMappingEditorTest, TheNumberFollowsTheStepperAndTheReleasedSliderWithinTheControllersThatMap) {
    mapper().newElement(VOLUME, Key(-1, 0xB0, 7));
    Editor& editor = openEditor(*screen->volume);

    stepUp(*editor.ctrlStepperMidiNumber());
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().number(), 8);
    EXPECT_EQ(editor.labelMidiNumber()->text(), "8");

    // While the slider moves only the number shown follows it; its release maps the controller.
    UISlider& slider = *editor.ctrlMidiNumber();
    const CGRect track = slider.trackRectForBounds(slider.bounds());
    // The finger has to land on the thumb, whose place depends on the current value 8, so its
    // rectangle is worked out after the step.
    const CGRect thumb = slider.thumbRectForBounds(slider.bounds(), track, slider.value());
    const CGPoint grip = slider.convertPointToView({CGRectGetMidX(thumb), CGRectGetMidY(thumb)}, &harness.window());
    harness.down(grip);
    harness.move({grip.x + 120, grip.y});
    // Copied before the release, so that the number then mapped can be compared with the one the
    // user last saw.
    const std::string shownWhileMoving = editor.labelMidiNumber()->text();
    EXPECT_NE(shownWhileMoving, "8");
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().number(), 8);
    harness.up();
    EXPECT_EQ(std::to_string(mappingOf(VOLUME)->midiSource().number()), shownWhileMoving);

    const std::size_t told = screen->sourceChanges.size();
    // Setting the number it already has isn't a change and must not be reported, nor should it
    // reset the curve.
    editor.updateMidiNumber(mappingOf(VOLUME)->midiSource().number());
    EXPECT_EQ(screen->sourceChanges.size(), told);
    // Numbers outside the range are held at its ends: 200 gives 119 and −5 gives 0.
    editor.updateMidiNumber(200);
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().number(), 119);
    editor.updateMidiNumber(-5);
    EXPECT_EQ(mappingOf(VOLUME)->midiSource().number(), 0);
}

TEST_F(MidiMappingEditorTest, AFloatCurvesPointsFollowAFingerInHundredthsAndANewNumberResetsTheCurve) {
    mapper().newElement(VOLUME, Key(-1, 0xB0, 7));
    Editor& editor = openEditor(*screen->volume);
    harness.tap(harness.centerOf(*editor.btnParamShaper()));
    ASSERT_FALSE(editor.viewParamShaper()->isHidden());
    EXPECT_TRUE(editor.viewBasic()->isHidden());

    // A finger's travel counts for a third: 0.999 of the height gives 0.333, rounded to 0.33. The
    // start at 0.999 keeps the touch just inside the view's lower edge.
    dragCurve(editor, 0.1, 0.999, 0.999);  // the left end, the whole height up
    EXPECT_FLOAT_EQ(mappingOf(VOLUME)->shaper().yL(), 0.33f);
    // 0.3 of the height moves the point by 0.1, from 0.5 to 0.6. It was still at 0.5, so moving
    // the left end of a float curve doesn't take the breakpoint along.
    dragCurve(editor, 0.5, 0.5, 0.3);  // the breakpoint, a tenth up
    EXPECT_FLOAT_EQ(mappingOf(VOLUME)->shaper().yC(), 0.6f);
    EXPECT_FLOAT_EQ(mappingOf(VOLUME)->shaper().yR(), 1.0f);

    // The stepper is on the basic page, which is hidden while the curve shows, so the test has to
    // switch back before it can tap it.
    harness.tap(harness.centerOf(*editor.btnParamShaper()));
    EXPECT_FALSE(editor.viewBasic()->isHidden());
    // Moving to controller 8 gives the mapping a fresh straight curve, and the points set by hand
    // are lost.
    stepUp(*editor.ctrlStepperMidiNumber());
    EXPECT_FLOAT_EQ(mappingOf(VOLUME)->shaper().yL(), 0.0f);
    EXPECT_FLOAT_EQ(mappingOf(VOLUME)->shaper().yC(), 0.5f);
}

TEST_F(MidiMappingEditorTest, AnIntegerCurveStaysStraightWithinTheParametersRangeAndADoubleTapRestoresIt) {
    mapper().newElement(TRANSPOSE, Key(-1, 0xB0, 7));
    Editor& editor = openEditor(*screen->transpose);
    // Switching the mapping off and on gives the default curve over -12..12.
    harness.tap(harness.centerOf(*editor.ctrlActive()));
    harness.tap(harness.centerOf(*editor.ctrlActive()));
    // Taken after the switching, since that replaces the mapping. The drags and the double tap
    // below change this same curve in place, so one reference serves to the end.
    const Math::Shaper1bp& curve = mappingOf(TRANSPOSE)->shaper();
    // Zero transposition sits at step 64 of 127, so −12 is step 52 and +12 is step 76.
    EXPECT_FLOAT_EQ(curve.yL(), 52.0f / 127.0f);
    EXPECT_FLOAT_EQ(curve.yC(), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(curve.yR(), 76.0f / 127.0f);
    harness.tap(harness.centerOf(*editor.btnParamShaper()));

    // In an integer curve the breakpoint is derived from the two ends, so it can't be dragged by
    // itself.
    dragCurve(editor, 0.5, 0.9, 0.9);  // the middle third moves nothing
    EXPECT_FLOAT_EQ(curve.yC(), 64.0f / 127.0f);
    dragCurve(editor, 0.9, 0.9, 0.3);  // the right end, a tenth up: the breakpoint follows
    // A third of 0.3 is 0.1, or 12.7 steps; from 76 that makes 88.7, which rounds to 89.
    EXPECT_FLOAT_EQ(curve.yR(), 89.0f / 127.0f);
    // The breakpoint is halfway between the ends, (52 + 89) / 2 = 70.5 steps. Unlike the ends it
    // needn't be a whole step, and the line stays straight.
    EXPECT_FLOAT_EQ(curve.yC(), (89.0f / 127.0f) - (89.0f / 127.0f - 52.0f / 127.0f) * 0.5f);

    // The last argument makes this a double tap, which brings back all three default points,
    // including the left end that was never moved.
    harness.tap(harness.centerOf(*editor.viewParamShaper()), 2);
    EXPECT_FLOAT_EQ(curve.yL(), 52.0f / 127.0f);
    EXPECT_FLOAT_EQ(curve.yC(), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(curve.yR(), 76.0f / 127.0f);
}

TEST_F(MidiMappingEditorTest, AnOnOffParameterHasNoCurvePage) {
    Editor& editor = openEditor(*screen->hold);
    EXPECT_TRUE(editor.btnParamShaper()->isHidden());
    // The curve view is told the parameter but gets no engine, so it has nothing to draw or edit a
    // curve with.
    EXPECT_EQ(editor.viewParamShaper()->audioEngine(), nullptr);
    EXPECT_EQ(editor.viewParamShaper()->paramIndex(), KEYBOARD_HOLD);
}

TEST_F(MidiMappingEditorTest, AMappingOfAnUnknownKindShowsAnErrorAndNoCurve) {
    mapper().newElement(VOLUME, Key(3, 0x90, 60));  // a key the mapper does not take
    Editor& editor = openEditor(*screen->volume);
    // The switch shows that an element exists, whatever its kind, so the user can still switch the
    // mapping off. The other controls can't express a note message and stay disabled.
    EXPECT_TRUE(editor.ctrlActive()->isOn());
    EXPECT_EQ(editor.ctrlMidiStatus()->selectedSegmentIndex(), -1);
    EXPECT_FALSE(editor.ctrlMidiStatus()->isEnabled());
    EXPECT_EQ(editor.labelMidiNumber()->text(), "ERR");
    EXPECT_FALSE(editor.btnParamShaper()->isEnabled());
}

}  // namespace
}  // namespace Drevik
