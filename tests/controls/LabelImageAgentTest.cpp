/*
 * Exercises three controls: how a label turns a value into text, how an image turns touches and
 * numbers into a whole-numbered state, and how a hidden agent passes changes on. Label drawing is
 * compared as pictures, image drawing as recorded painter calls. Changes are read from two
 * separate logs, delegate and actions, and several tests depend on which of the two hears
 * something. gtest builds a new fixture for each test, so no control state carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/Drevik_Ctrl_Image.hpp"
#include "controls/Drevik_Ctrl_InvisibleAgent.hpp"
#include "controls/Drevik_Ctrl_Label.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/support/GermanLocale.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;
using Options = Parameter::Options;

constexpr auto kSound = SerializeWhat::SOUND;
constexpr int kSingleChange = 4;

class Labels : public ControlsTest {
protected:
    // Must stay ahead of the parameters: they take its address in their initialisers, and members
    // are built in declaration order and destroyed in reverse, so the manager outlives them.
    ParameterManager manager{"Test", 1};
    Parameter_SInt semitones{&manager, 1, "S", "S", 0, -12, 12, Options::NONE, kSound, 0};
    Parameter_UInt type{&manager, 2, "U", "U", 0, 0, 127, Options::NONE, kSound, 0};
    Parameter_SFloat pan{&manager, 3, "P", "P", 0, -1, 1, Options::NONE, kSound, 0};
    Parameter_UFloat level{&manager, 4, "L", "L", 0, 0, 1, Options::NONE, kSound, 0};
    Parameter_Bool hold{&manager, 5, "H", "H", false, Options::NONE, kSound, 0};
};

TEST_F(Labels, TheTextFollowsTheParametersTypeScaledAndFramed) {
    // The concrete value is scaled and shifted, then formatted by the parameter's type. Signed
    // integers get a plus above zero, but 2 with an offset of -2 shows a bare 0, so the sign
    // follows the result and not the parameter's own value. Floats get two decimals, with the plus
    // for the signed type only: pan shows +0.25, level 0.25.
    const struct {
        Parameter* parameter;
        float concrete, multiplier, offset;
        const char *prefix, *suffix, *text;
    } cases[] = {
        {&semitones, 0, 1, 0, "", "", "0"},
        {&semitones, 3, 1, 0, "", "", "+3"},
        {&semitones, 3, 1, 0, "P", "st", "P+3st"},
        {&semitones, -5, 1, 0, "", "", "-5"},
        {&semitones, 2, 1, -2, "", "", "0"},
        {&type, 37, 0.1f, 0, "", "", "3"},  // 3.7 is truncated, not rounded
        {&type, 5, 1, 1, "#", "", "#6"},
        {&pan, -0.5f, 100, 0, "", "", "-50.00"},
        {&pan, 0, 100, 0, "", "", "0.00"},
        {&pan, 0.25f, 1, 0, "", "", "+0.25"},
        {&level, 0.25f, 1, 0, "", " dB", "0.25 dB"},
        {&hold, 1, 1, 0, "", "", "On"},
        {&hold, 0, 1, 0, "", "", "Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before the label is bound, so setParameter has to pick up the current value; a label
        // that merely listened for later changes would fail here.
        c.parameter->setConcreteValue(c.concrete, 0);
        Drevik_Ctrl_Label label(CGRectMake(0, 0, 60, 14));
        label.setMultiplier(c.multiplier);
        label.setOffset(c.offset);
        label.setPrefix(c.prefix);
        label.setSurfix(c.suffix);
        label.setParameter(c.parameter);
        EXPECT_EQ(label.text(), c.text);
    }
    // With no parameter to name a type, the text falls back to two decimals and no plus sign.
    Drevik_Ctrl_Label unbound;
    unbound.setValue(0.5f);
    EXPECT_EQ(unbound.text(), "0.50");
}

TEST_F(Labels, NumbersKeepTheirDecimalPointInAGermanLocale) {
    // In force until the end of the test, so it covers both number paths, bound and unbound.
    // Formatting that followed the locale would write -50,00 with a comma.
    const GermanLocale german;
    pan.setConcreteValue(-0.5f, 0);
    Drevik_Ctrl_Label label;
    label.setMultiplier(100);
    label.setParameter(&pan);
    EXPECT_EQ(label.text(), "-50.00");
    Drevik_Ctrl_Label unbound;
    unbound.setValue(0.25f);
    EXPECT_EQ(unbound.text(), "0.25");
}

TEST_F(Labels, ALabelDrawsItsTextCentredAtTheTopInItsFontAndColourWithoutThePainter) {
    const auto label = std::make_shared<Drevik_Ctrl_Label>(CGRectMake(10, 10, 80, 30));
    semitones.setConcreteValue(7, 0);
    label->setParameter(&semitones);
    label->setFontSize(14);
    label->setColor(UIColor::redColor());
    show(label);
    EXPECT_TRUE(label->isReadOnly());
    EXPECT_TRUE(drawnCalls().empty());
    // The reference is drawn in the label's own coordinates, hence the origin 0, 0 although the
    // label's frame starts at 10, 10.
    const auto expected = drawPicture({80, 30}, 2, [] {
        NSStringAttributes attributes;
        attributes.font = UIFont::fontWithName("Helvetica-Light", 14);
        attributes.foregroundColor = UIColor::redColor();
        attributes.alignment = NSTextAlignment::Center;
        drawInRect("+7", CGRectMake(0, 0, 80, 30), attributes);
    });
    const auto picture = UIHarness::pictureOf(*label, 2);
    EXPECT_TRUE(picturesMatch(*picture, *expected, 0.01));
    // Two blank pictures would match as well; counting red pixels proves that text was drawn.
    EXPECT_GT(countOfColor(*picture, UIColor::redColor(), 0.05), 20);
    // A new value asks for a redraw; a new colour waits for the next one.
    label->didDisplay();
    label->setColor(UIColor::blueColor());
    EXPECT_FALSE(label->needsDisplay());
    label->setNormalizedValue(0.3f);
    EXPECT_TRUE(label->needsDisplay());
}

TEST_F(Labels, FileAndCodeGiveTheSameDefaults) {
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_Ctrl_Label" frame="0 0 60 14"/>
  <object class="Drevik_Ctrl_Label" frame="0 0 60 14">
    <attribute name="prefix" value="+/-"/>
    <attribute name="surfix" value=" st"/>
    <attribute name="multiplier" value="2"/>
    <attribute name="fontSize" value="12"/>
    <attribute name="color" value="white"/>
  </object>
</interface>
)");
    ASSERT_EQ(objects.size(), 2u);
    const auto& fromFile = dynamic_cast<const Drevik_Ctrl_Label&>(*objects[0]);
    const Drevik_Ctrl_Label fromCode;
    // Both labels pass through the same checks, so a default that holds for one way of making a
    // label but not the other fails here.
    for (const Drevik_Ctrl_Label* label : {&fromFile, &fromCode}) {
        EXPECT_EQ(label->fontName(), "Helvetica-Light");
        EXPECT_EQ(label->fontSize(), 10);
        EXPECT_EQ(label->color(), UIColor::blackColor());
        EXPECT_EQ(label->offset(), 0.0f);
        EXPECT_EQ(label->multiplier(), 1.0f);
        EXPECT_EQ(label->prefix(), "");
        EXPECT_EQ(label->surfix(), "");
        EXPECT_EQ(label->backgroundColor(), UIColor::clearColor());
    }
    const auto& set = dynamic_cast<const Drevik_Ctrl_Label&>(*objects[1]);
    EXPECT_EQ(set.text(), "+/-0.00 st");
    EXPECT_EQ(set.fontSize(), 12);
    EXPECT_EQ(set.color(), UIColor::whiteColor());
}

class Images : public ControlsTest {
protected:
    std::shared_ptr<Drevik_Ctrl_Image> image = std::make_shared<Drevik_Ctrl_Image>(CGRectMake(20, 20, 60, 40));
};

TEST_F(Images, ATouchOperatedImageStepsThroughItsRangeAndWraps) {
    image->setTouchOperated(true);
    image->setMax(2);
    show(image);
    // With a max of 2 the states are 0, 1 and 2: two taps give 1 and 2, the third wraps to 0 and
    // the fourth gives 1 again. Each tap sends one action.
    for (int tap = 0; tap < 4; ++tap) harness.tap(harness.centerOf(*image));
    EXPECT_EQ(actions->values(), (std::vector<float>{1, 2, 0, 1}));
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>(4, kSingleChange)));
    EXPECT_EQ(delegate->values(), (std::vector<float>{1, 2, 0, 1}));
}

TEST_F(Images, WithoutTouchOperationATapChangesNothing) {
    show(image);
    harness.tap(harness.centerOf(*image));
    EXPECT_EQ(image->value(), 0.0f);
    EXPECT_TRUE(actions->changes.empty());
}

TEST_F(Images, TheDrawingShowsThePressedStateWhileAFingerIsOn) {
    image->setBadge(3);
    image->setVariation(2);
    image->setValue(5.9f);
    image->setSelected(true);
    image->setDisabled(true);
    show(image);
    // Painter arguments use the image's own bounds, not its frame at 20, 20. The value 5.9 arrives
    // as 5, and badge 3 and variation 2 come last. The middle one of the three flags is the
    // pressed state, the only argument that differs between the expectations below.
    const CGRect bounds = CGRectMake(0, 0, 60, 40);
    EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawImageWithFrame", {bounds, 5, true, false, true, 3, 2}}}));
    harness.down(harness.centerOf(*image));
    EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawImageWithFrame", {bounds, 5, true, true, true, 3, 2}}}));
    harness.cancel();
    EXPECT_FALSE(image->pressed());
    harness.down(harness.centerOf(*image));
    harness.up();
    EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawImageWithFrame", {bounds, 5, true, false, true, 3, 2}}}));
}

TEST_F(Images, ValuesAreWholeUnsignedNumbersOnTheUnsignedScale) {
    // Fractions are cut off; negative numbers and NaN become 0. The 200 passes unchanged although
    // a new image has a max of 1, so setValue does not hold values to the range.
    const struct {
        float set;
        float value;
    } cases[] = {{3.7f, 3}, {-2, 0}, {std::nanf(""), 0}, {200, 200}};
    for (const auto& c : cases) {
        image->setValue(c.set);
        EXPECT_EQ(image->value(), c.value) << c.set;
    }
    // Relies on the 200 left by the last row, which must therefore stay last: 200 / 127 would be
    // about 1.57.
    EXPECT_EQ(image->normalizedValue(), 1.0f);  // held to 127
    image->setNormalizedValue(3.0f / 127);
    EXPECT_EQ(image->value(), 3.0f);
    image->setNormalizedValue(0.5f);  // 63.5, halves away from zero
    EXPECT_EQ(image->value(), 64.0f);
}

TEST_F(Images, AnIntegerParameterGivesItsRange) {
    ParameterManager manager{"Test", 1};
    Parameter_UInt kind{&manager, 1, "K", "K", 2, 0, 6, Options::NONE, kSound, 0};
    Parameter_SInt shift{&manager, 2, "S", "S", 0, -12, 12, Options::NONE, kSound, 0};
    Parameter_UFloat level{&manager, 3, "L", "L", 0.5f, 0, 1, Options::NONE, kSound, 0};
    image->setParameter(&kind);
    EXPECT_EQ(image->min(), 0u);
    EXPECT_EQ(image->max(), 6u);
    EXPECT_EQ(image->value(), 2.0f);
    image->setParameter(&shift);  // a negative limit as 0
    EXPECT_EQ(image->min(), 0u);
    EXPECT_EQ(image->max(), 12u);
    // A float parameter leaves the range alone, so the max of 12 from the previous binding
    // remains.
    image->setParameter(&level);
    EXPECT_EQ(image->max(), 12u);
}

TEST_F(Images, CornersAreRoundedAndClippedOnlyAboveARadiusOfZero) {
    image->setCornerRadius(0);
    EXPECT_FALSE(image->clipsToBounds());
    EXPECT_EQ(image->layer().cornerRadius(), 0);
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_Ctrl_Image" frame="0 0 40 40">
    <attribute name="cornerRadius" value="6"/>
    <attribute name="touchOperated" value="true"/>
    <attribute name="max" value="5"/>
  </object>
</interface>
)");
    ASSERT_EQ(objects.size(), 1u);
    const auto& fromFile = dynamic_cast<const Drevik_Ctrl_Image&>(*objects[0]);
    EXPECT_TRUE(fromFile.clipsToBounds());
    EXPECT_EQ(fromFile.layer().cornerRadius(), 6);
    EXPECT_EQ(fromFile.layer().maskedCorners(), kCALayerAllCorners);
    EXPECT_TRUE(fromFile.touchOperated());
    EXPECT_EQ(fromFile.max(), 5u);
    EXPECT_EQ(fromFile.min(), 0u);
    EXPECT_EQ(fromFile.backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(image->max(), 1u);
    EXPECT_FALSE(image->touchOperated());
}

TEST_F(ControlsTest, AnInvisibleAgentHoldsAValueForItsOwnerAndTellsOnlyOfRealChanges) {
    const auto agent = std::make_shared<Drevik_Ctrl_InvisibleAgent>(CGRectMake(0, 0, 10, 10));
    EXPECT_TRUE(agent->isHidden());
    EXPECT_FALSE(agent->isUserInteractionEnabled());
    show(agent);
    // The delegate hears of the first call only, as the second brings no new value. Neither call
    // sends an action.
    agent->setNormalizedValue(0.4f);
    agent->setNormalizedValue(0.4f);
    EXPECT_EQ(delegate->values(), (std::vector<float>{0.4f}));
    agent->sendActions_BeginGesture();
    agent->setNormalizedValue(0.6f);
    agent->sendActions_UpdateGesture();
    agent->sendActions_EndGesture();
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>{1, 2, 3}));
    // An action carries the value at the moment it is sent: begin still reports 0.4, and 0.6 first
    // appears with the update.
    EXPECT_EQ(actions->values(), (std::vector<float>{0.4f, 0.6f, 0.6f}));
    EXPECT_EQ(agent->normalizedValue(), 0.6f);
    agent->setNormalizedDefaultValue(0.5f);
    EXPECT_EQ(agent->defaultValue(), 0.5f);
    // Touches pass it by.
    harness.tap({5, 5});
    EXPECT_EQ(actions->changes.size(), 3u);
}

}  // namespace
}  // namespace Drevik::Test
