// Every screen, sub-screen and browser alert of the catalogue opens from the control a person
// touches on the main screen, draws, and closes back to the main screen; opened and closed many
// times over, it leaves nothing registered with the core and nothing alive.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "tests/screens/validation/CatalogueScreenTest.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Drevik::Test::CatalogueScreenTest;
using Host::CatalogueScreen;

// Opening and closing each screen this often must leave the core as it found it.
constexpr int ROUNDS = 100;

class ScreensOpenAndClose : public CatalogueScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreensOpenAndClose, ItOpensFromTheMainScreenDrawsAndClosesBackToIt) {
    const CatalogueScreen& screen = Drevik::Test::catalogueScreen(GetParam());
    const auto before = registeredObservers();
    const std::shared_ptr<UIKit::UIImage> mainScreen = harness.picture();
    ASSERT_FALSE(UIKit::CGRectIsNull(Drevik::Test::boundingBoxOfInk(*mainScreen))) << "the main screen draws nothing";

    open(screen);
    EXPECT_TRUE(Host::screenShows(screen, window())) << screen.name << " does not show " << screen.shows;
    if (!screen.opens.empty()) {
        EXPECT_GT(Drevik::Test::largestDifference(*mainScreen, *harness.picture()), 0.0)
            << screen.name << " draws nothing over the main screen";
    }

    close(screen);
    if (!screen.shows.empty()) EXPECT_FALSE(Host::screenShows(screen, window())) << screen.name << " stays open";
    EXPECT_EQ(presentedOnTop(), nullptr) << screen.name << " leaves a controller presented";
    EXPECT_TRUE(registeredObservers() == before) << screen.name << " leaves an observer registered with the core";
    EXPECT_LE(Drevik::Test::largestDifference(*mainScreen, *harness.picture()), 0.0)
        << screen.name << " leaves the main screen looking otherwise";
}

TEST_P(ScreensOpenAndClose, AHundredRoundsLeaveNothingRegisteredAndFreeEveryController) {
    const CatalogueScreen& screen = Drevik::Test::catalogueScreen(GetParam());
    rendering = false;
    const auto before = registeredObservers();
    for (int round = 0; round < ROUNDS; ++round) {
        open(screen);
        const std::weak_ptr<UIKit::UIViewController> shown = presentedOnTop();
        close(screen);
        // What the main queue still holds for the screen runs before it is looked for.
        pass(0.0);
        ASSERT_TRUE(shown.expired()) << screen.name << " is still alive after round " << round;
        ASSERT_TRUE(registeredObservers() == before)
            << screen.name << " leaves an observer registered with the core in round " << round;
    }
    std::cout << screen.name << ": opened and closed " << ROUNDS << " times\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensOpenAndClose, ::testing::ValuesIn(Drevik::Test::catalogueScreenNames()),
                         Drevik::Test::testNameOfScreen);

}  // namespace
}  // namespace Drevik
