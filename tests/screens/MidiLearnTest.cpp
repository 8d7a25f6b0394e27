// MIDI learn on a bound screen over the real core and engine: the overlays of learn mode, a tap
// that has the mapper learn a parameter, a controller from the host that maps it and then moves
// the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/MidiParamMapper.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using namespace Test::BoundTags;
using Test::BoundScreen;
using Test::NotificationRecorder;
using Notification = NotificationRecorder::Notification;

// Codes the recorder stores together with a parameter id; the end of a learn carries −1 in place
// of the id.
constexpr int LEARN_STARTED = 1002;
constexpr int MAPPING_CREATED = 1003;
constexpr int LEARN_ENDED = 1004;

// The bound screen has two sliders on the same volume parameter, which lets the tests tell what
// belongs to a control (its overlay and selection) from what belongs to the parameter (its mapping
// and value).
class MidiLearnTest : public Test::ScreenTest {
protected:
    MidiLearnTest() {
        screen = show(std::make_shared<BoundScreen>(core(), ParameterObserver::TOKEN_MAIN_SCREEN));
        play(TICK);
    }

    // Matches by the control's address, since two controls can share a parameter. Null means the
    // control has no overlay, which some tests expect.
    Drevik_ControlStatusView* overlayOf(const UIControl& control) const {
        for (const auto& overlay : screen->controlStatusViews()) {
            if (overlay->control() == &control) return overlay.get();
        }
        return nullptr;
    }
    // Needs a control that has an overlay, as the result of the lookup isn't checked, and learn
    // mode must be on for the overlay to receive the tap.
    void tapOverlayOf(const UIControl& control) { harness.tap(harness.centerOf(*overlayOf(control))); }
    MidiParamMapper& mapper() const { return engine().midiParamMapper(); }
    // Looks for an equal code and parameter id anywhere in the record; neither order nor
    // repetition matters.
    bool heard(const NotificationRecorder& recorder, Notification notification) const {
        const auto& heard = recorder.notifications;
        return std::find(heard.begin(), heard.end(), notification) != heard.end();
    }

    std::shared_ptr<BoundScreen> screen;
};

TEST_F(MidiLearnTest, LearnModeShowsTheOverlayOfEveryControlThatCanSetItsParameter) {
    // The two volume sliders, the platform slider and the panel's slider; not the lamp, which only
    // shows its parameter, nor the slider whose tag names none.
    ASSERT_EQ(screen->controlStatusViews().size(), 4u);
    EXPECT_EQ(overlayOf(*screen->lamp), nullptr);
    EXPECT_EQ(overlayOf(*screen->unbound), nullptr);
    for (const auto& overlay : screen->controlStatusViews()) EXPECT_TRUE(overlay->isHidden());

    screen->setShowControlStatusView(true);
    play(TICK);

    for (const auto& overlay : screen->controlStatusViews()) {
        EXPECT_FALSE(overlay->isHidden());
        EXPECT_FALSE(overlay->selected());
        // Sharing the control's superview puts both frames in the same coordinates and makes the
        // overlay disappear along with a panel.
        EXPECT_EQ(overlay->superview(), overlay->control()->superview());
    }
    EXPECT_EQ(overlayOf(*screen->first)->frame(), CGRectMake(45, 95, 50, 210));
    // A touch on a control now lands on its overlay and leaves the control alone.
    const CGPoint middle = harness.centerOf(*screen->first);
    // On the slider itself a drag of 50 points would change the value; the unchanged 0.5 shows
    // that the overlay took the touch.
    harness.drag(middle, {middle.x, middle.y - 50});
    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), 0.5f);
}

TEST_F(MidiLearnTest, AControllerFromTheHostMapsTheTappedControlsParameterAndThenMovesTheControl) {
    // Has to exist before the tap, or the start of the learn would go unrecorded.
    const NotificationRecorder recorder(core());
    screen->setShowControlStatusView(true);
    play(TICK);

    tapOverlayOf(*screen->first);
    EXPECT_TRUE(overlayOf(*screen->first)->selected());
    // The mapper knows the parameter as soon as the tap ends, whereas the notification is looked
    // for after a tick.
    EXPECT_EQ(mapper().learningParamID(), VOLUME);
    play(TICK);
    EXPECT_TRUE(heard(recorder, {LEARN_STARTED, VOLUME}));

    hostSendsMidi({0xB3, 20, 100});  // controller 20 on channel 4
    play(2 * TICK);

    EXPECT_TRUE(heard(recorder, {MAPPING_CREATED, VOLUME}));
    EXPECT_TRUE(heard(recorder, {LEARN_ENDED, -1}));
    EXPECT_FALSE(overlayOf(*screen->first)->selected());
    const MidiParamMapper::Element* element = overlayOf(*screen->first)->midiMapperElement();
    ASSERT_NE(element, nullptr);
    // The status is stored without its channel: 0xB3 becomes 0xB0, and channel −1 stands for any
    // channel. That is why the next message, sent on channel 1, still moves the volume.
    EXPECT_EQ(element->midiSource().status(), 0xB0);
    EXPECT_EQ(element->midiSource().number(), 20);
    EXPECT_EQ(element->midiSource().channel(), -1);

    hostSendsMidi({0xB0, 20, 30});
    play(2 * TICK);
    EXPECT_NEAR(parameter(VOLUME).normalizedValue(), 30.0f / 127.0f, 1e-5f);
    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), parameter(VOLUME).normalizedValue());
    // The second slider was never tapped, but it shows the same parameter and follows the mapped
    // controller as well.
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), parameter(VOLUME).normalizedValue());
}

TEST_F(MidiLearnTest, SelectingAnOverlayForgetsItsMappingAndTakesTheSelectionFromAnother) {
    // Starts with controller 7 mapped, so that there is something for the selection to remove.
    mapper().newElement(VOLUME, MidiParamMapper::MidiKey(-1, 0xB0, 7));
    screen->setShowControlStatusView(true);
    play(TICK);

    tapOverlayOf(*screen->first);
    EXPECT_EQ(mapper().findElement(VOLUME), nullptr);
    EXPECT_EQ(mapper().learningParamID(), VOLUME);

    // The mapper learns one parameter at a time, so choosing a second overlay replaces the first
    // instead of adding to it.
    tapOverlayOf(*screen->platformSlider);
    EXPECT_FALSE(overlayOf(*screen->first)->selected());
    EXPECT_TRUE(overlayOf(*screen->platformSlider)->selected());
    EXPECT_EQ(mapper().learningParamID(), MASTER_VOLUME);

    const NotificationRecorder recorder(core());
    // A tap on the overlay that is already selected works as a toggle: it ends the learn, and the
    // mapper goes back to −1.
    tapOverlayOf(*screen->platformSlider);
    EXPECT_FALSE(overlayOf(*screen->platformSlider)->selected());
    EXPECT_EQ(mapper().learningParamID(), -1);
    play(TICK);
    EXPECT_TRUE(heard(recorder, {LEARN_ENDED, -1}));
}

TEST_F(MidiLearnTest, LeavingLearnModeStopsTheLearnAndHidesAndDeselectsEveryOverlay) {
    screen->setShowControlStatusView(true);
    play(TICK);
    tapOverlayOf(*screen->second);
    ASSERT_EQ(mapper().learningParamID(), VOLUME);

    screen->setShowControlStatusView(false);
    // Checked without playing a tick: leaving the mode acts at once on the mapper and the
    // overlays.
    EXPECT_EQ(mapper().learningParamID(), -1);
    for (const auto& overlay : screen->controlStatusViews()) {
        EXPECT_TRUE(overlay->isHidden());
        EXPECT_FALSE(overlay->selected());
    }

    // Setting the mode it is in changes nothing.
    overlayOf(*screen->first)->setSelected(true);
    screen->setShowControlStatusView(false);
    EXPECT_TRUE(overlayOf(*screen->first)->selected());
    screen->setShowControlStatusView(true);
    for (const auto& overlay : screen->controlStatusViews()) {
        EXPECT_FALSE(overlay->isHidden());
        EXPECT_FALSE(overlay->selected());
    }
}

TEST_F(MidiLearnTest, AFinalisedPanelTakesItsOverlaysWithIt) {
    Drevik_ControlStatusView* overlay = overlayOf(*screen->panelSlider);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->superview(), screen->panel.get());
    // The overlay found earlier may be gone after this call, so from here the test looks it up
    // anew and doesn't use the old pointer.
    screen->finalizeDescendantUiControlsWithView(*screen->panel);
    EXPECT_EQ(overlayOf(*screen->panelSlider), nullptr);
    EXPECT_EQ(screen->controlStatusViews().size(), 3u);
    // What is left in the panel is its slider; the overlay has been removed from the view tree as
    // well as from the screen's list of four.
    EXPECT_EQ(screen->panel->subviews().size(), 1u);
}

}  // namespace
}  // namespace Drevik
