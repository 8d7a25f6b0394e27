/*
 * Loads controls from small interface texts and checks what state they start in. One test turns a
 * loaded control and one built in code into text and compares the two, so a setting that only one
 * road applies shows up as a differing word. The other gives runtime attributes in the text and
 * reads them back through the getters. Both build their controls with the same helper, which
 * answers null when loading did not yield a single control.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGRectMake;

// A template because the knob and the slider are reached here as separate types that merely offer
// the same getters.
template <class Switched>
void describeDetents(std::ostream& out, const Switched& control) {
    out << " bipolar " << control.isBipole() << " position " << control.internalValue() << " default "
        << control.internalDefaultValue() << " switched " << control.isSwitched() << " positions "
        << control.numOfSwitches() << " snap " << control.snap() << " options " << control.snapOptions();
}

// Everything a control starts with that either road could set differently.
std::string describe(const Drevik_Control& control) {
    // Comparing one string makes a failure print the whole state of both controls. The stream
    // writes six significant digits, so smaller float differences pass unnoticed. A missing
    // background is written as -1, which keeps it apart from a fully clear one with alpha 0.
    std::ostringstream out;
    out << "value " << control.value() << " default " << control.defaultValue() << " variation " << control.variation()
        << " disabled " << control.disabled() << " passthrough " << control.passthroughTouchEventsToSuperView()
        << " gesture " << control.gestureState() << " selected " << control.isSelected() << " background "
        << (control.backgroundColor() ? control.backgroundColor()->alpha() : -1.0);
    // A control that matches none of these casts, such as the plain base class, is described by
    // the shared part alone.
    if (const auto* knob = dynamic_cast<const Drevik_Ctrl_RotaryKnob*>(&control)) {
        describeDetents(out, *knob);
        out << " resolution " << knob->linerResolution() << " fine " << knob->linerFineResolutionRatio();
    } else if (const auto* slider = dynamic_cast<const Drevik_Ctrl_Slider*>(&control)) {
        describeDetents(out, *slider);
        out << " direction " << slider->direction();
    } else if (const auto* toggle = dynamic_cast<const Drevik_Ctrl_Switch*>(&control)) {
        out << " type " << toggle->type() << " pressed " << toggle->pressed();
    } else if (const auto* selector = dynamic_cast<const Drevik_Ctrl_SwitchSelector*>(&control)) {
        out << " range " << selector->min() << ".." << selector->max() << " pressed " << selector->pressed();
    }
    return out.str();
}

class InterfaceFiles : public ControlsTest {
protected:
    // Puts archived into the object's opening tag as further XML attributes and inside between its
    // tags as child elements. The frame is fixed and must equal the one used for the controls made
    // in code. Answers null if there is not exactly one top-level object or if it is no
    // Drevik_Control, so each caller tests the pointer first.
    std::shared_ptr<Drevik_Control> loadControl(const std::string& className, const std::string& inside,
                                                const std::string& archived = "") {
        const auto objects =
            loadInterface(R"(<?xml version="1.0"?><interface><object class=")" + className +
                          R"(" frame="10 20 60 40" )" + archived + ">" + inside + "</object></interface>");
        return objects.size() == 1 ? std::dynamic_pointer_cast<Drevik_Control>(objects[0]) : nullptr;
    }
};

TEST_F(InterfaceFiles, EveryControlFromAFileStartsAsOneMadeInCode) {
    const std::pair<const char*, std::function<std::shared_ptr<Drevik_Control>()>> classes[] = {
        {"Drevik_Control", [] { return std::make_shared<Drevik_Control>(CGRectMake(10, 20, 60, 40)); }},
        {"Drevik_Ctrl_RotaryKnob", [] { return std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(10, 20, 60, 40)); }},
        {"Drevik_Ctrl_Slider", [] { return std::make_shared<Drevik_Ctrl_Slider>(CGRectMake(10, 20, 60, 40)); }},
        {"Drevik_Ctrl_Switch", [] { return std::make_shared<Drevik_Ctrl_Switch>(CGRectMake(10, 20, 60, 40)); }},
        {"Drevik_Ctrl_SwitchSelector",
         [] { return std::make_shared<Drevik_Ctrl_SwitchSelector>(CGRectMake(10, 20, 60, 40)); }},
    };
    for (const auto& [name, make] : classes) {
        // Names the class in any failure below, as the loop runs the same checks for each.
        SCOPED_TRACE(name);
        // The kit's controls start clear whatever background the file archived; the base leaves it.
        const std::string archived = name == std::string("Drevik_Control") ? "" : R"(backgroundColor="red")";
        const std::shared_ptr<Drevik_Control> fromFile = loadControl(name, "", archived);
        ASSERT_NE(fromFile, nullptr);
        const std::shared_ptr<Drevik_Control> fromCode = make();
        EXPECT_EQ(describe(*fromFile), describe(*fromCode));
        // Compared on its own because describe leaves the frame out.
        EXPECT_EQ(fromFile->frame(), fromCode->frame());
    }
    // The intermediate classes come from files too.
    EXPECT_NE(loadControl("Drevik_Ctrl_RotaryKnob_Base", ""), nullptr);
    EXPECT_NE(loadControl("Drevik_Ctrl_Slider_Switched", ""), nullptr);
}

TEST_F(InterfaceFiles, RuntimeAttributesSetWhatTheScreensDoNotBind) {
    // Five positions are numbered 0 to 4 and a bipolar knob counts from the middle one, so value
    // -2 is position 2 - 2 = 0. The attributes that shape this range stand before the two values
    // that are read against it.
    const auto knob = std::dynamic_pointer_cast<Drevik_Ctrl_RotaryKnob>(loadControl("Drevik_Ctrl_RotaryKnob", R"(
        <attribute name="variation" value="2"/>
        <attribute name="isBipole" value="true"/>
        <attribute name="isSwitched" value="true"/>
        <attribute name="numOfSwitches" value="5"/>
        <attribute name="defaultValue" value="1"/>
        <attribute name="value" value="-2"/>
        <attribute name="linerResolution" value="125"/>
        <attribute name="disabled" value="true"/>)"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->variation(), 2);
    EXPECT_EQ(knob->value(), -2.0f);
    EXPECT_EQ(knob->defaultValue(), 1.0f);
    EXPECT_EQ(knob->switchPosition(), 0);
    EXPECT_EQ(knob->linerResolution(), 125.0f);
    EXPECT_TRUE(knob->disabled());

    // For this slider the internal, normalised and plain scales coincide, so 0.25 and 0.75 come
    // back unchanged through the other getters.
    const auto slider = std::dynamic_pointer_cast<Drevik_Ctrl_Slider>(loadControl("Drevik_Ctrl_Slider", R"(
        <attribute name="direction" value="1"/>
        <attribute name="snap" value="0"/>
        <attribute name="internalDefaultValue" value="0.25"/>
        <attribute name="normalizedValue" value="0.75"/>)"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->isVertical());
    EXPECT_EQ(slider->defaultValue(), 0.25f);
    EXPECT_EQ(slider->value(), 0.75f);

    // The text sets no type, so the 2 checked below is what the switch starts with by itself.
    const auto toggle = std::dynamic_pointer_cast<Drevik_Ctrl_Switch>(
        loadControl("Drevik_Ctrl_Switch", R"(<attribute name="toggled" value="false"/>)", R"(selected="true")"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->type(), 2);
    EXPECT_EQ(toggle->value(), 0.0f);  // the archived platform state does not switch it on
    EXPECT_FALSE(toggle->isSelected());

    // The maximum comes first on purpose of order: raising the minimum afterwards must leave the 4
    // in place.
    const auto selector = std::dynamic_pointer_cast<Drevik_Ctrl_SwitchSelector>(loadControl(
        "Drevik_Ctrl_SwitchSelector", R"(<attribute name="max" value="4"/><attribute name="min" value="1"/>)"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->min(), 1u);
    EXPECT_EQ(selector->max(), 4u);
}

}  // namespace
}  // namespace Drevik::Test
