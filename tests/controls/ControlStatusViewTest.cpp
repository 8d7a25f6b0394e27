/*
 * Checks the overlay that lies over a control and shows its selection and MIDI mapping. The
 * fixture puts a tagged control, its overlay and a later sibling into a panel; touches go in
 * through the harness, and come out as delegate events in a log, as flags on the overlay or as
 * arguments of its painter call. The overlay is built with a plain pointer to the control, and the
 * last test covers what remains when that control is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_ControlStatusView.hpp"
#include "engine/MidiParamMapper.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

// Writes each delegate call as one line of text holding the kind, the selection passed in and the
// parameter index, so a test can compare the number, order and content of the events at once.
class OverlayLog : public NSObject, public Drevik_ControlStatusView_delegate {
public:
    void controlStatusViewDidSelect(Drevik_ControlStatusView& view, bool selected) override {
        events.push_back(std::string("select ") + (selected ? "yes" : "no") + " " +
                         std::to_string(view.parameterIndex()));
    }
    void controlStatusViewDidLongPressed(Drevik_ControlStatusView& view, bool selected) override {
        events.push_back(std::string("long press ") + (selected ? "yes" : "no") + " " +
                         std::to_string(view.parameterIndex()));
    }
    std::vector<std::string> events;
};

class StatusOverlays : public ControlsTest {
protected:
    StatusOverlays() {
        // The tag is the number the overlay reports as its parameter index and looks up in the
        // mapper.
        control->setTag(15120);
        panel->addSubview(control);
        panel->addSubview(overlay);
        panel->addSubview(std::make_shared<UIView>(CGRectMake(0, 0, 300, 200)));  // a later sibling
        overlay->setDelegate(&log);
        harness.show(panel);
    }

    // The mapper and the control come before the overlay, whose initialiser takes the addresses of
    // both.
    MidiParamMapper mapper{nullptr};
    std::shared_ptr<UIView> panel = std::make_shared<UIView>(CGRectMake(10, 10, 300, 200));
    std::shared_ptr<UIControl> control = std::make_shared<UIControl>(CGRectMake(100, 50, 40, 40));
    std::shared_ptr<Drevik_ControlStatusView> overlay =
        std::make_shared<Drevik_ControlStatusView>(control.get(), &mapper);
    OverlayLog log;
};

// The control at 100, 50 with 40 by 40 points gives 100 - 5, 50 - 5 and 40 + 2 * 5. The overlay
// ends up last among the subviews although a sibling was added after it.
TEST_F(StatusOverlays, TheOverlayLiesFivePointsBeyondItsControlInFrontOfItsSiblings) {
    EXPECT_EQ(overlay->frame(), CGRectMake(95, 45, 50, 50));
    EXPECT_EQ(panel->subviews().back().get(), overlay.get());
    control->setFrame(CGRectMake(0, 0, 20, 30));
    // The overlay follows its control when the panel is laid out, so the pass is run here before
    // the new frame is read.
    panel->layoutIfNeeded();
    EXPECT_EQ(overlay->frame(), CGRectMake(-5, -5, 30, 40));
}

TEST_F(StatusOverlays, TapsSelectAndDeselect) {
    harness.tap(harness.centerOf(*overlay));
    EXPECT_TRUE(overlay->selected());
    EXPECT_FALSE(overlay->pressed());
    harness.advance(1);  // not a double tap
    harness.tap(harness.centerOf(*overlay));
    EXPECT_FALSE(overlay->selected());
    EXPECT_EQ(log.events, (std::vector<std::string>{"select yes 15120", "select no 15120"}));
}

// The touch is held for 1.2 seconds in two steps and then released. One event comes out in total:
// the release adds no tap, so the selection stays on.
TEST_F(StatusOverlays, ALongPressAsksOnceAndLeavesTheSelection) {
    overlay->setSelected(true);
    harness.down(harness.centerOf(*overlay));
    EXPECT_TRUE(overlay->pressed());
    harness.advance(0.6);
    EXPECT_TRUE(overlay->pressed());
    harness.advance(0.6);
    harness.up();
    EXPECT_FALSE(overlay->pressed());
    EXPECT_TRUE(overlay->selected());
    EXPECT_EQ(log.events, (std::vector<std::string>{"long press yes 15120"}));
}

// Nothing tells the overlay that the mapper has changed. The first drawing has no mapping and
// passes false with zeros; the next ones carry the three numbers of the key stored last for this
// index.
TEST_F(StatusOverlays, TheDrawingReadsTheMappingAfreshEachTime) {
    const CGRect bounds = CGRectMake(0, 0, 50, 50);
    EXPECT_EQ(drawnCalls(),
              (std::vector<PainterCall>{{"drawControlStatusWithFrame", {bounds, false, 0, 0, 0, false, false}}}));
    ASSERT_NE(mapper.newElement(15120, MidiParamMapper::MidiKey(2, 0xB0, 74)), nullptr);
    overlay->setSelected(true);
    EXPECT_EQ(drawnCalls(),
              (std::vector<PainterCall>{{"drawControlStatusWithFrame", {bounds, true, 2, 0xB0, 74, true, false}}}));
    // A second element for the same index takes the place of the first in the drawing. The touch
    // then sets the last flag, next to the selected one.
    mapper.newElement(15120, MidiParamMapper::MidiKey(-1, 0xD0, 0));
    harness.down(harness.centerOf(*overlay));
    EXPECT_EQ(drawnCalls(),
              (std::vector<PainterCall>{{"drawControlStatusWithFrame", {bounds, true, -1, 0xD0, 0, true, true}}}));
    harness.up();
}

TEST_F(StatusOverlays, AnOverlayWhoseControlIsGoneStandsForNoParameter) {
    // Panel and fixture both own the control, so both have to let go before it is destroyed. The
    // overlay's own pointer does not keep it alive.
    control->removeFromSuperview();
    control.reset();
    EXPECT_EQ(overlay->control(), nullptr);
    EXPECT_EQ(overlay->parameterIndex(), 0);
    EXPECT_EQ(overlay->midiMapperElement(), nullptr);
    // Forces a layout pass without a control to follow; the overlay keeps its last frame.
    panel->setNeedsLayout();
    panel->layoutIfNeeded();
    EXPECT_EQ(overlay->frame(), CGRectMake(95, 45, 50, 50));
}

}  // namespace
}  // namespace Drevik::Test
