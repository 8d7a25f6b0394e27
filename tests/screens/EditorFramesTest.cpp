// The main screen's frames from their interface files: the editor frame scaling its editor by the
// layout it shows, keeping its header clear of the safe area and showing its title only where it
// fits, and the common strip's container with its two aspects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/Drevik_SynthFrmwrk_CmnPrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"
#include "screens/Drevik_SynthFrmwrk_FrameContainers.hpp"
#include "tests/screens/ScopedIdiom.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Foundation::UIUserInterfaceIdiom;
using Test::ScopedIdiom;

class EditorFramesTest : public Test::ScreenTest {
protected:
    // An editor frame from its file, with a plain editor in its scroll view, in a container of
    // that size in the window.
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrFrmVw> showFrame(CGSize size, bool isPlugin) {
        NibError error;
        const auto objects = UINib::nibWithNibName("SynthFrmwrk_EditorFrm", Shared_Information::frameworkBundle())
                                 ->instantiateWithOwner(nullptr, &error);
        EXPECT_EQ(error.message, "");
        auto frame = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_EdtrFrmVw>(objects.at(0));
        frame->setIsPlugin(isPlugin);
        editor = std::make_shared<Drevik_SynthFrmwrk_EdtrVw>();
        frame->edtrCntnrScrlVw()->addSubview(editor);
        container = std::make_shared<Drevik_SynthFrmwrk_EdtrFrmCntnrVw>(CGRectMake(0, 0, size.width, size.height));
        container->addSubview(frame);
        harness.show(container);
        harness.window().layoutWindowIfNeeded();
        return frame;
    }
    void resize(CGSize size) {
        container->setFrame(CGRectMake(0, 0, size.width, size.height));
        harness.window().layoutWindowIfNeeded();
    }

    std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> editor;
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrFrmCntnrVw> container;
};

TEST_F(EditorFramesTest, TheEditorCoversItsAreaInAPluginFillsItsWidthOnAPadAndItsHeightOnAPhone) {
    const struct {
        const char* layout;
        UIUserInterfaceIdiom idiom;
        bool isPlugin;
        CGSize frame;
        double scale;
        CGRect editor;  // in the scroll view's content
    } cases[] = {
        // The plug-in's design size: the editor as designed.
        {"plug-in", UIUserInterfaceIdiom::Pad, true, {1024, 378}, 1.0, {0, 0, 1024, 334}},
        // Taller by 40 points than the width allows: within the tolerance of 100, so it fits the
        // width exactly and is centred in the height.
        {"plug-in, a little tall", UIUserInterfaceIdiom::Pad, true, {1331.2, 491.4}, 1.3, {0, 6.6, 1331.2, 434.2}},
        // Far narrower or taller: it covers the area and the rest of the width scrolls.
        {"plug-in, narrow", UIUserInterfaceIdiom::Pad, true, {800, 378}, 1.0, {0, 0, 1024, 334}},
        {"plug-in, narrow and tall", UIUserInterfaceIdiom::Pad, true, {600, 712}, 2.0, {0, 0, 2048, 668}},
        {"pad application", UIUserInterfaceIdiom::Pad, false, {800, 600}, 0.78125, {0, 147.5, 800, 260.9375}},
        {"phone application", UIUserInterfaceIdiom::Phone, false, {667, 211}, 0.5, {77.5, 0, 512, 167}},
    };
    for (const auto& example : cases) {
        const ScopedIdiom idiom(example.idiom);
        const auto frame = showFrame(example.frame, example.isPlugin);
        EXPECT_NEAR(editor->transform().a, example.scale, 1e-3) << example.layout;
        EXPECT_EQ(editor->bounds().size, Drevik_SynthFrmwrk_EdtrVw::kOriginalSize) << example.layout;
        const CGRect placed = editor->frame();
        EXPECT_NEAR(placed.origin.x, example.editor.origin.x, 0.05) << example.layout;
        EXPECT_NEAR(placed.origin.y, example.editor.origin.y, 0.05) << example.layout;
        EXPECT_NEAR(placed.size.width, example.editor.size.width, 0.05) << example.layout;
        EXPECT_NEAR(placed.size.height, example.editor.size.height, 0.05) << example.layout;
        EXPECT_NEAR(frame->edtrCntnrScrlVw()->contentSize().width, placed.size.width, 1e-9) << example.layout;
        EXPECT_NEAR(frame->edtrCntnrScrlVw()->contentSize().height, placed.size.height, 1e-9) << example.layout;
        container->removeFromSuperview();
    }
}

TEST_F(EditorFramesTest, TheHeaderKeepsClearOfTheSafeAreaOnAPhoneAndSixteenPointsFromTheEdgesOnAPad) {
    harness.window().setSafeAreaInsets({0, 44, 21, 34});
    const struct {
        UIUserInterfaceIdiom idiom;
        double left, right;
    } cases[] = {
        {UIUserInterfaceIdiom::Pad, 16, 16},
        {UIUserInterfaceIdiom::Phone, 44, 34},
    };
    for (const auto& example : cases) {
        const ScopedIdiom idiom(example.idiom);
        const auto frame = showFrame({1024, 375}, false);
        EXPECT_TRUE(frame->initialLayouted());
        const UIView& header = *frame->headerView();
        EXPECT_EQ(frame->btnSoundPresetPrev()->frame().origin.x, example.left);
        EXPECT_EQ(header.bounds().size.width - CGRectGetMaxX(frame->btnConfig()->frame()), example.right);
        container->removeFromSuperview();
    }
    // Without a right inset the right margin is 8 at least.
    harness.window().setSafeAreaInsets({0, 44, 21, 0});
    const ScopedIdiom phone(UIUserInterfaceIdiom::Phone);
    const auto frame = showFrame({1024, 375}, false);
    EXPECT_EQ(frame->headerView()->bounds().size.width - CGRectGetMaxX(frame->btnConfig()->frame()), 8.0);
    // The margins are set once: an inset that changes later moves nothing.
    harness.window().setSafeAreaInsets({0, 0, 0, 0});
    resize({800, 375});
    EXPECT_EQ(frame->btnSoundPresetPrev()->frame().origin.x, 44.0);
}

TEST_F(EditorFramesTest, TheTitleShowsOnlyWhereTheHeaderHasRoomForIt) {
    const auto frame = showFrame({1024, 378}, true);
    UIImageView& title = *frame->headerImgVw();
    EXPECT_FALSE(title.isHidden());
    EXPECT_EQ(title.frame(), CGRectMake(432, 6, 160, 32));
    ASSERT_TRUE(title.image());
    // Narrower than 460 points: hidden. Wider: shown again where it leaves the other parts room.
    resize({459, 378});
    EXPECT_TRUE(title.isHidden());
    resize({1000, 378});
    EXPECT_FALSE(title.isHidden());
    // Between, the preset's and the command buttons need the room.
    resize({700, 378});
    EXPECT_TRUE(title.isHidden());
    // The name narrows to leave next 16 points before the command buttons, and widens again.
    resize({500, 378});
    EXPECT_EQ(frame->btnSoundPresetName()->frame(), CGRectMake(54, 6, 200, 32));
    EXPECT_EQ(frame->btnSoundPresetNext()->frame(), CGRectMake(260, 6, 32, 32));
    EXPECT_EQ(frame->btnArpeggiator()->frame().origin.x, 356.0);
    resize({1024, 378});
    EXPECT_EQ(frame->btnSoundPresetName()->frame(), CGRectMake(54, 6, 280, 32));
    EXPECT_EQ(frame->btnSoundPresetNext()->frame(), CGRectMake(340, 6, 32, 32));
}

TEST_F(EditorFramesTest, TheCommonStripsContainerIsTallOrWideAndScalesTheStripToItsHeight) {
    auto strip = Drevik_SynthFrmwrk_CmnPrmVw::createInstanceFor(1, true);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->originalSize(), CGSizeMake(120, 165));
    ASSERT_TRUE(strip->selectorOctave());
    EXPECT_EQ(strip->selectorOctave()->tag(), 2211);
    EXPECT_EQ(strip->lblctrlPBN()->tag(), 2220);
    EXPECT_EQ(strip->lblctrlPBP()->tag(), 2221);
    EXPECT_EQ(strip->lblctrlPBP()->color(), UIColor::whiteColor());
    EXPECT_TRUE(strip->backgroundImageVw()->image());

    auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 400, 500));
    auto container = std::make_shared<Drevik_SynthFrmwrk_CmnPrmCntnrVw>(CGRectMake(10, 10, 200, 100));
    container->addSubview(strip);
    holder->addSubview(container);
    harness.show(holder);
    harness.window().layoutWindowIfNeeded();
    EXPECT_FALSE(container->altLayout());
    EXPECT_EQ(container->frame().size, CGSizeMake(200, 275));
    EXPECT_DOUBLE_EQ(strip->transform().a, 275.0 / 165.0);
    EXPECT_EQ(strip->frame().size, CGSizeMake(200, 275));

    container->toggleLayout();
    harness.window().layoutWindowIfNeeded();
    EXPECT_TRUE(container->altLayout());
    EXPECT_DOUBLE_EQ(container->frame().size.height, 200 * Drevik_SynthFrmwrk_CmnPrmCntnrVw::kWideAspect);
    EXPECT_DOUBLE_EQ(strip->transform().a, 200 * Drevik_SynthFrmwrk_CmnPrmCntnrVw::kWideAspect / 165.0);
    // Centred across the width, from the top.
    EXPECT_DOUBLE_EQ(strip->frame().origin.x, (200 - strip->frame().size.width) / 2);
    EXPECT_EQ(strip->frame().origin.y, 0.0);

    container->toggleLayout();
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(container->frame().size, CGSizeMake(200, 275));
    // At most ten times its design size.
    container->setFrame(CGRectMake(0, 0, 2000, 2750));
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(strip->transform().a, 10.0);
}

}  // namespace
}  // namespace Drevik
