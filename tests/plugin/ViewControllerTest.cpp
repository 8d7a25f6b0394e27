/*
 * Checks how the plugin's view controller brings up its core, audio unit and main screen, and in
 * which order. Instantiating the controller makes the core and its engine; requesting an audio
 * unit then creates the audio IO, and the main screen appears only once both the unit and the view
 * exist. Work posted to the main queue runs when a test drains it, which lets tests look at the
 * state before and after. The last tests cover the view sizes accepted and preferred on a desktop
 * and on a device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSProcessInfo.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/plugin/TestCore.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using AudioUnit::AUAudioUnitViewConfiguration;
using Drevik::Test::drainMainQueue;
using Drevik::Test::SettingsKeyRecorder;
using Drevik::Test::SINE_UNIT_DESCRIPTION;
using Drevik::Test::SineTestEngine;
using Drevik::Test::TemporaryHome;
using Drevik::Test::TestCoreSetup;
using Drevik::Test::TestViewController;
using Foundation::NSProcessInfo;
using Foundation::UIDevice;
using Foundation::UIUserInterfaceIdiom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ViewControllerTest : public ::testing::Test {
protected:
    ~ViewControllerTest() override {
        // The controller goes first, and the drain then runs whatever it left on the main queue,
        // so nothing leaks into the next test. This body runs before the members are destroyed, so
        // the temporary home still exists meanwhile. The process and device objects are shared by
        // all tests, hence the reset to one known state.
        controller.reset();
        drainMainQueue();
        NSProcessInfo::processInfo().setiOSAppOnMac(true);
        NSProcessInfo::processInfo().setOperatingSystemVersion({17, 0, 0});
        UIDevice::currentDevice().setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
    }

    void makeController(std::shared_ptr<UIKit::UIViewController> mainScreen = nullptr,
                        std::optional<std::string> startUpSound = std::nullopt) {
        // The setup is static and read while the controller is being instantiated, so it must be
        // assigned first.
        TestViewController::nextSetup = TestCoreSetup{home.path() / "presets", std::move(startUpSound), mainScreen};
        controller = Drevik_Plugin_AUViewController::instantiate<TestViewController>();
        ASSERT_TRUE(controller);
    }
    std::shared_ptr<AudioUnit::AUAudioUnit> requestAudioUnit() {
        Foundation::NSError error;
        return controller->createAudioUnitWithComponentDescription(SINE_UNIT_DESCRIPTION, &error);
    }

    TemporaryHome home;
    std::shared_ptr<TestViewController> controller;
};

TEST_F(ViewControllerTest, TheCoreIsMadeWithTheControllerAndTheAudioIOOnlyOnRequest) {
    makeController();
    ASSERT_TRUE(controller->core());
    // The core already owns an engine here, while the controller's own audioEngine() stays null
    // until a unit is requested.
    EXPECT_NE(controller->core()->audioEngine(), nullptr);
    EXPECT_EQ(controller->audioIO(), nullptr);
    EXPECT_EQ(controller->audioEngine(), nullptr);
    EXPECT_EQ(controller->audioUnit(), nullptr);
    EXPECT_EQ(controller->parameterObserverToken(), ParameterObserver::TOKEN_MAIN_SCREEN);
}

TEST_F(ViewControllerTest, AControllerWithoutACoreIsNotMade) {
    // It doesn't override createCore(), and instantiate answers null instead of a controller
    // without a core.
    class CorelessController : public Drevik_Plugin_AUViewController {};
    EXPECT_EQ(Drevik_Plugin_AUViewController::instantiate<CorelessController>(), nullptr);
}

TEST_F(ViewControllerTest, TheFactoryReplaysTheSettingsAndLoadsTheSoundBeforeItAnswers) {
    const auto screen = std::make_shared<UIKit::UIViewController>();
    SineTestEngine writer;
    // 0.25 differs from the level's default of 0.5, so the check further down can only pass if the
    // file was really loaded.
    writer.level.setNormalizedValue(0.25f, ParameterObserver::TOKEN_SCREEN_COMMAND, AutomationEventType::NO_GESTURE);
    // The file's stem, "Start", is the preset name the hook expects to see.
    const fs::path sound =
        home.write("Start.cendrova_snd", writer.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE));
    makeController(screen, sound.string());
    // With the view loaded up front, only the main queue still stands between the finished unit
    // and the presented screen.
    controller->loadViewIfNeeded();
    SettingsKeyRecorder settingsScreen;
    // Registered before the request so that it hears the whole replay of the settings.
    controller->core()->addSettingsObserver(&settingsScreen);

    std::vector<std::string> seenByHook;
    // The hook runs inside the request, so its findings are collected as strings and compared
    // after the call returns.
    controller->onFinishCreateAudioIO = [&] {
        // The core has replayed every setting and loaded the sound; nothing is presented yet.
        seenByHook.push_back(std::to_string(settingsScreen.keys.size()) + " keys");
        seenByHook.push_back(controller->testCore().soundLibrary().presetName());
        seenByHook.push_back(controller->presentedViewController() ? "presented" : "not presented");
    };
    const auto unit = requestAudioUnit();
    ASSERT_TRUE(unit);
    EXPECT_THAT(seenByHook, ElementsAre("16 keys", "Start", "not presented"));
    EXPECT_EQ(unit, std::static_pointer_cast<AudioUnit::AUAudioUnit>(controller->audioUnit()));
    EXPECT_EQ(controller->audioEngine(), controller->core()->audioEngine());
    EXPECT_EQ(controller->core()->audioEngine()->audioIO(), controller->audioIO());
    EXPECT_NE(controller->core()->audioEngine()->masterParameters(), nullptr);
    EXPECT_TRUE(controller->core()->isPlugin());
    EXPECT_FLOAT_EQ(controller->testCore().engine().level.normalizedValue(), 0.25f);
    EXPECT_EQ(controller->presentedViewController(), nullptr);

    // The main screen comes on the main queue, full screen.
    drainMainQueue();
    EXPECT_EQ(controller->presentedViewController(), screen);
    EXPECT_EQ(screen->modalPresentationStyle(), UIKit::UIModalPresentationStyle::FullScreen);
    EXPECT_EQ(controller->testCore().mainScreensMade, 1);
    // The recorder is a local and dies at the end of this body, whereas the core lives on until
    // the fixture is torn down.
    controller->core()->removeSettingsObserver(&settingsScreen);
}

TEST_F(ViewControllerTest, AUnitMadeBeforeTheViewLoadsIsPresentedWhenTheViewLoads) {
    const auto screen = std::make_shared<UIKit::UIViewController>();
    makeController(screen);
    const auto unit = requestAudioUnit();
    // Draining first shows that the missing view holds the screen back, not a block still waiting
    // in the queue. The screen isn't even created until then.
    drainMainQueue();
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    EXPECT_EQ(controller->testCore().mainScreensMade, 0);
    // No drain follows: with the unit already there, loading the view presents the screen within
    // the call.
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->presentedViewController(), screen);
}

TEST_F(ViewControllerTest, AViewLoadedFirstPresentsNothingUntilTheUnitExists) {
    const auto screen = std::make_shared<UIKit::UIViewController>();
    makeController(screen);
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    const auto unit = requestAudioUnit();
    drainMainQueue();
    EXPECT_EQ(controller->presentedViewController(), screen);
}

TEST_F(ViewControllerTest, WithoutAMainScreenTheControllerListensToTheParameters) {
    makeController();
    controller->loadViewIfNeeded();
    const auto unit = requestAudioUnit();
    drainMainQueue();
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    EXPECT_EQ(controller->updates, 1);
    // The change carries the host's token, not the controller's own main screen token, so it
    // counts as coming from elsewhere.
    controller->testCore().engine().level.setNormalizedValue(0.75f, ParameterObserver::TOKEN_HOST,
                                                             AutomationEventType::NO_GESTURE);
    // One timer interval is enough for the change to reach the controller. The matcher also
    // requires that no other parameter is reported.
    Foundation::NSRunLoop::mainRunLoop().advance(controller->core()->timerInterval());
    EXPECT_THAT(controller->changedParameters, ElementsAre(SineTestEngine::LEVEL_ID));
}

TEST_F(ViewControllerTest, ASecondRequestReplacesTheAudioIOAndTheUnit) {
    makeController();
    const auto first = requestAudioUnit();
    // Kept only to compare addresses; the second request replaces the controller's audio IO, so
    // this pointer is not dereferenced afterwards.
    AudioIO_for_iOS_Plugin* firstAudioIO = controller->audioIO();
    const auto second = requestAudioUnit();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(controller->core()->audioEngine()->audioIO(), controller->audioIO());
    EXPECT_NE(controller->audioIO(), firstAudioIO);
    EXPECT_EQ(std::static_pointer_cast<AudioUnit::AUAudioUnit>(controller->audioUnit()), second);

    // The host may keep rendering the first unit beside the second.
    AudioUnit::HostRenderer oldHost(first);
    AudioUnit::HostRenderer newHost(second);
    ASSERT_TRUE(oldHost.prepare(44100.0, 256));
    ASSERT_TRUE(newHost.prepare(44100.0, 256));
    EXPECT_EQ(oldHost.render(256), AudioUnit::noErr);
    EXPECT_EQ(newHost.render(256), AudioUnit::noErr);
}

TEST_F(ViewControllerTest, TheUnitAsksTheControllerForViewConfigurations) {
    makeController();
    const auto unit = requestAudioUnit();
    NSProcessInfo::processInfo().setiOSAppOnMac(true);
    const std::vector<AUAudioUnitViewConfiguration> offered{{1024, 573, false}, {1920, 640, false}, {800, 600, false}};
    // The answer holds indices into the offered list, not sizes. The first two are about 1.79 and
    // 3 times as wide as high; 800 by 600, at 1.33, is left out.
    EXPECT_THAT(unit->supportedViewConfigurations(offered), ElementsAre(0u, 1u));
    // The local pointer keeps the unit alive after its controller is gone.
    controller.reset();
    // Without its controller the unit answers as the platform does.
    EXPECT_EQ(unit->supportedViewConfigurations(offered).size(), 3u);
}

TEST_F(ViewControllerTest, OnADesktopOnlyWideLayoutsAreTakenAndTheViewIsLarger) {
    makeController();
    // The last two entries have a zero height, one of them with a zero width as well, and are
    // refused on both kinds of device.
    const std::vector<AUAudioUnitViewConfiguration> offered{
        {1024, 573, false}, {1920, 640, false}, {800, 600, false}, {1024, 0, false}, {0, 0, true}};
    struct Case {
        bool appOnDesktop;
        std::vector<Foundation::NSUInteger> accepted;
        UIKit::CGSize preferred;
    };
    // The factor is a float widened to double, about 1.29999995, which gives roughly 1331.2 by
    // 744.9. A plain double 1.3 would miss the tolerance of EXPECT_DOUBLE_EQ.
    const Case cases[] = {{true, {0, 1}, {1024.0 * double(1.3f), 573.0 * double(1.3f)}},
                          {false, {0, 1, 2}, {1024.0, 573.0}}};
    for (const Case& device : cases) {
        // The flag changes after the controller was made, so both answers must be worked out when
        // asked, not stored at creation.
        NSProcessInfo::processInfo().setiOSAppOnMac(device.appOnDesktop);
        const Foundation::NSIndexSet accepted = controller->supportedViewConfigurations(offered);
        EXPECT_EQ(std::vector<Foundation::NSUInteger>(accepted.begin(), accepted.end()), device.accepted);
        EXPECT_DOUBLE_EQ(controller->preferredContentSize().width, device.preferred.width);
        EXPECT_DOUBLE_EQ(controller->preferredContentSize().height, device.preferred.height);
    }
    EXPECT_NEAR(double(1.3f), 1.2999999523, 1e-10);
}

TEST_F(ViewControllerTest, BeforeSystemFourteenEveryPadCountsAsADesktop) {
    NSProcessInfo::processInfo().setOperatingSystemVersion({13, 4, 0});
    // With this flag off, only the Pad idiom can make the next check true, and switching to Phone
    // turns it false.
    NSProcessInfo::processInfo().setiOSAppOnMac(false);
    UIDevice::currentDevice().setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
    EXPECT_TRUE(isDevice_Mac());
    UIDevice::currentDevice().setUserInterfaceIdiom(UIUserInterfaceIdiom::Phone);
    EXPECT_FALSE(isDevice_Mac());
    // The idiom is still Phone, so from version 14 on the true answer comes from the flag.
    NSProcessInfo::processInfo().setOperatingSystemVersion({14, 0, 0});
    NSProcessInfo::processInfo().setiOSAppOnMac(true);
    EXPECT_TRUE(isDevice_Mac());
}

}  // namespace
}  // namespace Drevik
