/*
 * Builds one large picture of many controls in fixed states, then checks which look calls were
 * made and that the picture has ink where it should. The fixture's constructor lays the controls
 * out on a shared background and notes most of their rectangles, in background coordinates, in a
 * list. The single test draws the harness once, counts the recorded calls by name and samples the
 * picture inside each noted rectangle. Adding a control to the constructor therefore usually means
 * changing the expected counts as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_ControlStatusView.hpp"
#include "controls/Drevik_Ctrl_Label.hpp"
#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RadioButtonCntnr.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "engine/MidiParamMapper.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "painter/Painter.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;
using Options = Parameter::Options;

// A sheet of the lamps, selectors, labels, buttons and MIDI-learn overlays in their states, as
// the product look draws them.
class SecondControlSheet : public ::testing::Test {
protected:
    SecondControlSheet() {
        background->setBackgroundColor(look->containerBackgroundColor());
        harness.show(background);
        // Lamps of both styles, off and on.
        for (int index = 0; index < 4; ++index) {
            // Index 0 to 3 gives style 0, 0, 1, 1 by division and value 0, 1, 0, 1 by remainder.
            auto lamp = add<Drevik_Ctrl_Lamp>(CGRectMake(10 + index * 30, 10, 20, 20));
            lamp->setVariation(index / 2);
            lamp->setValue(static_cast<float>(index % 2));
        }
        // A lamp selector with the third of four lamps lit, between its step buttons.
        auto selector = std::make_shared<Drevik_Ctrl_LampSelectorCntnr>(CGRectMake(140, 5, 200, 30));
        for (int tag = 0; tag < 4; ++tag) {
            auto lamp = std::make_shared<Drevik_Ctrl_Lamp>(CGRectMake(40 + tag * 32, 5, 20, 20));
            lamp->setTag(tag);
            selector->addSubview(lamp);
            places.push_back(selector->convertRectToView(lamp->frame(), background.get()));
        }
        // The step buttons are not noted in places, so the ink check skips them, and the expected
        // total leaves no room for a look call from them.
        for (const auto& [tag, x, title] : {std::tuple{-1, 2.0, "<"}, {1, 168.0, ">"}}) {
            auto step = std::make_shared<UIButton>(CGRectMake(x, 0, 30, 30));
            step->setTag(tag);
            setTitleForAllState(*step, title);
            selector->addSubview(step);
        }
        selector->setButtonTextColor(look->labelTextColor());
        selector->setValue(2);
        background->addSubview(selector);
        // A radio selector of push buttons of both styles, the middle one chosen.
        for (int style = 0; style < 2; ++style) {
            // Tags run from 0, so value 1 picks the middle button. The six buttons of both radios
            // and the two pressed ones below make up the eight drawButtonWithFrame calls the test
            // expects.
            auto radio = std::make_shared<Drevik_Ctrl_RadioButtonCntnr>(CGRectMake(360, 5 + style * 35, 150, 30));
            for (int tag = 0; tag < 3; ++tag) {
                auto button = std::make_shared<Drevik_Button>(CGRectMake(tag * 50, 0, 44, 30));
                button->setTag(tag);
                button->setVariation(style);
                radio->addSubview(button);
                places.push_back(radio->convertRectToView(button->frame(), background.get()));
            }
            radio->setValue(1);
            background->addSubview(radio);
        }
        // Push buttons pressed, and the side-edge button up and pressed.
        for (int style = 0; style < 2; ++style) {
            auto pressed = add<Drevik_Button>(CGRectMake(520 + style * 50, 5, 44, 30));
            pressed->setVariation(style);
            pressed->setHighlighted(true);
        }
        for (int index = 0; index < 2; ++index) {
            add<Drevik_SideEdgeButton>(CGRectMake(10 + index * 20, 50, 14, 80))->setHighlighted(index == 1);
        }
        // Labels of each parameter type.
        semitones.setConcreteValue(3, 0);
        pan.setConcreteValue(-0.5f, 0);
        hold.setConcreteValue(1, 0);
        // One parameter appears both bare and with a prefix, and the multiplier of 100 scales
        // pan's -0.5 to -50. The expected total counts no look call for labels, so the ink check
        // is what covers them.
        const struct {
            Parameter* parameter;
            float multiplier;
            const char* prefix;
        } labels[] = {{&semitones, 1, ""}, {&semitones, 1, "Oct "}, {&pan, 100, ""}, {&hold, 1, "Hold "}};
        for (int index = 0; index < 4; ++index) {
            auto label = add<Drevik_Ctrl_Label>(CGRectMake(60 + index * 70, 50, 64, 16));
            label->setFontSize(12);
            label->setColor(look->labelTextColor());
            label->setMultiplier(labels[index].multiplier);
            label->setPrefix(labels[index].prefix);
            label->setParameter(labels[index].parameter);
        }
        // MIDI-learn overlays: unmapped, mapped to a controller, to channel pressure on any
        // channel; each also selected, and pressed.
        mapper.newElement(101, MidiParamMapper::MidiKey(1, 0xB0, 74));
        mapper.newElement(102, MidiParamMapper::MidiKey(-1, 0xD0, 0));
        // The remainder picks the mapping and the group of three picks the state. Index 7, for
        // example, has tag 101, so it is the controller mapping, and it is both selected and
        // pressed.
        for (int index = 0; index < 9; ++index) {
            auto control = std::make_shared<UIControl>(CGRectMake(65 + index * 60, 85, 40, 40));
            control->setTag(100 + index % 3);
            background->addSubview(control);
            auto overlay = std::make_shared<Drevik_ControlStatusView>(control.get(), &mapper);
            overlay->setSelected(index >= 3);
            overlay->setPressed(index >= 6);
            background->addSubview(overlay);
            // The negative inset grows the 40 by 40 frame to 50 by 50, so ink that the overlay
            // puts around its control counts too.
            places.push_back(CGRectInset(control->frame(), -5, -5));
        }
        // Every command icon in both colour rules, then pressed, selected and disabled ones and
        // two letters.
        const char* const names[] = {"Close",     "NewFile", "SaveFile", "NewFolder",   "Rename", "GoBack", "GoForward",
                                     "Settings",  "MIDI",    "Arpeggio", "CommonParam", "Tempo",  "Send",   "Delete",
                                     "Duplicate", "Move",    "Home",     "Tune",        "Alt",    "Copy",   "Paste",
                                     "Recall",    "Shaper",  "SoundOff", "SoundOn"};
        for (int style = 0; style < 2; ++style) {
            for (int index = 0; index < 25; ++index) {
                auto button = add<Drevik_CmndButton>(
                    CGRectMake(10 + (index % 13) * 46, 150 + (index / 13) * 46 + style * 100, 40, 40));
                button->setImageName(names[index]);
                button->setVariation(style);
            }
        }
        // The last two rows show a letter instead of an icon. In two styles that makes four
        // buttons that ask for their colour but make no icon call, which is the 4 subtracted from
        // the expected total.
        const struct {
            const char* name;
            UIControlState state;
        } states[] = {{"Home", UIControlStateHighlighted},
                      {"Alt", UIControlStateSelected},
                      {"Alt", UIControlStateSelected | UIControlStateHighlighted},
                      {"MIDI", UIControlStateSelected},
                      {"Delete", UIControlStateDisabled},
                      {"x-ray", UIControlStateNormal},
                      {"", UIControlStateNormal}};
        for (int index = 0; index < 7; ++index) {
            for (int style = 0; style < 2; ++style) {
                auto button = add<Drevik_CmndButton>(CGRectMake(10 + (index * 2 + style) * 46, 360, 40, 40));
                button->setImageName(states[index].name);
                button->setVariation(style);
                button->setHighlighted(states[index].state & UIControlStateHighlighted);
                button->setSelected(states[index].state & UIControlStateSelected);
                button->setEnabled(!(states[index].state & UIControlStateDisabled));
            }
        }
    }

    // Puts a new control straight on the background and notes its frame for the ink check. The
    // frame needs no conversion because the control is a direct child; controls nested in a
    // selector go through convertRectToView instead.
    template <class Control>
    std::shared_ptr<Control> add(const CGRect& frame) {
        auto control = std::make_shared<Control>(frame);
        background->addSubview(control);
        places.push_back(frame);
        return control;
    }

    UIHarness harness{{660, 410}};
    // Members are built in the order they are declared, so look has to come before painter, which
    // takes it, and manager before the parameters that take its address.
    std::shared_ptr<Painter> look = std::make_shared<Painter>(nullptr);
    ScopedRecordingLook painter{look};
    std::shared_ptr<UIView> background = std::make_shared<UIView>(CGRectMake(0, 0, 660, 410));
    ParameterManager manager{"Test", 1};
    Parameter_SInt semitones{&manager, 1, "S", "S", 0, -12, 12, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_SFloat pan{&manager, 2, "P", "P", 0, -1, 1, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_Bool hold{&manager, 3, "H", "H", false, Options::NONE, SerializeWhat::SOUND, 0};
    MidiParamMapper mapper{nullptr};
    std::vector<CGRect> places;
};

TEST_F(SecondControlSheet, DrawsEveryControlInsideItsPlace) {
    // Drops whatever was recorded while the sheet was being built, so the counts below belong to
    // the drawing that follows.
    painter.clearCalls();
    const std::shared_ptr<UIImage> sheet = harness.picture(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(painter.look().callsTo("drawLampWithFrame").size(), 8u);
    EXPECT_EQ(painter.look().callsTo("drawButtonWithFrame").size(), 8u);
    EXPECT_EQ(painter.look().callsTo("drawSideEdgeButtonWithFrame").size(), 2u);
    EXPECT_EQ(painter.look().callsTo("drawControlStatusWithFrame").size(), 9u);
    // A command button asks for its colour, then draws its icon (or its letter, with no call).
    EXPECT_EQ(painter.look().callsTo("commandButtonForegroundColorWithState").size(), 64u);
    // The first four groups make 27 calls and the 64 command buttons two each, less the four
    // letters: 27 + 128 - 4 = 151. A look call of any other name would break this sum.
    EXPECT_EQ(painter.calls().size(), 8u + 8u + 2u + 9u + 64u * 2 - 4u);

    const UIColor ground = look->containerBackgroundColor();
    for (const CGRect& place : places) {
        SCOPED_TRACE(::testing::Message() << place.origin.x << ", " << place.origin.y);
        int inked = 0;
        // Samples once per point and leaves out a rim of one point. A 20 by 20 lamp gives 18 x 18
        // = 324 samples, and at least five of them must differ from the background.
        for (double x = place.origin.x + 1; x < CGRectGetMaxX(place) - 1; x += 1) {
            for (double y = place.origin.y + 1; y < CGRectGetMaxY(place) - 1; y += 1) {
                if (!colorsMatch(colorAt(*sheet, {x, y}), ground, 0.02)) ++inked;
            }
        }
        EXPECT_GT(inked, 4);
    }
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        std::filesystem::create_directories(kept);
        EXPECT_TRUE(sheet->writePNGToFile((std::filesystem::path(kept) / "controls-sheet-2.png").string()));
    }
}

}  // namespace
}  // namespace Drevik::Test
