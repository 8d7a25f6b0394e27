// The product core makes its main screen through the factory the screens set.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

// Has one entry for each screen made, so its size tells how often the factory ran.
std::vector<const Drevik_Core*> factoryRuns;

std::shared_ptr<UIKit::UIViewController> makeScreen(const std::shared_ptr<Drevik_Core>& core) {
    factoryRuns.push_back(core.get());
    return std::make_shared<UIKit::UIViewController>();
}

class CoreMainScreenFactoryTest : public ::testing::Test {
protected:
    CoreMainScreenFactoryTest() { factoryRuns.clear(); }
    ~CoreMainScreenFactoryTest() override {
        // The factory belongs to the class and outlasts a single core; the last test here depends
        // on it being unset again.
        Core::setMainViewControllerFactory(nullptr);
        ::Drevik::Test::drainMainQueue();
    }
    ::Drevik::Test::TemporaryHome home;
};

TEST_F(CoreMainScreenFactoryTest, TheFirstRequestMakesTheScreenWithTheCoreAndLaterOnesKeepIt) {
    Core::setMainViewControllerFactory(&makeScreen);
    const std::shared_ptr<Core> core = Drevik_Core::create<Core>();
    ASSERT_TRUE(core);
    // Creating the core must not make the screen; that waits for the first call of
    // mainViewController.
    EXPECT_TRUE(factoryRuns.empty());
    const std::shared_ptr<UIKit::UIViewController> screen = core->mainViewController();
    ASSERT_NE(screen, nullptr);
    // The second request returns the same object, and the count of one below confirms that the
    // factory was not run again.
    EXPECT_EQ(core->mainViewController(), screen);
    ASSERT_EQ(factoryRuns.size(), 1u);
    EXPECT_EQ(factoryRuns[0], core.get());
}

TEST_F(CoreMainScreenFactoryTest, TheViewControllerPresentsTheFactorysScreenFullScreen) {
    Core::setMainViewControllerFactory(&makeScreen);
    const auto controller = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    ASSERT_TRUE(controller);
    // Called for its effect alone: the view is loaded before the audio unit is requested.
    controller->view();
    Foundation::NSError error;
    ASSERT_TRUE(
        controller->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, &error));
    ::Drevik::Test::drainMainQueue();
    // Read only after the queue is drained, so a presentation still waiting there has taken place.
    const std::shared_ptr<UIKit::UIViewController> screen = controller->presentedViewController();
    ASSERT_NE(screen, nullptr);
    // The controller must present the screen the core keeps, not a second one from the factory.
    EXPECT_EQ(screen, controller->core()->mainViewController());
    EXPECT_EQ(screen->modalPresentationStyle(), UIKit::UIModalPresentationStyle::FullScreen);
}

TEST_F(CoreMainScreenFactoryTest, WithoutAFactoryACoreHasNoMainScreen) {
    const std::shared_ptr<Core> core = Drevik_Core::create<Core>();
    ASSERT_TRUE(core);
    // A missing factory gives a null screen, while the core itself is still created.
    EXPECT_EQ(core->mainViewController(), nullptr);
}

}  // namespace
}  // namespace Drevik
