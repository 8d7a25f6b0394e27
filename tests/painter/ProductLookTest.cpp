// The product look: its colours, its pictures from the shared framework, its command-button rule,
// which artwork each control of it draws with, and the item pictures it finds through its core.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/iAudioEngine.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/artwork/StyleKit.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/Painter.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "plugin/Core.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/painter/DrawingComparison.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using Palette = UIColor_Drevik;
using Test::boundingBoxOfInk;
using Test::colorAtIs;
using Test::DrawingComparison;
using Test::drawPicture;
using Test::expectDrawsAsItsArtwork;
using Test::picturesMatch;
using Test::ScopedPainterLook;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Look = Drevik_PainterImplementation;

using Button = Test::CommandButtonStub;

// The quotients are floats, so 30 / 255.0f carries single-precision rounding into the colour;
// dividing in double would give slightly different components.
UIColor opaque255(float red, float green, float blue) {
    return UIColor::colorWithRed(red / 255.0f, green / 255.0f, blue / 255.0f, 1);
}

// The look is built without a core, so none of these colours may need one. Painter inherits from
// the default look, and the table's pointers to base members reach both the colours it changes and
// those it keeps.
TEST(ProductLook, ColoursOfTheDarkThemeAndTheDefaultsThatFollowThem) {
    Painter look(nullptr);
    struct Case {
        const char* name;
        UIColor (Look::*color)();
        UIColor expected;
    };
    const UIColor background = opaque255(17, 14, 21);
    const Case cases[] = {
        {"container background", &Look::containerBackgroundColor, background},
        {"label text", &Look::labelTextColor, UIColor::whiteColor()},
        {"header", &Look::headerColor, opaque255(30, 30, 35)},
        {"sound-preset button background", &Look::soundPresetButtonBackgroundColor,
         UIColor::colorWithRed(0.15, 0.15, 0.15, 1)},
        {"common panel background", &Look::commonParmBackgroundColor, opaque255(48, 48, 48)},
        {"common panel labels", &Look::commonParmLabelColor, UIColor::whiteColor()},
        {"common panel button text", &Look::commonParmButtonTextColor, UIColor::whiteColor()},
        {"arpeggiator header", &Look::arpeggiatorContainerHeaderColor, opaque255(34, 33, 43)},
        {"popover background", &Look::popoverBackgroundColor, UIColor::colorWithRed(0.3, 0.3, 0.3, 1)},
        // Derived in the default look from the two base colours above.
        {"sound-preset button text", &Look::soundPresetButtonForegroundColor, UIColor::whiteColor()},
        {"arpeggiator numbers", &Look::arpeggiatorNumericIndicatorColor, UIColor::whiteColor()},
        {"editor container", &Look::editorContainerBackgroundColor, background},
        {"arpeggiator container", &Look::arpeggiatorContainerBackgroundColor, background},
        // Kept from the default look.
        {"keyboard background", &Look::keyboardBackgroundColor, UIColor::blackColor()},
        {"popover header", &Look::popoverHeaderColor, Look().popoverHeaderColor()},
        {"tint", &Look::tintColor, Palette::drevikBlueColor()},
    };
    for (const Case& c : cases) EXPECT_EQ((look.*c.color)(), c.expected) << c.name;
    EXPECT_EQ(look.keyboardScrollBarHeight(), 15);
}

// gtest builds a new fixture for each test, so each starts with its own home and no pictures until
// writePicture is called.
class ProductLookPictures : public ::testing::Test {
protected:
    // A picture of the size in points, at scale 2, of one colour, under the shared framework's
    // name.
    void writePicture(const std::string& name, UIKit::CGSize size, const UIColor& color) const {
        fs::create_directories(home.resourceRoot() / "Images");
        // Points, not pixels: {120, 30} at scale 2 is saved as 240 x 60 pixels. The @2x in the
        // file name states the same scale, and the picture reads back as 120 x 30 at scale 2.
        const auto picture = drawPicture(size, 2, [&] {
            UIKit::CGContextSetFillColorWithColor(UIKit::UIGraphicsGetCurrentContext(), color);
            UIKit::CGContextFillRect(UIKit::UIGraphicsGetCurrentContext(), CGRectMake(0, 0, size.width, size.height));
        });
        ASSERT_TRUE(picture->writePNGToFile((home.resourceRoot() / "Images" / (name + "@2x.png")).string()));
    }

    ::Drevik::Test::TemporaryHome home;
};

TEST_F(ProductLookPictures, HeaderAndPanelBackgroundsComeFromTheSharedFrameworkByName) {
    Painter look(nullptr);
    fs::create_directories(home.resourceRoot());
    // The resource root exists but holds no pictures yet. The same look is asked again after the
    // files are written, so a miss here must not be remembered as the answer.
    EXPECT_EQ(look.headerTitleImage(), nullptr);
    EXPECT_EQ(look.commonParmBackgroundImage(), nullptr);
    EXPECT_EQ(look.arpeggiatorBackgroundImage(), nullptr);

    writePicture("headerTitle", {120, 30}, UIColor::redColor());
    writePicture("commonParam_background", {200, 100}, UIColor::greenColor());
    writePicture("arpeggiator_background", {300, 150}, UIColor::blueColor());
    ASSERT_TRUE(look.headerTitleImage());
    EXPECT_EQ(look.headerTitleImage()->size(), (UIKit::CGSize{120, 30}));
    EXPECT_EQ(look.headerTitleImage()->scale(), 2);
    ASSERT_TRUE(look.commonParmBackgroundImage());
    EXPECT_EQ(look.commonParmBackgroundImage()->size(), (UIKit::CGSize{200, 100}));
    ASSERT_TRUE(look.arpeggiatorBackgroundImage());
    EXPECT_EQ(look.arpeggiatorBackgroundImage()->size(), (UIKit::CGSize{300, 150}));
}

// The state is a set of UIKit bits: highlighted 1, disabled 2, selected 4. Disabled outranks
// selected: 6, which is both, gives the idle colour at half alpha with no trace of yellow.
// Highlighting turns idle to white (1, 3, 7), but on an enabled selected button it turns yellow to
// orange (5).
TEST(ProductLook, CommandButtonsWithAVariationTakeTheProductsColours) {
    struct Case {
        UIKit::UIControlState state;
        UIColor expected;
    };
    const UIColor white = UIColor::whiteColor();
    const UIColor idle = UIColor::colorWithRed(0.6, 0.6, 0.6, 1);
    const Case cases[] = {
        {0, idle},
        {1, white},
        {2, idle.colorWithAlphaComponent(0.5)},
        {3, white.colorWithAlphaComponent(0.5)},
        {4, Palette::drevikYellowColor()},
        {5, Palette::drevikOrangeColor()},
        {6, idle.colorWithAlphaComponent(0.5)},
        {7, white.colorWithAlphaComponent(0.5)},
    };
    Painter look(nullptr);
    Look defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (const char* name : {"Home", "Alt"}) {
            // A negative and a larger number stand beside 1, since what counts is that the
            // variation is not 0.
            for (const int variation : {1, -1, 7}) {
                EXPECT_EQ(look.commandButtonForegroundColorWithState(Button(name, variation), c.state), c.expected);
            }
            // Variation 0 keeps the default rule; the background is always the default one.
            const Button plain(name, 0), styled(name, 1);
            EXPECT_EQ(look.commandButtonForegroundColorWithState(plain, c.state),
                      defaults.commandButtonForegroundColorWithState(plain, c.state));
            EXPECT_EQ(look.commandButtonBackgroundColorWithState(styled, c.state),
                      defaults.commandButtonBackgroundColorWithState(styled, c.state));
        }
    }
}

// A control's painter call must draw the same as one direct StyleKit call. Each row also gives a
// near miss: the artwork of another style, or the same artwork with one argument changed.
TEST(ProductLook, EachControlDrawsWithTheArtworkItsVariationPicks) {
    // Off the origin and not square, so artwork drawn at (0, 0) or with width and height swapped
    // would not match.
    const CGRect frame = CGRectMake(3, 2, 60, 44);
    Painter painter(nullptr);
    // For lamps and buttons variation 0 picks the first artwork, and the others tried, -1 and 2,
    // the second. Switches have three: 1 is the second push switch, 2 the round switch, and both 0
    // and 3 the first push switch. The values 0.25, 0.5 and 0.75 are exact in float, so widening
    // them to double changes nothing.
    const DrawingComparison comparisons[] = {
        {"lamp, variation 0", [&] { painter.drawLampWithFrame(frame, 0.5f, 0); },
         [&] { StyleKit::drawLampWithFrame(frame, 0.5); }, [&] { StyleKit::drawLamp2WithFrame(frame, 0.5); }},
        {"lamp, variation -1", [&] { painter.drawLampWithFrame(frame, 0.5f, -1); },
         [&] { StyleKit::drawLamp2WithFrame(frame, 0.5); }, [&] { StyleKit::drawLampWithFrame(frame, 0.5); }},
        {"button, variation 0", [&] { painter.drawButtonWithFrame(frame, true, false, true, 0); },
         [&] { StyleKit::drawButtonWithFrame(frame, true, false); },
         [&] { StyleKit::drawButton2WithFrame(frame, true, false); }},
        {"button, variation 2", [&] { painter.drawButtonWithFrame(frame, false, true, false, 2); },
         [&] { StyleKit::drawButton2WithFrame(frame, false, true); },
         [&] { StyleKit::drawButtonWithFrame(frame, false, true); }},
        {"switch, variation 0", [&] { painter.drawSwitchWithFrame(frame, true, false, false, 0); },
         [&] { StyleKit::drawPushSwitchWithFrame(frame, true, false); },
         [&] { StyleKit::drawPushSwitch2WithFrame(frame, true, false); }},
        {"switch, variation 1", [&] { painter.drawSwitchWithFrame(frame, true, false, false, 1); },
         [&] { StyleKit::drawPushSwitch2WithFrame(frame, true, false); },
         [&] { StyleKit::drawPushSwitchWithFrame(frame, true, false); }},
        {"switch, variation 2", [&] { painter.drawSwitchWithFrame(frame, true, true, true, 2); },
         [&] { StyleKit::drawCendrovaSwitchWithFrame(frame, true, true); },
         [&] { StyleKit::drawPushSwitchWithFrame(frame, true, true); }},
        {"switch, variation 3", [&] { painter.drawSwitchWithFrame(frame, false, true, false, 3); },
         [&] { StyleKit::drawPushSwitchWithFrame(frame, false, true); },
         [&] { StyleKit::drawCendrovaSwitchWithFrame(frame, false, true); }},
        {"selector at 2, any variation", [&] { painter.drawSwitchSelectorWithFrame(frame, 2, true, true, 1); },
         [&] { StyleKit::drawPushSwitchSelectorWithFrame(frame, true, 2); },
         [&] { StyleKit::drawPushSwitchSelectorWithFrame(frame, true, 1); }},
        {"knob, variation 1", [&] { painter.drawKnobWithFrame(frame, 0.75f, false, false, 1); },
         [&] { StyleKit::drawKnobWithFrame(frame, 0.75, false, false, 1); },
         [&] { StyleKit::drawKnobWithFrame(frame, 0.75, false, false, 0); }},
        {"knob, disabled and bipolar", [&] { painter.drawKnobWithFrame(frame, 0.25f, true, true, 0); },
         [&] { StyleKit::drawKnobWithFrame(frame, 0.25, true, true, 0); },
         [&] { StyleKit::drawKnobWithFrame(frame, 0.25, false, true, 0); }},
        {"step key", [&] { painter.drawStepButtonWithFrame(frame, true, false, true, true, 5); },
         [&] { StyleKit::drawStepButtonWithFrame(frame, true, false, true, true); },
         [&] { StyleKit::drawStepButtonWithFrame(frame, true, false, false, true); }},
        {"program slider", [&] { painter.drawArpPgSliderWithValue(0.5f, 3, true); },
         [&] { StyleKit::drawArpPgSliderWithValue(0.5, 3, true); },
         [&] { StyleKit::drawArpPgSliderWithValue(0.5, 3, false); }},
    };
    // The lambdas hold frame and painter by reference, so they must run before this test returns.
    for (const DrawingComparison& comparison : comparisons) expectDrawsAsItsArtwork(comparison);
}

// An engine that is not the product's.
class ForeignEngine : public iAudioEngine {
public:
    ForeignEngine() : iAudioEngine(0, 2) {}
    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }
    ParameterManager manager{"Foreign", 1};
};

// A working core of the wrong kind: create() succeeds, but the engine behind it has none of the
// product's item catalogs.
class ForeignCore : public Drevik_Core {
protected:
    std::unique_ptr<iAudioEngine> createAudioEngine() override { return std::make_unique<ForeignEngine>(); }
};

// Adds a live product core and two item pictures. They have different colours, so the colour drawn
// tells which of the two was found.
class ProductLookItemPictures : public ProductLookPictures {
protected:
    ProductLookItemPictures() {
        writePicture("(O+(O+N)F)F", {30, 30}, UIColor::redColor());
        writePicture("basic_saw", {30, 30}, UIColor::blueColor());
        // Can be null, since create() returns null for a core without an engine. gtest's ASSERT
        // macros cannot stand in a constructor, so the first test checks it instead.
        core = Drevik_Core::create<Core>();
    }

    // What the look draws for the control into a 40 x 20 frame at (10, 5).
    std::shared_ptr<UIKit::UIImage> itemPicture(Look& look, int value, int variation) const {
        // The canvas leaves 10 points free at the sides and 5 above and below the frame, so ink
        // outside the frame would widen the bounding box.
        return drawPicture({60, 30}, 2, [&] {
            look.drawImageWithFrame(CGRectMake(10, 5, 40, 20), value, true, true, true, 1, variation);
        });
    }

    std::shared_ptr<Core> core;
};

TEST_F(ProductLookItemPictures, TheItemOfTheValueInTheCategorysCatalogIsStretchedIntoTheFrame) {
    ASSERT_TRUE(core);
    Painter look(core);
    const auto routing = itemPicture(look, 7, 3);
    // The picture is 30 x 30, so filling 40 x 20 means it is stretched on each axis by its own
    // factor; keeping its shape would give at most 20 x 20 inside the frame.
    EXPECT_EQ(boundingBoxOfInk(*routing), CGRectMake(10, 5, 40, 20));
    EXPECT_TRUE(colorAtIs(*routing, {30, 15}, UIColor::redColor()));
    EXPECT_TRUE(colorAtIs(*itemPicture(look, 0, 0), {30, 15}, UIColor::blueColor()));
}

// The rows break different links: no such category, an id the category's catalog does not have, or
// an item with no picture. All must end as an empty drawing, whose bounding box is the null
// rectangle.
TEST_F(ProductLookItemPictures, AnUnknownCategoryItemOrPictureDrawsNothing) {
    Painter look(core);
    struct Case {
        const char* name;
        int value, variation;
    };
    const Case cases[] = {
        {"category 4", 7, 4},  {"category -1", 7, -1}, {"oscillator 28", 28, 0},
        {"routing 20", 20, 3}, {"negative id", -1, 3}, {"an item without a picture (routing 0)", 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(UIKit::CGRectIsNull(boundingBoxOfInk(*itemPicture(look, c.value, c.variation)))) << c.name;
    }
}

TEST_F(ProductLookItemPictures, WithoutACoreOrTheProductsEngineNothingIsDrawn) {
    Painter coreless(nullptr);
    EXPECT_TRUE(UIKit::CGRectIsNull(boundingBoxOfInk(*itemPicture(coreless, 7, 3))));

    const std::shared_ptr<ForeignCore> foreign = Drevik_Core::create<ForeignCore>();
    ASSERT_TRUE(foreign);
    // The look accepts a core that is not the product's, so it cannot take for granted that the
    // product's catalogs are behind it.
    Painter overForeign(foreign);
    EXPECT_TRUE(UIKit::CGRectIsNull(boundingBoxOfInk(*itemPicture(overForeign, 7, 3))));
}

TEST_F(ProductLookItemPictures, TheLookHoldsItsCoreWeaklySoAClosedInstanceGoesAndItsLookDrawsNoItems) {
    auto look = std::make_shared<Painter>(core);
    const std::weak_ptr<Core> closed = core;
    // The fixture's pointer is the last strong one. If the look, or anything create() set up, kept
    // the core alive, closed would not be expired on the next line.
    core.reset();
    EXPECT_TRUE(closed.expired());
    EXPECT_EQ(look->core(), nullptr);
    EXPECT_TRUE(UIKit::CGRectIsNull(boundingBoxOfInk(*itemPicture(*look, 7, 3))));
    EXPECT_EQ(look->headerColor(), opaque255(30, 30, 35));
}

TEST_F(ProductLookItemPictures, CatalogsByCategory) {
    const Cendrova::AudioEngine& engine = core->productEngine();
    using Category = Cendrova::DeviceItemCategory;
    // Addresses are compared, so the result has to be the engine's own catalog and not a copy with
    // equal content.
    EXPECT_EQ(&getDeviceItemCatalog(engine, Category::Oscillator), &engine.oscItemCatalog);
    EXPECT_EQ(&getDeviceItemCatalog(engine, Category::Noise), &engine.noiseItemCatalog);
    EXPECT_EQ(&getDeviceItemCatalog(engine, Category::Filter), &engine.filterItemCatalog);
    EXPECT_EQ(&getDeviceItemCatalog(engine, Category::Router), &engine.routerItemCatalog);
    // Numbers outside the four categories are cast in on purpose. They share one empty catalog:
    // the address for -1 and 100 equals that for 4, and its find() gives an item marked null.
    for (const int other : {4, -1, 100}) {
        const Cendrova::DeviceItemCatalog& empty = getDeviceItemCatalog(engine, static_cast<Category>(other));
        EXPECT_EQ(empty.size(), 0u);
        EXPECT_TRUE(empty.find(0).isNull);
        EXPECT_EQ(&empty, &getDeviceItemCatalog(engine, Category(4)));
    }
}

TEST_F(ProductLookItemPictures, EveryProductCoreInstallsANewProductLookOverItselfOnceTheHookIsSet) {
    // The painter is a shared instance that outlives this test, so its look is swapped for a plain
    // default one here and put back at the end.
    const ScopedPainterLook restoresTheLookAfterwards(std::make_shared<Look>());
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    // Made before the hook: nothing installed.
    EXPECT_EQ(dynamic_cast<Painter*>(painter.impl().get()), nullptr);

    // The hook is kept by the Core class and not by one core, so it acts on cores created from
    // here on.
    Painter::installOnEveryNewCore();
    // Must stay alive while firstLook->core() is asked, because the look keeps only a weak pointer
    // to it.
    const std::shared_ptr<Core> first = Drevik_Core::create<Core>();
    const std::shared_ptr<Drevik_PainterImplementation> firstLook = painter.impl();
    EXPECT_NE(dynamic_cast<Painter*>(firstLook.get()), nullptr);
    EXPECT_EQ(firstLook->core(), first);
    EXPECT_EQ(painter.headerColor(), opaque255(30, 30, 35));

    const std::shared_ptr<Core> second = Drevik_Core::create<Core>();
    EXPECT_EQ(painter.impl()->core(), second);

    class EnginelessProductCore : public Core {
    protected:
        std::unique_ptr<iAudioEngine> createAudioEngine() override { return nullptr; }
    };
    // Creation gives null because there is no engine. The painter must still hold the second
    // core's look, so a core that fails to start may not leave one of its own behind.
    EXPECT_EQ(Drevik_Core::create<EnginelessProductCore>(), nullptr);
    EXPECT_EQ(painter.impl()->core(), second);
    // The hook would otherwise outlast this test and go on installing looks for cores made in
    // later ones.
    Core::setLookInstaller(nullptr);
}

}  // namespace
}  // namespace Drevik
