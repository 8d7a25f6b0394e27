// The editor surface over the real core and engine, made from the interface files the build
// writes: panels bound to module A when the surface is built and re-tagged by their pair's tag,
// the captions, pitch read-out and knob detents that follow the modules, and the actions its
// selectors, copy buttons and type pictures send up the responder chain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_Ctrl_Image.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/EditorSurfaceView.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/screens/SurfaceScreen.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::allFinite;
using Test::colorAt;
using Test::colorAtIs;
using Test::colorsMatch;
using Test::differenceRms;
using Test::rms;
using Test::SurfaceScreen;

// The kit control directly inside the panel with that tag, or none.
template <class Control = Drevik_Control>
Control* childTagged(const UIView& panel, NSInteger tag) {
    // Only direct subviews are searched, so neither the panel itself nor views nested deeper are
    // found. The pointer returned does not own the control, which lives as long as its panel keeps
    // it.
    for (const std::shared_ptr<UIView>& subview : panel.subviews()) {
        if (subview->tag() == tag) {
            // A view with the right tag but another type does not end the search; a later sibling
            // may still match both.
            if (auto* control = dynamic_cast<Control*>(subview.get())) return control;
        }
    }
    return nullptr;
}

class EditorSurfaceTest : public Test::ScreenTest {
protected:
    // GoogleTest builds a new fixture for each test, so the class is registered before any test
    // body shows a SurfaceScreen.
    EditorSurfaceTest() { SurfaceScreen::registerClass(); }

    // The defaults, idiom 1 and plug-in, choose EditorSurface_iPad_Plugin, the layout of 1024 by
    // 334 points.
    std::shared_ptr<SurfaceScreen> showSurface(NSInteger idiom = 1, bool isPlugin = true) {
        const auto screen = show(std::make_shared<SurfaceScreen>(core(), idiom, isPlugin));
        // ASSERT returns without a value and cannot be used in a function that returns one, so a
        // missing surface is only reported here and the test goes on.
        EXPECT_NE(screen->surface, nullptr);
        return screen;
    }

    // Writes a normalized value straight to the parameter, under the host's token and without a
    // gesture, instead of going through a control.
    void set(Parameter& parameter, float normalized) {
        parameter.setNormalizedValue(normalized, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    }

    // A reference to the engine's own parameters, so their addresses can be compared with what a
    // control's parameter() returns.
    Cendrova::Parameters& parameters() { return engine().parameters; }
};

TEST_F(EditorSurfaceTest, TheFilesControlsCarryOffsetsAndTheBuiltSurfaceBindsThemToModuleA) {
    // As the file has it, without a panel's id base.
    const auto objects = UINib::nibWithNibName("EditorSurface_iPad_Plugin", Shared_Information::frameworkBundle())
                             ->instantiateWithOwner(nullptr);
    ASSERT_FALSE(objects.empty());
    const auto* raw = dynamic_cast<EditorSurfaceView*>(objects.front().get());
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(raw->oscContainerVw(), nullptr);
    // The raw file holds only the offset 10. Once the surface is built the same control has the
    // tag 11110, the panel's base 11100 plus 10.
    EXPECT_NE(childTagged(*raw->oscContainerVw(), 10), nullptr);

    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    EXPECT_EQ(surface.originalSize(), (CGSize{1024, 334}));
    // A surface starts with module A in each pair. Module B's tag is 100 higher, as 11200 is for
    // the oscillator.
    EXPECT_EQ(surface.oscTag(), 11100);
    EXPECT_EQ(surface.envTag(), 13100);
    EXPECT_EQ(surface.lfoTag(), 14100);
    EXPECT_EQ(surface.filterTag(), 15100);
    Drevik_Control* wave = childTagged(*surface.oscContainerVw(), 11110);
    ASSERT_NE(wave, nullptr);
    // The pointers are compared: the control must hold this very parameter, not one with an equal
    // value.
    EXPECT_EQ(wave->parameter(), &parameters().osc1.P1);

    // Every kit control of every panel stands for the parameter of its tag.
    const std::vector<ControlContainerView*> panels = {
        surface.oscContainerVw(),    surface.noiseContainerVw(), surface.envContainerVw(),  surface.lfoContainerVw(),
        surface.filterContainerVw(), surface.ampContainerVw(),   surface.delayContainerVw()};
    int bound = 0;
    for (const ControlContainerView* panel : panels) {
        ASSERT_NE(panel, nullptr);
        for (const std::shared_ptr<UIView>& subview : panel->subviews()) {
            const auto* control = dynamic_cast<const Drevik_Control*>(subview.get());
            // Labels, pictures and other plain views in a panel stand for no parameter and are
            // skipped.
            if (control == nullptr) continue;
            ASSERT_NE(control->parameter(), nullptr) << "tag " << control->tag();
            EXPECT_EQ(control->parameter()->id(), control->tag());
            // Integer division drops the last two digits and leaves the panel's base: 11110 / 100
            // is 111, times 100 is 11100.
            EXPECT_EQ(control->tag() / 100 * 100, panel->tag());
            ++bound;
        }
    }
    // The checks in the loop would also pass if no controls were found at all; this count rules
    // that out.
    EXPECT_GT(bound, 50);
}

TEST_F(EditorSurfaceTest, APairsTagMovesItsPanelToModuleBAndBack) {
    set(parameters().osc2.P1, 0.9f);
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    Drevik_Control* wave = childTagged(*surface.oscContainerVw(), 11110);
    ASSERT_NE(wave, nullptr);

    // The same control object is re-tagged, not replaced, so the pointer found earlier stays
    // usable: 11200 plus the offset 10 makes 11210.
    surface.setOscTag(11200);
    EXPECT_EQ(surface.oscTag(), 11200);
    EXPECT_EQ(wave->tag(), 11210);
    EXPECT_EQ(wave->parameter(), &parameters().osc2.P1);
    EXPECT_FLOAT_EQ(wave->normalizedValue(), 0.9f);

    surface.setOscTag(11100);
    EXPECT_EQ(wave->tag(), 11110);
    EXPECT_EQ(wave->parameter(), &parameters().osc1.P1);

    // Pointers to the getters and setters let one loop cover the other three pairs.
    const struct {
        int (EditorSurfaceView::*tag)() const;
        void (EditorSurfaceView::*setTag)(int);
        int b;
    } pairs[] = {{&EditorSurfaceView::envTag, &EditorSurfaceView::setEnvTag, 13200},
                 {&EditorSurfaceView::lfoTag, &EditorSurfaceView::setLfoTag, 14200},
                 {&EditorSurfaceView::filterTag, &EditorSurfaceView::setFilterTag, 15200}};
    for (const auto& pair : pairs) {
        (surface.*pair.setTag)(pair.b);
        EXPECT_EQ((surface.*pair.tag)(), pair.b);
    }
    // The loop leaves its pairs on module B, so these knobs must now stand for the second filter
    // and the second LFO.
    const Drevik_Control* cutoff = surface.filterContainerVw()->knobFreq();
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(cutoff->parameter(), &parameters().filter2.FREQ);
    EXPECT_EQ(surface.lfoContainerVw()->knobRate()->parameter(), &parameters().lfo2.RATE);
}

TEST_F(EditorSurfaceTest, ThePitchReadOutAddsOctavesSemitonesAndFineTune) {
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    Cendrova::Parameters::Oscillator& oscillator = parameters().osc1;
    const UILabel* pitch = surface.oscContainerVw()->labelPitch();
    ASSERT_NE(pitch, nullptr);
    // Octave and semitone count in steps of 1/127 from 64, an octave being 12 semitones; fine tune
    // runs one semitone either way from 0.5. The third case is -12 for 63, -3 for 61 and -0.5 for
    // 0.25, shown as -15.50; the last is 24 + 12 + 1, shown as +37.00.
    const struct {
        float octave, semitone, fine;
        const char* shown;
    } cases[] = {
        {64 / 127.0f, 64 / 127.0f, 0.5f, "+0.00"},
        {65 / 127.0f, 64 / 127.0f, 0.75f, "+12.50"},
        {63 / 127.0f, 61 / 127.0f, 0.25f, "-15.50"},
        {66 / 127.0f, 76 / 127.0f, 1.0f, "+37.00"},
    };
    for (const auto& entry : cases) {
        set(oscillator.PITCH_OCT, entry.octave);
        set(oscillator.PITCH_SEM, entry.semitone);
        set(oscillator.PITCH_CNT, entry.fine);
        // One call after all three changes is enough, as it takes the oscillator's whole set of
        // parameters and forms the sum from it.
        surface.updateOscPitchWithParameter(oscillator);
        // The sign is always part of these texts, even for zero, and so are two decimals.
        EXPECT_EQ(pitch->text(), entry.shown);
    }
}

TEST_F(EditorSurfaceTest, CaptionsFollowTheTypeAndANullItemChangesNothing) {
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    const Cendrova::AudioEngine& product = engine();
    const OSC_ControlContainerView& oscillator = *surface.oscContainerVw();
    ASSERT_NE(oscillator.labelParam1(), nullptr);
    ASSERT_NE(oscillator.labelParam2(), nullptr);
    EXPECT_EQ(oscillator.labelParam1()->text(), "Wave");  // the default type's, from the file
    EXPECT_EQ(oscillator.labelParam2()->text(), "Sub");

    surface.updateOscTypeWithDeviceItem(product.oscItemCatalog.find(7));
    EXPECT_EQ(oscillator.labelParam1()->text(), "Depth");
    EXPECT_EQ(oscillator.labelParam2()->text(), "Ratio");
    // The catalogue has no item 99, so a null item arrives here. The captions of item 7 must stay,
    // neither emptied nor put back to the file's.
    surface.updateOscTypeWithDeviceItem(product.oscItemCatalog.find(99));
    EXPECT_EQ(oscillator.labelParam1()->text(), "Depth");
    EXPECT_EQ(oscillator.labelParam2()->text(), "Ratio");

    const UILabel* noise = surface.noiseContainerVw()->labelParam1();
    ASSERT_NE(noise, nullptr);
    surface.updateNoiseTypeWithDeviceItem(product.noiseItemCatalog.find(3));
    EXPECT_EQ(noise->text(), "Density");
    // The same for noise: 64 finds no item, and the caption of item 3 remains.
    surface.updateNoiseTypeWithDeviceItem(product.noiseItemCatalog.find(64));
    EXPECT_EQ(noise->text(), "Density");
}

TEST_F(EditorSurfaceTest, CombFiltersGiveTheFrequencyKnobElevenDetentsAndALowPassTakesThemAway) {
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    Drevik_Ctrl_RotaryKnob* cutoff = surface.filterContainerVw()->knobFreq();
    ASSERT_NE(cutoff, nullptr);
    const Cendrova::DeviceItemCatalog& filters = engine().filterItemCatalog;

    // Both comb types must set the knob up alike.
    for (const unsigned comb : {5u, 6u}) {
        surface.updateFilterTypeWithDeviceItem(filters.find(comb));
        // Eleven positions from 0 to 1 lie 0.1 apart, so the 0.305 set below is 0.005 from the
        // detent at 0.3, well inside the pull of this snap.
        EXPECT_EQ(cutoff->numOfSwitches(), 11);
        EXPECT_FLOAT_EQ(cutoff->snap(), 0.08f);
        EXPECT_EQ(cutoff->snapOptions(), 7);
        // Near a detent the indicator is caught on it.
        cutoff->setInternalValue(0.305f);
        EXPECT_FLOAT_EQ(cutoff->internalValue(), 0.3f);
    }

    surface.updateFilterTypeWithDeviceItem(filters.find(0));
    EXPECT_FLOAT_EQ(cutoff->snap(), 0.05f);
    EXPECT_EQ(cutoff->snapOptions(), 0);
    // The same position as with the comb filters, now left where it was put. The only thing that
    // has changed is the filter type.
    cutoff->setInternalValue(0.305f);
    EXPECT_FLOAT_EQ(cutoff->internalValue(), 0.305f);

    // A null item leaves the knob as it is.
    surface.updateFilterTypeWithDeviceItem(filters.find(5));
    // The comb filter comes first so that the knob has settings to lose: after the null item the
    // options are still 7, not the low pass's 0.
    surface.updateFilterTypeWithDeviceItem(filters.find(42));
    EXPECT_EQ(cutoff->snapOptions(), 7);
}

TEST_F(EditorSurfaceTest, ATempoSyncedLfoStepsItsRateKnob) {
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;
    Drevik_Ctrl_RotaryKnob* rate = surface.lfoContainerVw()->knobRate();
    ASSERT_NE(rate, nullptr);

    surface.updateLfoViewWithTempoSynced(true);
    EXPECT_EQ(rate->numOfSwitches(), 11);
    // A much wider snap than the comb filters' 0.08: here a position cannot rest between two
    // detents.
    EXPECT_FLOAT_EQ(rate->snap(), 0.5f);
    EXPECT_EQ(rate->snapOptions(), 7);
    // Each of these lies 0.04 from a tenth and has to land on it: 0.04 on 0, 0.26 on 0.3, 0.64 on
    // 0.6 and 0.96 on 1.
    for (const float position : {0.04f, 0.26f, 0.64f, 0.96f}) {
        rate->setInternalValue(position);
        // Compared in tenths, where a detent is a whole number: 0.26 rounds to 3, and the knob's
        // 0.3 times ten is 3 as well.
        EXPECT_FLOAT_EQ(rate->internalValue() * 10.0f, std::round(position * 10.0f)) << position;
    }

    // Turning the sync off has to undo the detents too, so 0.26 now stays between them.
    surface.updateLfoViewWithTempoSynced(false);
    EXPECT_FLOAT_EQ(rate->snap(), 0.05f);
    EXPECT_EQ(rate->snapOptions(), 0);
    rate->setInternalValue(0.26f);
    EXPECT_FLOAT_EQ(rate->internalValue(), 0.26f);
}

TEST_F(EditorSurfaceTest, AFingerOnFilterAsCutoffKnobMovesTheHostsParameterAndBrightensTheSound) {
    const auto screen = showSurface();
    // Starts with the cutoff at its lowest, so the drag has the whole range above it and the first
    // measurement is of a dark sound.
    hostSetsParameter(15110, 0.0f);
    // Reads the value from the unit's parameter tree, which is the host's view, and not from the
    // engine's parameter.
    const auto hostCutoff = [&] { return unit().parameterTree()->parameterWithAddress(15110)->value(); };
    const float before = hostCutoff();
    // The highs of a held note against its level.
    const auto brightness = [&] {
        // Drops what was played before, so that only the next quarter of a second is measured.
        clearOutput();
        play(0.25);
        EXPECT_TRUE(allFinite(left()));
        // Dividing by the level keeps a sound that is merely louder from counting as brighter. It
        // needs a sounding note, as silence would make the divisor zero.
        return differenceRms(left()) / rms(left());
    };
    // A note-on for key 48 at velocity 100. No note-off follows, so the same note sounds through
    // both measurements.
    hostSendsMidi({0x90, 48, 100});
    // Lets the start of the note pass before the first measurement.
    play(0.25);
    const float dark = brightness();

    Drevik_Ctrl_RotaryKnob* cutoff = screen->surface->filterContainerVw()->knobFreq();
    ASSERT_NE(cutoff, nullptr);
    // The knob must stand for the parameter set above, or the drag would move one value while the
    // test watched another.
    ASSERT_EQ(cutoff->tag(), 15110);
    const CGPoint centre = harness.centerOf(*cutoff);
    // y grows downwards, so subtracting 150 drags the finger up, which raises the value.
    harness.drag(centre, {centre.x, centre.y - 150});
    // The host's value is read only after the engine has run for a moment.
    play(TICK);
    EXPECT_GT(hostCutoff(), before);
    // Finger, knob and engine agree: the knob shows the value the parameter really has.
    EXPECT_FLOAT_EQ(parameter(15110).normalizedValue(), cutoff->normalizedValue());
    EXPECT_GT(brightness(), 2.0f * dark);
}

TEST_F(EditorSurfaceTest, ThePanelsStandOnTheirPlatesOverTheContainersColour) {
    const auto screen = showSurface();
    play(TICK);
    const EditorSurfaceView& surface = *screen->surface;
    const UIColor container = UIColor::colorWithRed(17 / 255.0, 14 / 255.0, 21 / 255.0, 1);
    const UIColor plate = UIColor::colorWithRed(35 / 255.0, 33 / 255.0, 41 / 255.0, 1);
    const UIColor header = UIColor::colorWithRed(45 / 255.0, 43 / 255.0, 53 / 255.0, 1);
    const UIColor orange = UIColor::colorWithRed(1, 0.427, 0.157, 1);
    const UIColor blue = UIColor::colorWithRed(0.38, 0.773, 1, 1);
    // The probes are given in points, so the same positions must hold in a picture of twice the
    // pixels.
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const std::shared_ptr<UIImage> picture = harness.picture(scale);
        for (const UIView* panel :
             std::vector<const UIView*>{surface.oscContainerVw(), surface.noiseContainerVw(), surface.envContainerVw(),
                                        surface.lfoContainerVw(), surface.filterContainerVw(), surface.ampContainerVw(),
                                        surface.delayContainerVw()}) {
            // The frame is used as picture coordinates without conversion, so the probes count on
            // the surface standing unscaled at the picture's origin.
            const CGRect frame = panel->frame();
            // The panels have no names in a failure message; their position tells which one was
            // probed.
            SCOPED_TRACE(frame.origin.x);
            SCOPED_TRACE(frame.origin.y);
            // Four probes for each panel: 2 points outside its left edge for the container, the
            // lower left corner for the plate, 13 points below the top for the header, and the
            // middle of the top edge for the coloured line.
            EXPECT_TRUE(colorAtIs(*picture, {frame.origin.x - 2, CGRectGetMidY(frame)}, container));
            EXPECT_TRUE(colorAtIs(*picture, {frame.origin.x + 3, CGRectGetMaxY(frame) - 3}, plate));
            EXPECT_TRUE(colorAtIs(*picture, {frame.origin.x + 3, frame.origin.y + 13}, header));
            // The envelope and LFO panels carry a blue line, the other five an orange one.
            const bool modulator = panel == surface.envContainerVw() || panel == surface.lfoContainerVw();
            EXPECT_TRUE(colorAtIs(*picture, {CGRectGetMidX(frame), frame.origin.y + 1}, modulator ? blue : orange));
        }
        // The cutoff knob is drawn over its plate.
        const Drevik_Control* cutoff = surface.filterContainerVw()->knobFreq();
        const CGPoint middle = harness.centerOf(*cutoff);
        EXPECT_FALSE(colorsMatch(colorAt(*picture, middle), plate, 0.02));
        // DREVIK_TEST_PICTURES names a folder that keeps the surface.
        if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
            std::filesystem::create_directories(kept);
            const std::string file = "editor-surface@" + std::to_string(static_cast<int>(scale)) + "x.png";
            EXPECT_TRUE(picture->writePNGToFile((std::filesystem::path(kept) / file).string()));
        }
    }
}

TEST_F(EditorSurfaceTest, EachIdiomAndLayoutHasItsFileAndBackground) {
    // The plug-in flag changes the file only for idiom 1; idiom 0 uses one file for both.
    const struct {
        NSInteger idiom;
        bool isPlugin;
        const char* file;
        CGSize size;
    } layouts[] = {
        {1, true, "EditorSurface_iPad_Plugin", {1024, 334}},
        {1, false, "EditorSurface_iPad_App", {1024, 334}},
        {0, true, "EditorSurface_iPhone", {1666, 240}},
        {0, false, "EditorSurface_iPhone", {1666, 240}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.file);
        EXPECT_EQ(EditorSurfaceView::interfaceFileNameFor(layout.idiom, layout.isPlugin), layout.file);
        // Built straight from the file without a screen around it, so size, tags and selector are
        // seen as they are before anything is shown.
        const auto surface = EditorSurfaceView::createInstanceFor(layout.idiom, layout.isPlugin, *core());
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->originalSize(), layout.size);
        const UIImageView* background = surface->backgroundImageView();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->image(), nullptr);
        EXPECT_EQ(background->image()->size(), layout.size);
        EXPECT_EQ(background->frame().size, layout.size);
        EXPECT_EQ(surface->oscTag(), 11100);
        EXPECT_EQ(surface->oscSelectorCtrl()->value(), 0.0f);
        // Pictures are kept only when the variable names a folder; unset or empty, nothing is
        // written. Both phone layouts use the same file name.
        if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
            std::filesystem::create_directories(kept);
            EXPECT_TRUE(
                ::Drevik::Test::UIHarness::pictureOf(*surface, 1)
                    ->writePNGToFile((std::filesystem::path(kept) / (std::string(layout.file) + ".png")).string()));
        }
    }
}

TEST_F(EditorSurfaceTest, SelectorsCopyButtonsAndTypePicturesSendTheirActionsUpTheResponderChain) {
    const auto screen = showSurface();
    EditorSurfaceView& surface = *screen->surface;

    harness.tap(harness.centerOf(*surface.oscSelectorCtrl()));
    // Exactly one action for one tap, and the guard for reading sent[0] below.
    ASSERT_EQ(screen->sent.size(), 1u);
    EXPECT_EQ(screen->sent[0].selector, "actionToggleOsc:");
    EXPECT_EQ(screen->sent[0].sender, surface.oscSelectorCtrl());
    EXPECT_EQ(screen->sent[0].value, 1.0f);  // B
    harness.tap(harness.centerOf(*surface.oscSelectorCtrl()));
    EXPECT_EQ(screen->sent.back().value, 0.0f);  // and back to A

    const struct {
        Drevik_Ctrl_LampSelectorCntnr* selector;
        const char* action;
    } selectors[] = {{surface.envSelectorCtrl(), "actionToggleEnv:"},
                     {surface.lfoSelectorCtrl(), "actionToggleLfo:"},
                     {surface.filterSelectorCtrl(), "actionToggleFilter:"}};
    for (const auto& entry : selectors) {
        ASSERT_NE(entry.selector, nullptr);
        harness.tap(harness.centerOf(*entry.selector));
        // The list keeps growing through the test, so the latest entry is the one this tap caused.
        EXPECT_EQ(screen->sent.back().selector, entry.action);
    }

    // The type pictures show the type parameter's item and open the item selector when tapped.
    const struct {
        // The first three pictures lie in their panels, the routing picture directly on the
        // surface. A picture shares its tag with its panel, such as 11100, but childTagged() looks
        // only among subviews and only for the picture's type.
        UIView* panel;
        NSInteger tag;
        const char* action;
    } pictures[] = {{surface.oscContainerVw(), 11100, "actionShowOscItemSelector:"},
                    {surface.noiseContainerVw(), 12100, "actionShowNoiseItemSelector:"},
                    {surface.filterContainerVw(), 15100, "actionShowFilterItemSelector:"},
                    {&surface, 10100, "actionShowRouterItemSelector:"}};
    for (const auto& entry : pictures) {
        SCOPED_TRACE(entry.action);
        auto* picture = childTagged<Drevik_Ctrl_Image>(*entry.panel, entry.tag);
        ASSERT_NE(picture, nullptr);
        harness.tap(harness.centerOf(*picture));
        EXPECT_EQ(screen->sent.back().selector, entry.action);
    }

    // Each pair's copy button sits left of its selector in the header.
    for (const char* copy :
         {"actionCopyOscParam:", "actionCopyEnvParam:", "actionCopyLfoParam:", "actionCopyFilterParam:"}) {
        // A copy button is recognised by the action it sends. The target is null because the
        // action goes up the responder chain. The test for an empty list has to come before
        // front().
        const auto found = std::find_if(surface.subviews().begin(), surface.subviews().end(), [&](const auto& view) {
            const auto* button = dynamic_cast<const UIControl*>(view.get());
            return button && !button->actionsForTarget(nullptr, UIControlEventTouchUpInside).empty() &&
                   button->actionsForTarget(nullptr, UIControlEventTouchUpInside).front() == copy;
        });
        // Checked before the iterator is dereferenced; the message names the action no button was
        // found for.
        ASSERT_NE(found, surface.subviews().end()) << copy;
        harness.tap(harness.centerOf(**found));
        EXPECT_EQ(screen->sent.back().selector, copy);
    }
}

TEST_F(EditorSurfaceTest, EveryFilesControlsNameParametersOfBothModulesAndThePadShowsTheWholeVoice) {
    using S = EditorSurfaceView;
    ParameterManager& manager = engine().parameterManager();
    for (const char* file : {"EditorSurface_iPad_Plugin", "EditorSurface_iPad_App", "EditorSurface_iPhone"}) {
        SCOPED_TRACE(file);
        const auto objects =
            UINib::nibWithNibName(file, Shared_Information::frameworkBundle())->instantiateWithOwner(nullptr);
        ASSERT_FALSE(objects.empty());
        const auto* surface = dynamic_cast<const EditorSurfaceView*>(objects.front().get());
        ASSERT_NE(surface, nullptr);
        // Each panel with the bases of the modules it can show. A pair has two, so its controls
        // must name a parameter in both modules.
        const std::pair<const ControlContainerView*, std::vector<int>> panels[] = {
            {surface->oscContainerVw(), {S::OSC_A, S::OSC_B}},
            {surface->noiseContainerVw(), {S::NOISE}},
            {surface->envContainerVw(), {S::ENV_A, S::ENV_B}},
            {surface->lfoContainerVw(), {S::LFO_A, S::LFO_B}},
            {surface->filterContainerVw(), {S::FILTER_A, S::FILTER_B}},
            {surface->ampContainerVw(), {S::AMP}},
            {surface->delayContainerVw(), {S::DELAY}},
        };
        std::set<int> shown;
        // Remembers the panels so that the pass over the surface's own subviews can leave them
        // out.
        std::set<const UIView*> inPanels;
        for (const auto& [panel, bases] : panels) {
            ASSERT_NE(panel, nullptr);
            inPanels.insert(panel);
            for (const std::shared_ptr<UIView>& subview : panel->subviews()) {
                if (dynamic_cast<const Drevik_Control*>(subview.get()) == nullptr) continue;
                for (const int base : bases) {
                    // The remainder is the control's offset, whether or not a base has been added
                    // yet: tags 10 and 11110 both give 10. Each module's base is then added to it.
                    const int id = base + static_cast<int>(subview->tag() % 100);
                    EXPECT_NE(manager.getParameter(id), nullptr) << "tag " << subview->tag() << " in " << base;
                    shown.insert(id);
                }
            }
        }
        // The surface's own controls (the routing picture, the selectors) stand for a parameter or none.
        for (const std::shared_ptr<UIView>& subview : surface->subviews()) {
            if (inPanels.count(subview.get()) || dynamic_cast<const Drevik_Control*>(subview.get()) == nullptr) {
                continue;
            }
            // Tag 0 marks a control that stands for no parameter.
            if (subview->tag() == 0) continue;
            EXPECT_NE(manager.getParameter(static_cast<int>(subview->tag())), nullptr) << subview->tag();
            shown.insert(static_cast<int>(subview->tag()));
        }
        // Every parameter of the voice the host sees.
        for (const auto& [id, parameter] : manager.getParameterMap()) {
            // The ids counted as the voice: 11100 to 16999, 20100 to 20199 and the routing at
            // 10100. Others may go without a control on the surface.
            const bool voice = (id >= 11100 && id < 17000) || (id >= 20100 && id < 20200) || id == 10100;
            if (!voice || parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) continue;
            // A set counts an id as 0 or 1, so this asks only whether some control stands for it.
            // It is checked anew for each of the three files.
            EXPECT_EQ(shown.count(id), 1u) << "no control for " << id << " " << parameter->displayName();
        }
    }
}

}  // namespace
}  // namespace Drevik
