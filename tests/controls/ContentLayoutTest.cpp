/*
 * Checks the function that scales a content view into a container and places it there. Each case
 * builds two fresh views, calls the function once and compares the returned size, the content's
 * frame and its transform. The first test covers the choice of scale, its cap and the snapping by
 * tolerance; the second covers input from which no usable scale can be had, where the content must
 * stay untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/ContentLayout.hpp"

namespace Drevik {
namespace {

using namespace UIKit;

// The design is 300 by 250, so a 600 by 400 container gives a width scale of 2 and a height scale
// of 1.6. Filling takes the larger, 600 by 500, which overflows by 100: a tolerance of 120 snaps
// it to 1.6, one of exactly 100 does not. In the 400 by 600 container the height scale 2.4 gives a
// width of 720; the overflow of 320 is below 400, so the scale becomes 400 / 300. Spare room is
// halved for the origin, (600 - 480) / 2 = 60, and an overflowing side starts at 0 instead of a
// negative origin.
TEST(ContentLayout, ScalesAndCentresTheContentByTheFitRule) {
    const struct {
        const char* name;
        CGSize container;
        int fit;
        float maximum, tolerance;
        CGRect frame;
    } cases[] = {
        {"fit the width", {600, 400}, ContentFitWidth, 10, 0, CGRectMake(0, 0, 600, 500)},
        {"fit the height", {600, 400}, ContentFitHeight, 10, 0, CGRectMake(60, 0, 480, 400)},
        {"fill", {600, 400}, ContentFitFill, 10, 0, CGRectMake(0, 0, 600, 500)},
        {"fill, overflow below the tolerance snaps", {600, 400}, ContentFitFill, 10, 120, CGRectMake(60, 0, 480, 400)},
        {"fill, overflow equal to the tolerance stays",
         {600, 400},
         ContentFitFill,
         10,
         100,
         CGRectMake(0, 0, 600, 500)},
        {"fit the width, capped", {600, 400}, ContentFitWidth, 1.5f, 0, CGRectMake(75, 12.5, 450, 375)},
        {"other rule keeps the design size, centred", {600, 400}, 7, 10, 0, CGRectMake(150, 75, 300, 250)},
        {"other rule in a smaller container is pinned top left", {200, 100}, 7, 10, 0, CGRectMake(0, 0, 300, 250)},
        {"a wider overflow snaps the width",
         {400, 600},
         ContentFitHeight,
         10,
         400,
         CGRectMake(0, 133.3333, 400, 333.3333)},
        {"no cap without a number", {600, 400}, ContentFitWidth, std::nanf(""), 0, CGRectMake(0, 0, 600, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIView container(CGRectMake(0, 0, c.container.width, c.container.height));
        UIView content(CGRectMake(0, 0, 300, 250));
        // The returned size is the scaled one, the same as the frame's size afterwards.
        const CGSize size = layoutContentVw_In_ContainerVw(container, content, c.fit, 300, 250, c.maximum, c.tolerance);
        EXPECT_NEAR(size.width, c.frame.size.width, 1e-3);
        EXPECT_NEAR(size.height, c.frame.size.height, 1e-3);
        const CGRect frame = content.frame();
        EXPECT_NEAR(frame.origin.x, c.frame.origin.x, 1e-3);
        EXPECT_NEAR(frame.origin.y, c.frame.origin.y, 1e-3);
        EXPECT_NEAR(frame.size.width, c.frame.size.width, 1e-3);
        EXPECT_NEAR(frame.size.height, c.frame.size.height, 1e-3);
        // Scaled, not resized: the content keeps its design bounds.
        EXPECT_NEAR(content.bounds().size.width, 300, 1e-3);
        EXPECT_NEAR(content.bounds().size.height, 250, 1e-3);
        // One factor serves both axes, so both are checked against the width's ratio; 480 / 300
        // gives 1.6 for each.
        EXPECT_NEAR(content.transform().a, c.frame.size.width / 300, 1e-6);
        EXPECT_NEAR(content.transform().d, c.frame.size.width / 300, 1e-6);
    }
}

// A NaN or infinite design side, a zero or negative one, an empty container and a cap of zero all
// end the same way. A cap that is NaN is different: the test above shows that it counts as no cap.
TEST(ContentLayout, SizesThatGiveNoScaleLeaveTheContentAsItIs) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        CGSize container, design;
        float maximum;
    } cases[] = {
        {"zero design width", {600, 400}, {0, 250}, 10},  {"zero design height", {600, 400}, {300, 0}, 10},
        {"no design width", {600, 400}, {nan, 250}, 10},  {"endless design", {600, 400}, {inf, 250}, 10},
        {"empty container", {0, 0}, {300, 250}, 10},      {"cap of zero", {600, 400}, {300, 250}, 0},
        {"negative design", {600, 400}, {-300, 250}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIView container(CGRectMake(0, 0, c.container.width, c.container.height));
        // Place and size differ from the design and from any fitted result, so even a partial
        // change would show.
        UIView content(CGRectMake(10, 20, 30, 40));
        const CGSize size = layoutContentVw_In_ContainerVw(container, content, ContentFitWidth, c.design.width,
                                                           c.design.height, c.maximum, 0);
        // When nothing is done, the content's current size is returned, not zero and not the
        // design size.
        EXPECT_EQ(size, (CGSize{30, 40}));
        EXPECT_EQ(content.frame(), CGRectMake(10, 20, 30, 40));
        EXPECT_TRUE(CGAffineTransformIsIdentity(content.transform()));
    }
}

}  // namespace
}  // namespace Drevik
