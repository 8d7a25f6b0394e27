// Every screen of the catalogue draws the same pixels each time it is drawn, at scale 1 and 2 (with no
// time between: the arpeggiator's page follows the running clock).
#include <gtest/gtest.h>

#include <memory>

#include "tests/screens/validation/CatalogueScreenTest.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Host::CatalogueScreen;

class ScreenPictures : public Drevik::Test::CatalogueScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenPictures, DrawnTwiceAtScaleOneAndTwoItGivesTheSamePixels) {
    const CatalogueScreen& screen = Drevik::Test::catalogueScreen(GetParam());
    open(screen);
    for (const UIKit::CGFloat scale : {1.0, 2.0}) {
        const std::shared_ptr<UIKit::UIImage> first = harness.picture(scale);
        const std::shared_ptr<UIKit::UIImage> second = harness.picture(scale);
        EXPECT_EQ(first->size(), WINDOW_SIZE) << screen.name << " at scale " << scale;
        EXPECT_EQ(Drevik::Test::largestDifference(*first, *second), 0.0) << screen.name << " at scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPictures, ::testing::ValuesIn(Drevik::Test::catalogueScreenNames()),
                         Drevik::Test::testNameOfScreen);

}  // namespace
}  // namespace Drevik
