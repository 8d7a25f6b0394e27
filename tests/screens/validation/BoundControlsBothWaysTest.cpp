// Every control a person can move on a parameter-bound screen, both ways: a finger moving it sets
// its parameter as the host hears it through the unit's parameter tree, and a change the host makes
// shows in it on the core's next tick. The editor surface is checked on each pair's A and B, and
// every voice parameter the host sees has a control that reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Ctrl_Image.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "screens/CommonParam_VwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "screens/EditorSurfaceView.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/SettingsFixture.hpp"
#include "tests/screens/SurfaceScreen.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using namespace AudioUnit;

// One control and the parameter it stands for.
struct Bound {
    UIControl* control;
    int id;
};

// What the control shows: the normalised value of a kit control bound to its parameter, the value
// of one its screen sets itself, the value or choice of a platform control.
double shownValue(const UIControl& control) {
    if (const auto* kit = dynamic_cast<const Drevik_Control*>(&control)) {
        return kit->parameter() != nullptr ? kit->normalizedValue() : kit->value();
    }
    if (const auto* slider = dynamic_cast<const UISlider*>(&control)) return slider->value();
    if (const auto* stepper = dynamic_cast<const UIStepper*>(&control)) return stepper->value();
    if (const auto* segments = dynamic_cast<const UISegmentedControl*>(&control)) {
        return double(segments->selectedSegmentIndex());
    }
    if (const auto* toggle = dynamic_cast<const UISwitch*>(&control)) return toggle->isOn() ? 1.0 : 0.0;
    return NAN;
}

bool shownInWindow(const UIView& view) {
    for (const UIView* ancestor = &view; ancestor != nullptr; ancestor = ancestor->superview()) {
        if (ancestor->isHidden() || ancestor->alpha() <= 0.01) return false;
    }
    return view.window() != nullptr;
}

// A finger's path: a tap where it starts and ends at one point.
struct Stroke {
    CGPoint from, to;
};

// What a finger tries on a control, in turn, until its parameter moves: a slider's thumb to the far
// end of its track; on anything else taps (a list of choices that opens takes its last) at its middle and towards each
// edge (a selector's or stepper's halves, a segment), then drags up, right, down and left from its middle (knobs and
// faders).
std::vector<Stroke> strokesFor(const UIControl& control) {
    const CGRect frame = control.convertRectToView(control.bounds(), nullptr);
    const CGFloat x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    if (const auto* slider = dynamic_cast<const UISlider*>(&control)) {
        const CGRect track = slider->trackRectForBounds(slider->bounds());
        const CGRect thumb = slider->thumbRectForBounds(slider->bounds(), track, slider->value());
        const CGPoint grab = slider->convertPointToView({CGRectGetMidX(thumb), CGRectGetMidY(thumb)}, nullptr);
        const bool atTop = slider->value() >= slider->maximumValue();
        const CGPoint end = slider->convertPointToView(
            {atTop ? CGRectGetMinX(track) : CGRectGetMaxX(track), CGRectGetMidY(track)}, nullptr);
        return {{grab, end}};
    }
    const CGPoint middle{x + w / 2, y + h / 2};
    std::vector<Stroke> strokes;
    for (const CGPoint tap : {middle, CGPoint{x + w * 0.85, y + h / 2}, CGPoint{x + w / 2, y + h * 0.15},
                              CGPoint{x + w * 0.15, y + h / 2}, CGPoint{x + w / 2, y + h * 0.85}}) {
        strokes.push_back({tap, tap});
    }
    for (const CGPoint step : {CGPoint{0, -150}, CGPoint{150, 0}, CGPoint{0, 150}, CGPoint{-150, 0}}) {
        strokes.push_back({middle, {middle.x + step.x, middle.y + step.y}});
    }
    return strokes;
}

void bringIntoView(UIView& view) {
    for (UIView* ancestor = view.superview(); ancestor != nullptr; ancestor = ancestor->superview()) {
        if (auto* scroller = dynamic_cast<UIScrollView*>(ancestor)) {
            scroller->scrollRectToVisible(view.convertRectToView(view.bounds(), scroller), false);
        }
    }
}

bool voiceParameter(int id) { return (id >= 11100 && id < 17000) || (id >= 20100 && id < 20200) || id == 10100; }

class BoundControlsBothWaysTest : public Test::SettingsTest {
protected:
    BoundControlsBothWaysTest() {
        heardToken_ = unit().parameterTree()->tokenByAddingParameterObserver(
            [this](AUParameterAddress address, AUValue value) { heard_[int(address)] = value; });
    }
    ~BoundControlsBothWaysTest() override {
        unit().parameterTree()->removeParameterObserver(heardToken_);
        std::cout << "[ bound controls ] " << reached << " controls reached both ways, " << strokes << " gestures sent"
                  << std::endl;
    }

    // The kit and platform controls a screen binds, that a person can move, with their parameters.
    std::vector<Bound> movable(const Drevik_ViewController& screen) const {
        std::vector<Bound> found;
        for (const std::shared_ptr<UIControl>& control : screen.boundControls()) {
            const auto* kit = dynamic_cast<const Drevik_Control*>(control.get());
            // A type picture sets its parameter through the item selector it opens.
            if (kit == nullptr || kit->isReadOnly() || dynamic_cast<const Drevik_Ctrl_Image*>(kit) != nullptr) {
                continue;
            }
            if (!shownInWindow(*control)) continue;
            const int id = int(control->tag());
            if (engine().parameterManager().getParameter(id) != nullptr) found.push_back({control.get(), id});
        }
        return found;
    }

    // The host sets each control's parameter to its top and then its bottom; after the next tick
    // every control shows it. Ends with every parameter at the bottom.
    void checkHostMovesThem(const std::string& screen, const std::vector<Bound>& controls) {
        std::map<UIControl*, double> atTop;
        for (const AUValue end : {1.0f, 0.0f}) {
            for (const Bound& bound : controls) hostSetsParameter(AUParameterAddress(bound.id), end);
            play(TICK);
            for (const Bound& bound : controls) {
                const double shown = shownValue(*bound.control);
                if (const auto* kit = dynamic_cast<const Drevik_Control*>(bound.control); kit && kit->parameter()) {
                    EXPECT_NEAR(kit->normalizedValue(), parameter(bound.id).normalizedValue(), 1e-4)
                        << describe(screen, bound) << " does not show the host's value " << end;
                } else if (end == 0.0f) {
                    EXPECT_NE(shown, atTop[bound.control])
                        << describe(screen, bound) << " shows the same at the host's top and bottom";
                }
                atTop[bound.control] = shown;
            }
        }
    }

    // A finger moves each control off its parameter's bottom; the host hears the parameter's new
    // value through the tree.
    void checkFingersMoveThem(const std::string& screen, const std::vector<Bound>& controls) {
        for (const Bound& bound : controls) {
            hostSetsParameter(AUParameterAddress(bound.id), 0.0f);
            play(TICK);
            bringIntoView(*bound.control);
            harness.window().layoutWindowIfNeeded();
            heard_.clear();
            const float before = parameter(bound.id).normalizedValue();
            for (const Stroke& stroke : strokesFor(*bound.control)) {
                ++strokes;
                if (stroke.from == stroke.to) {
                    harness.tap(stroke.from);
                } else {
                    harness.drag(stroke.from, stroke.to, 0.2, 8);
                }
                // A list of choices: the finger takes the last.
                if (const UIAlertController* choices = Drevik::Test::topAlert(harness);
                    choices && !choices->actions().empty()) {
                    EXPECT_TRUE(Drevik::Test::pressAlertButton(harness, choices->actions().back()->title()))
                        << describe(screen, bound);
                }
                if (parameter(bound.id).normalizedValue() != before) break;
            }
            const float after = parameter(bound.id).normalizedValue();
            if (after == before) {
                ADD_FAILURE() << describe(screen, bound) << ": no finger moves its parameter";
                continue;
            }
            harness.advance(0.0);
            ASSERT_EQ(heard_.count(bound.id), 1u) << describe(screen, bound) << ": the host heard nothing";
            EXPECT_FLOAT_EQ(heard_[bound.id], after) << describe(screen, bound);
            const double left = shownValue(*bound.control);
            play(TICK);
            EXPECT_NEAR(shownValue(*bound.control), left, 1e-6) << describe(screen, bound) << " jumps on the next tick";
            ++reached;
            reachedIds.insert(bound.id);
        }
    }

    void checkBothWays(const std::string& screen, const std::vector<Bound>& controls) {
        ASSERT_FALSE(controls.empty()) << screen << " shows no control to move";
        checkHostMovesThem(screen, controls);
        checkFingersMoveThem(screen, controls);
    }

    // The parameters of the surface's type pictures, which reach them through the item selector
    // they open.
    void noteTypePictures(UIView& surface) {
        traverseDescendantWithClass<Drevik_Ctrl_Image>(
            surface, [&](Drevik_Ctrl_Image& picture) { reachedIds.insert(int(picture.tag())); });
    }

    static std::string describe(const std::string& screen, const Bound& bound) {
        return screen + ": " + UIClassRegistry::shared().classNameOf(*bound.control) + " tagged " +
               std::to_string(bound.control->tag()) + " (parameter " + std::to_string(bound.id) + ")";
    }

    int reached = 0;
    int strokes = 0;
    std::set<int> reachedIds;

private:
    AUParameterObserverToken heardToken_{};
    std::map<int, AUValue> heard_;
};

TEST_F(BoundControlsBothWaysTest, TheMainScreenAndTheCommonPanel) {
    checkBothWays("main screen", movable(*mainScreen));

    Drevik_CmndButton* commonButton = nullptr;
    traverseDescendantWithClass<Drevik_CmndButton>(*mainScreen->edtrFrmVw()->headerView(),
                                                   [&](Drevik_CmndButton& button) {
                                                       if (button.imageName() == "CommonParam") commonButton = &button;
                                                   });
    ASSERT_NE(commonButton, nullptr);
    tapView(*commonButton);
    auto* panel = dynamic_cast<CommonParam_VwCtrlr*>(Drevik::Test::topPresentedController(harness));
    ASSERT_NE(panel, nullptr) << "the common panel did not open";
    checkBothWays("common panel", movable(*panel));
}

// The arpeggiator's one parameter, its on/off (the screen edits the rest of its settings as a record).
TEST_F(BoundControlsBothWaysTest, TheArpeggiatorsOnOff) {
    Drevik_CmndButton* arpeggiatorButton = nullptr;
    traverseDescendantWithClass<Drevik_CmndButton>(*mainScreen->edtrFrmVw()->headerView(),
                                                   [&](Drevik_CmndButton& button) {
                                                       if (button.imageName() == "Arpeggio")
                                                           arpeggiatorButton = &button;
                                                   });
    ASSERT_NE(arpeggiatorButton, nullptr);
    tapView(*arpeggiatorButton);
    auto* arpeggiator = dynamic_cast<Drevik_ArpeggiatorVwCtrlr*>(Drevik::Test::topPresentedController(harness));
    ASSERT_NE(arpeggiator, nullptr) << "the arpeggiator did not open";
    ASSERT_NE(arpeggiator->selectorActive(), nullptr);
    checkBothWays("arpeggiator", {{arpeggiator->selectorActive(), 3000}});
}

TEST_F(BoundControlsBothWaysTest, TheEditorSurfaceOnEachPairsAAndBReachesEveryVoiceParameter) {
    // The surface alone in the window, the main screen put away.
    mainScreen->dismissViewControllerAnimated(false, nullptr);
    Drevik::Test::SurfaceScreen::registerClass();
    const auto screen = show(std::make_shared<Drevik::Test::SurfaceScreen>(core(), 1, true));
    ASSERT_NE(screen->surface, nullptr);
    EditorSurfaceView& surface = *screen->surface;
    play(TICK);
    checkBothWays("editor surface, A", movable(*screen));
    noteTypePictures(surface);

    surface.setOscTag(EditorSurfaceView::OSC_B);
    surface.setEnvTag(EditorSurfaceView::ENV_B);
    surface.setLfoTag(EditorSurfaceView::LFO_B);
    surface.setFilterTag(EditorSurfaceView::FILTER_B);
    screen->rebuildControlDictionaly();
    checkBothWays("editor surface, B", movable(*screen));
    noteTypePictures(surface);

    for (const auto& [id, parameter] : engine().parameterManager().getParameterMap()) {
        if (!voiceParameter(id) || parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) continue;
        EXPECT_EQ(reachedIds.count(id), 1u)
            << "no control reaches voice parameter " << id << " " << parameter->displayName();
    }
}

TEST_F(BoundControlsBothWaysTest, TheSettingsParameterPanels) {
    openSettings();
    std::vector<Bound> controls;
    for (const std::shared_ptr<Drevik_SettingPanelView>& panel : settings->addedPanelViews()) {
        const auto* forParameter = dynamic_cast<const Drevik_SettingPanelView_forParam*>(panel.get());
        if (forParameter == nullptr) continue;
        // The host sees neither that parameter nor a change of it.
        if (!unit().parameterTree()->parameterWithAddress(AUParameterAddress(forParameter->indexForParameter()))) {
            std::cout << "[ bound controls ] settings: " << UIClassRegistry::shared().classNameOf(*panel)
                      << " edits parameter " << forParameter->indexForParameter() << ", hidden from the host"
                      << std::endl;
            continue;
        }
        traverseDescendantWithClass<UIControl>(*panel, [&](UIControl& control) {
            if (!std::isnan(shownValue(control))) controls.push_back({&control, forParameter->indexForParameter()});
        });
    }
    checkBothWays("settings", controls);
}

}  // namespace
}  // namespace Drevik
