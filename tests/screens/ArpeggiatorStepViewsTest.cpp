// The rows of the arpeggiator screen's step pattern on their own: the step keys and the program
// sliders they make, the program values the sliders stand for, and what they draw.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/NSObject.hpp"
#include "screens/editors/Drevik_ArpStepViews.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::PainterCall;

// What the rows tell their delegates.
class RowLog : public Foundation::NSObject, public Drevik_KeyViewDelegate, public Drevik_ArpPgmCntnrVw_Delegate {
public:
    // The on state is read inside the call, so the log shows what the key had become by the time
    // it told its delegate: a first tap on an off key logs true.
    void keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& /*container*/) override {
        keysDown.emplace_back(static_cast<int>(key.tag()), key.on());
    }
    void keyUp(Drevik_KeyView& /*key*/, Drevik_KeyContainerView& /*container*/) override { ++keysUp; }
    // The value is logged as the row hands it over, already turned into a program value. A slider
    // at position 6 is logged as -1, not 6.
    void arpPgmCntnrVwValueChanged(Drevik_ArpPgmCntnrVw& /*row*/, Drevik_ArpPgmSlider& slider, float value) override {
        programs.emplace_back(static_cast<int>(slider.tag()), value);
    }

    std::vector<std::pair<int, bool>> keysDown;  // tag, on
    int keysUp = 0;
    std::vector<std::pair<int, float>> programs;  // tag, program value
};

// The rows get their delegate here but no superview. Each test adds the rows it needs to the page,
// and until then they have no children to look at.
class ArpeggiatorStepViewsTest : public ::testing::Test {
protected:
    ArpeggiatorStepViewsTest() {
        keys->setDelegate(&log);
        program->setDelegate(&log);
        harness.show(page);
    }

    // Picks the row's direct subviews of one type and keeps their order, so the index in the
    // result is the step number. The pointers are borrowed from the row and own nothing.
    template <class View>
    static std::vector<View*> children(const UIView& row) {
        std::vector<View*> found;
        for (const auto& child : row.subviews()) {
            if (auto* view = dynamic_cast<View*>(child.get())) found.push_back(view);
        }
        return found;
    }
    // The row must already lie in the page. Before that the list is empty and at() throws, which
    // fails the test instead of reading past the end.
    Drevik_ArpKeyVw& key(int step) const { return *children<Drevik_ArpKeyVw>(*keys).at(step); }
    Drevik_ArpPgmSlider& slider(int step) const { return *children<Drevik_ArpPgmSlider>(*program).at(step); }

    Drevik::Test::ScopedRecordingLook painter;
    Drevik::Test::UIHarness harness{{600, 300}};
    RowLog log;
    const std::shared_ptr<UIView> page = std::make_shared<UIView>(CGRectMake(0, 0, 600, 300));
    // The width of 528 is 16 steps of 33 points. A key is 27 wide, which leaves a gap of 6, so the
    // last one covers 495 to 522.
    const std::shared_ptr<Drevik_ArpKeyCntnrView> keys =
        std::make_shared<Drevik_ArpKeyCntnrView>(CGRectMake(20, 10, 528, 27));
    const std::shared_ptr<Drevik_ArpPgmCntnrVw> program =
        std::make_shared<Drevik_ArpPgmCntnrVw>(CGRectMake(20, 60, 528, 130));
};

TEST_F(ArpeggiatorStepViewsTest, ARowMakesItsSixteenChildrenOnceWhenItFirstLiesInASuperview) {
    EXPECT_TRUE(keys->subviews().empty());
    EXPECT_FALSE(keys->isCreatedUI());
    page->addSubview(keys);
    page->addSubview(program);
    // The first round checks the fresh rows, the second the same rows after they were taken out
    // and put back. A row that built its children again would then hold 32.
    for (int round = 0; round < 2; ++round) {
        const std::vector<Drevik_ArpKeyVw*> made = children<Drevik_ArpKeyVw>(*keys);
        const std::vector<Drevik_ArpPgmSlider*> sliders = children<Drevik_ArpPgmSlider>(*program);
        ASSERT_EQ(made.size(), 16u);
        ASSERT_EQ(sliders.size(), 16u);
        // The counts above see only one type of child. This one takes in all subviews, so a row
        // with anything extra in it fails too.
        EXPECT_EQ(keys->subviews().size(), 16u);
        EXPECT_EQ(program->subviews().size(), 16u);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(made[i]->frame(), CGRectMake(33.0 * i, 0, 27, 27));
            EXPECT_EQ(made[i]->tag(), i);
            // Sliders are as wide as the step itself and touch each other, unlike the keys. Slider
            // 2 covers 66 to 99, key 2 only 66 to 93.
            EXPECT_EQ(sliders[i]->frame(), CGRectMake(33.0 * i, 0, 33, 130));
            EXPECT_EQ(sliders[i]->tag(), i);
            EXPECT_EQ(sliders[i]->delegate(), program.get());
            EXPECT_TRUE(sliders[i]->isSwitched());
            EXPECT_EQ(sliders[i]->numOfSwitches(), 7);
        }
        EXPECT_TRUE(keys->toggled());
        EXPECT_EQ(keys->backgroundColor(), UIColor::clearColor());
        // Out of the superview and back: nothing more is made.
        keys->removeFromSuperview();
        program->removeFromSuperview();
        page->addSubview(keys);
        page->addSubview(program);
    }
}

TEST(ArpeggiatorProgramValues, SliderPositionsAndProgramValuesMapBothWays) {
    // Positions 0 to 4 stand for themselves, and the last two wrap to negative programs by
    // subtracting 7: 5 gives -2 and 6 gives -1.
    const std::pair<int, int> positions[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, -2}, {6, -1}};
    for (const auto& [position, program] : positions) {
        EXPECT_EQ(Drevik_ArpPgmCntnrVw::convToDataValueFromFaderValue(position), program) << position;
        EXPECT_EQ(Drevik_ArpPgmCntnrVw::convToFaderValueFromDataValue(program), position) << program;
    }
    // Outside the table: position 0, program 0.
    for (const int position : {-1, 7, 100}) EXPECT_EQ(Drevik_ArpPgmCntnrVw::convToDataValueFromFaderValue(position), 0);
    // 5 is a valid position but not a valid program, since programs run from -2 to 4. The two
    // directions therefore have different limits.
    for (const int program : {5, -3, 12}) EXPECT_EQ(Drevik_ArpPgmCntnrVw::convToFaderValueFromDataValue(program), 0);
}

TEST_F(ArpeggiatorStepViewsTest, ASliderShowsItsProgramValueAndReportsOnlyRealChanges) {
    page->addSubview(program);
    // A value set from code takes the same way to the delegate as a finger's: -1 becomes position
    // 6, and the row reports it back as -1.
    program->setValue(-1.0f, 3);
    EXPECT_EQ(slider(3).value(), 6.0f);
    EXPECT_EQ(log.programs, (std::vector<std::pair<int, float>>{{3, -1.0f}}));
    // 5 is no slider's value, -3 neither: both show position 0.
    log.programs.clear();
    program->setValue(5.0f, 3);
    EXPECT_EQ(slider(3).value(), 0.0f);
    program->setValue(-3.0f, 3);
    EXPECT_EQ(slider(3).value(), 0.0f);
    // Only the change from 6 to 0 was reported, with its program value.
    EXPECT_EQ(log.programs, (std::vector<std::pair<int, float>>{{3, 0.0f}}));
    // The other sliders kept theirs.
    EXPECT_EQ(slider(2).value(), 0.0f);

    // A finger moves slider 8 up five positions of seven (130 points for the whole way): -2.
    log.programs.clear();
    // The centre lies 65 points down the slider. Starting 60 lower puts the finger 5 points above
    // the bottom edge, which leaves room for the long way up.
    const CGPoint start = harness.centerOf(slider(8));
    // Seven positions have six steps between them, so one step is 130 / 6, about 21.7 points. Five
    // steps are about 108.3 points, and going up means a smaller y.
    harness.drag({start.x, start.y + 60}, {start.x, start.y + 60 - 5 * 130.0 / 6}, 0.25, 20);
    EXPECT_EQ(slider(8).value(), 5.0f);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.programs.empty());
    // Only the last report counts, as the drag may pass through other positions on its way to 5.
    EXPECT_EQ(log.programs.back(), (std::pair<int, float>{8, -2.0f}));
}

TEST_F(ArpeggiatorStepViewsTest, RowsSetTheFlagsAndAlphaOfTheirChildrenByStep) {
    page->addSubview(keys);
    page->addSubview(program);
    keys->setDisabled(true, 5);
    EXPECT_TRUE(key(5).disabled());
    // Disabling a key also sets its alpha, to 0.2, and enabling it brings back 1.0. Its neighbour
    // shows that only the given step is touched.
    EXPECT_DOUBLE_EQ(key(5).alpha(), 0.2);
    EXPECT_FALSE(key(4).disabled());
    EXPECT_DOUBLE_EQ(key(4).alpha(), 1.0);
    keys->setDisabled(false, 5);
    EXPECT_DOUBLE_EQ(key(5).alpha(), 1.0);

    program->setDisabled(true, 2);
    // The alpha is set after the flag, so 0.5 is what must remain, whatever the flag did to it.
    program->setAlpha(0.5, 2);
    EXPECT_TRUE(slider(2).disabled());
    EXPECT_DOUBLE_EQ(slider(2).alpha(), 0.5);
    EXPECT_FALSE(slider(1).disabled());
    EXPECT_DOUBLE_EQ(slider(1).alpha(), 1.0);
}

TEST_F(ArpeggiatorStepViewsTest, ADisabledKeyIsDimmedAndStillTogglesWithEachTouch) {
    page->addSubview(keys);
    keys->setDisabled(true, 7);
    // A tap is a touch down and a touch up. The two taps must give two entries in keysDown, with
    // opposite states, and a keysUp of 2.
    harness.tap(harness.centerOf(key(7)));
    EXPECT_TRUE(key(7).on());
    harness.tap(harness.centerOf(key(7)));
    EXPECT_FALSE(key(7).on());
    EXPECT_EQ(log.keysDown, (std::vector<std::pair<int, bool>>{{7, true}, {7, false}}));
    EXPECT_EQ(log.keysUp, 2);
    EXPECT_TRUE(key(7).disabled());
    EXPECT_DOUBLE_EQ(key(7).alpha(), 0.2);
}

TEST_F(ArpeggiatorStepViewsTest, KeysAndSlidersDrawThemselvesWithOnePainterCall) {
    page->addSubview(keys);
    page->addSubview(program);
    key(1).setOn(true);
    key(1).setLighted(true);
    keys->setDisabled(true, 1);
    program->setValue(-2.0f, 4);
    program->setDisabled(true, 4);
    // All states are set before the picture is made, since the calls compared below are the ones
    // recorded while drawing.
    harness.picture();
    const std::vector<PainterCall> steps = painter.look().callsTo("drawStepButtonWithFrame");
    const std::vector<PainterCall> sliders = painter.look().callsTo("drawArpPgSliderWithValue");
    ASSERT_EQ(steps.size(), 16u);
    ASSERT_EQ(sliders.size(), 16u);
    EXPECT_EQ(steps[0],
              (PainterCall{"drawStepButtonWithFrame", {CGRectMake(0, 0, 27, 27), false, false, false, false, 0}}));
    // The frame starts at 0, 0 although key 1 lies at x 33 in the row, because a key draws in its
    // own coordinates. Its flags differ from those of the untouched key 0 above.
    EXPECT_EQ(steps[1],
              (PainterCall{"drawStepButtonWithFrame", {CGRectMake(0, 0, 27, 27), true, false, true, true, 0}}));
    // Position 5 of 0..6 is the indicator at 5/6; the painter gets no frame.
    EXPECT_NEAR(slider(4).indicatorPosition(), 5.0 / 6.0, 1e-6);
    // The 5.0 is the slider's position, not the program value -2 that was set. The first argument
    // is taken from the slider itself, so the exact comparison doesn't trip over the rounding of
    // 5/6.
    EXPECT_EQ(sliders[4], (PainterCall{"drawArpPgSliderWithValue", {slider(4).indicatorPosition(), 5.0f, true}}));
    EXPECT_EQ(sliders[0], (PainterCall{"drawArpPgSliderWithValue", {0.0f, 0.0f, false}}));
}

}  // namespace
}  // namespace Drevik
