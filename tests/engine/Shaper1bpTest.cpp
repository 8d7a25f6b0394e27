/*
 * Checks a curve made of two straight lines, from (0, yL) over the breakpoint (xC, yC) to (1, yR),
 * the constructor taking the values in the order yL, xC, yC, yR. The tests cover the clamping of
 * these values, evaluation at and beyond the ends, and the lowest and highest value over an
 * interval.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Shaper1bp.hpp"

namespace Drevik::Math {
namespace {

TEST(Shaper1bp, DefaultIsTheIdentity) {
    const Shaper1bp identity;
    for (float x : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_FLOAT_EQ(identity.formula(x), x);
    }
}

TEST(Shaper1bp, ValuesAreClampedWithNaNBecomingOne) {
    // Comparisons with NaN are false, so a clamp's result for it depends on how the comparisons
    // are written. The tests pin it to 1, for the constructor and the setters alike.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Shaper1bp curve(-0.5f, nan, 2.0f, 0.25f);
    EXPECT_FLOAT_EQ(curve.yL(), 0.0f);
    EXPECT_FLOAT_EQ(curve.xC(), 1.0f);
    EXPECT_FLOAT_EQ(curve.yC(), 1.0f);
    EXPECT_FLOAT_EQ(curve.yR(), 0.25f);

    Shaper1bp edited;
    edited.setYL(nan);
    edited.setYC(-3.0f);
    edited.setYR(7.0f);
    EXPECT_FLOAT_EQ(edited.yL(), 1.0f);
    EXPECT_FLOAT_EQ(edited.yC(), 0.0f);
    EXPECT_FLOAT_EQ(edited.yR(), 1.0f);

    Shaper1bp copy;
    copy.set(curve);
    EXPECT_FLOAT_EQ(copy.xC(), 1.0f);
    EXPECT_FLOAT_EQ(copy.yR(), 0.25f);
}

TEST(Shaper1bp, TwoStraightSegmentsMeetAtTheBreakpoint) {
    struct Case {
        Shaper1bp curve;
        float x;
        float y;
    };
    // In the curve 0.2, 0.25, 0.6, 0.0, x = 0.125 is halfway to the breakpoint and gives 0.4, and
    // x = 0.625 is halfway from there to 1 and gives 0.3. Inputs outside 0 to 1 are not clamped:
    // with the breakpoint at 1, x = 1.5 gives 0.1 + 0.4 * 1.5 = 0.7.
    const Case cases[] = {
        {Shaper1bp(0.0f, 0.5f, 1.0f, 1.0f), 0.25f, 0.5f},
        {Shaper1bp(0.0f, 0.5f, 1.0f, 1.0f), 0.75f, 1.0f},
        {Shaper1bp(0.2f, 0.25f, 0.6f, 0.0f), 0.125f, 0.4f},
        {Shaper1bp(0.2f, 0.25f, 0.6f, 0.0f), 0.25f, 0.6f},
        {Shaper1bp(0.2f, 0.25f, 0.6f, 0.0f), 0.625f, 0.3f},
        {Shaper1bp(0.2f, 0.25f, 0.6f, 0.0f), 1.0f, 0.0f},
        // The breakpoint at an end: no segment of zero width is divided by.
        {Shaper1bp(0.1f, 0.0f, 0.3f, 0.9f), 0.0f, 0.3f},
        {Shaper1bp(0.1f, 0.0f, 0.3f, 0.9f), 0.5f, 0.6f},
        {Shaper1bp(0.1f, 0.0f, 0.3f, 0.9f), -0.5f, 0.1f - 0.3f},
        {Shaper1bp(0.1f, 1.0f, 0.5f, 0.9f), 0.5f, 0.3f},
        {Shaper1bp(0.1f, 1.0f, 0.5f, 0.9f), 1.0f, 0.5f},
        {Shaper1bp(0.1f, 1.0f, 0.5f, 0.9f), 1.5f, 0.1f + 0.4f * 1.5f},
        {Shaper1bp(0.0f, 1e-45f, 1.0f, 1.0f), 0.0f, 0.0f},  // a denormal breakpoint
    };
    for (const Case& c : cases) {
        const float y = c.curve.formula(c.x);
        // Dividing by the denormal breakpoint would overflow to infinity, and infinity times x = 0
        // is NaN.
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, c.y, 1e-6f) << c.curve.yL() << " " << c.curve.xC() << " " << c.curve.yC() << " " << c.curve.yR()
                                   << " at " << c.x;
    }
}

TEST(Shaper1bp, RangeOfTheCurveOverAnInterval) {
    struct Case {
        Shaper1bp curve;
        float a, b;
        float low, high;
    };
    const Shaper1bp peak(0.0f, 0.5f, 1.0f, 0.0f);
    const Shaper1bp valley(1.0f, 0.5f, 0.0f, 0.5f);
    // The ends alone are not enough: the peak gives 0.5 at 0.25 and 0.2 at 0.9, but the interval
    // holds the breakpoint, so the high is 1. The interval may also be given backwards, as 0.7 to
    // 0.2.
    const Case cases[] = {
        {Shaper1bp(), 0.3f, 0.3f, 0.3f, 0.3f},
        {Shaper1bp(), 0.7f, 0.2f, 0.2f, 0.7f},
        {Shaper1bp(0.8f, 0.5f, 0.8f, 0.8f), 0.1f, 0.9f, 0.8f, 0.8f},
        {Shaper1bp(1.0f, 0.5f, 0.5f, 0.0f), 0.25f, 0.75f, 0.25f, 0.75f},
        {peak, 0.1f, 0.3f, 0.2f, 0.6f},   // left of the peak, rising
        {peak, 0.9f, 0.7f, 0.2f, 0.6f},   // right of it, falling
        {peak, 0.25f, 0.9f, 0.2f, 1.0f},  // over it
        {valley, 0.25f, 0.75f, 0.0f, 0.5f},
        {valley, 0.6f, 0.9f, 0.1f, 0.4f},
    };
    for (const Case& c : cases) {
        const auto [low, high] = c.curve.minmaxInRange(c.a, c.b);
        EXPECT_NEAR(low, c.low, 1e-6f) << c.a << ".." << c.b;
        EXPECT_NEAR(high, c.high, 1e-6f) << c.a << ".." << c.b;
    }
    EXPECT_FLOAT_EQ(peak.min(), 0.0f);
    EXPECT_FLOAT_EQ(peak.max(), 1.0f);
}

}  // namespace
}  // namespace Drevik::Math
