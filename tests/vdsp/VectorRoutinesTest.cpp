/*
 * Checks float-buffer routines against small hand-computed arrays, and table lookup also against a
 * scalar reference. The calls take raw pointers and a length, so each test sizes its vectors to
 * hold what the call reads and writes. Results are mostly compared for exact equality, so a change
 * in rounding can fail a test even when the error is tiny. Several tests feed one call's output or
 * updated state into the next, which makes their statement order significant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/vdsp/VectorRoutines.hpp"

namespace {

using namespace Drevik;

TEST(VectorRoutines, RampStopsAStepShortAndLineIncludesBothEnds) {
    std::vector<float> out(4);
    // The step is 0.5 / 4 = 0.125, so the last sample is 0.875 and the target 1.0 is left for a
    // following block to start on.
    VDSP::ramp(0.5f, (1.0f - 0.5f) / 4.0f, out.data(), 4);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.625f, 0.75f, 0.875f}));

    VDSP::line(0.0f, 1.5f, out.data(), 4);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));

    // A line of one sample is its end value.
    float one = -7.0f;
    VDSP::line(0.25f, 0.75f, &one, 1);
    EXPECT_EQ(one, 0.75f);
}

TEST(VectorRoutines, RampMultiplyContinuesItsRampOnTheNextCall) {
    const std::vector<float> in(8, 2.0f);
    std::vector<float> out(8);
    float gain = 0.0f;
    // The call advances gain itself: it is 0.5 after four samples, and the second call picks up
    // from there.
    VDSP::rampMultiply(in.data(), gain, 0.125f, out.data(), 4);
    VDSP::rampMultiply(in.data() + 4, gain, 0.125f, out.data() + 4, 4);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[i], 2.0f * 0.125f * float(i)) << i;
    EXPECT_FLOAT_EQ(gain, 1.0f);
}

TEST(VectorRoutines, ElementwiseRoutinesWorkInPlace) {
    std::vector<float> a{1, -2, 3, -4};
    const std::vector<float> b{2, 2, 2, 2};
    // Each result feeds the next call. The first element goes 1 * 2 + 2 = 4, then 4 * 0.5 + 2 = 4,
    // then -4, then 16.
    VDSP::multiply(a.data(), b.data(), a.data(), 4);
    VDSP::add(a.data(), b.data(), a.data(), 4);
    EXPECT_EQ(a, (std::vector<float>{4, -2, 8, -6}));
    VDSP::scalarMultiplyAdd(a.data(), 0.5f, b.data(), a.data(), 4);
    EXPECT_EQ(a, (std::vector<float>{4, 1, 6, -1}));
    VDSP::scalarMultiply(a.data(), -1.0f, a.data(), 4);
    VDSP::square(a.data(), a.data(), 4);
    EXPECT_EQ(a, (std::vector<float>{16, 1, 36, 1}));
    VDSP::clip(a.data(), 2.0f, 20.0f, a.data(), 4);
    EXPECT_EQ(a, (std::vector<float>{16, 2, 20, 2}));
    VDSP::fill(3.0f, a.data(), 2);
    VDSP::clear(a.data() + 2, 2);
    EXPECT_EQ(a, (std::vector<float>{3, 3, 0, 0}));
    // Only three elements are copied, so the last keeps the 0 from clear.
    VDSP::copy(b.data(), a.data(), 3);
    EXPECT_EQ(a, (std::vector<float>{2, 2, 2, 0}));
}

TEST(VectorRoutines, TableLookupInterpolatesClampsAndNeverIndexesWithNaN) {
    const std::vector<float> table{0.0f, 10.0f, 20.0f, 30.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // scale 2, offset 2: input 0 reads entry 2.
    const std::vector<float> in{-1.0f, -0.25f, 0.0f, 0.25f, 0.5f, 5.0f, -5.0f, nan, inf, -inf};
    std::vector<float> out(in.size());
    VDSP::tableLookup(in.data(), 2.0f, 2.0f, table.data(), table.size(), out.data(), in.size());
    // Input -0.25 lands at 1.5, halfway between 10 and 20. Input 5 lands at 12 and clamps to the
    // last entry, while NaN falls back to the offset, entry 2.
    EXPECT_EQ(out, (std::vector<float>{0.0f, 15.0f, 20.0f, 25.0f, 30.0f, 30.0f, 0.0f, 20.0f, 30.0f, 0.0f}));

    // inf * 0 is NaN as well.
    VDSP::tableLookup(&in[8], 0.0f, 1.0f, table.data(), table.size(), out.data(), 1);
    EXPECT_EQ(out[0], 10.0f);
}

// The lookup one sample at a time, as its contract states it.
float referenceLookup(float x, float scale, float offset, const std::vector<float>& table) {
    float position = x * scale + offset;
    // This must precede the clamp, which passes NaN through, and converting NaN to an index is
    // undefined.
    if (std::isnan(position)) position = std::isnan(offset) ? 0.0f : offset;
    position = std::clamp(position, 0.0f, float(table.size() - 1));
    const std::size_t index = std::size_t(position);
    // On the last entry next equals index, so the difference is zero and nothing past the table is
    // read.
    const std::size_t next = std::min(index + 1, table.size() - 1);
    return table[index] + (position - float(index)) * (table[next] - table[index]);
}

TEST(VectorRoutines, TableLookupGivesTheOneSampleFormulaExactlyInAndOutOfPlace) {
    std::vector<float> table(200);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = std::sin(0.37f * float(i)) + 0.01f * float(i);
    // Inputs across the table and beyond both ends, with the special values between them.
    std::vector<float> in(203);
    // With offset 100 the positions run from -30 to about 228.7, past both ends of the 200
    // entries.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = -1.3f + 2.6f * float(i) / float(in.size());
    in[17] = std::numeric_limits<float>::quiet_NaN();
    in[18] = std::numeric_limits<float>::infinity();
    in[19] = -std::numeric_limits<float>::infinity();
    // A NaN offset makes every position NaN, so all inputs read entry 0.
    for (float offset : {100.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<float> out(in.size()), inPlace = in;
        VDSP::tableLookup(in.data(), 100.0f, offset, table.data(), table.size(), out.data(), in.size());
        VDSP::tableLookup(inPlace.data(), 100.0f, offset, table.data(), table.size(), inPlace.data(), in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_EQ(out[i], referenceLookup(in[i], 100.0f, offset, table))
                << "input " << in[i] << ", offset " << offset;
            ASSERT_EQ(inPlace[i], out[i]) << i;
        }
    }
}

TEST(VectorRoutines, TwoPoleTwoZeroRunsTheRecursionFromItsHistory) {
    // y[t] = x[t] + 0.5 x[t-1] - 0.25 y[t-1], started from history x = {0, 1}, y = {0, 2}.
    const float coefficients[5] = {1.0f, 0.5f, 0.0f, 0.25f, 0.0f};
    // The first two elements of both buffers are history, so a count of 3 needs five elements in
    // each.
    const std::vector<float> in{0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    std::vector<float> out{0.0f, 2.0f, -99.0f, -99.0f, -99.0f};
    VDSP::twoPoleTwoZero(in.data(), coefficients, out.data(), 3);
    // By hand y2 = 1, y3 = 0.25 and y4 = -0.0625, each depending on the output before it.
    const float y2 = 1.0f + 0.5f - 0.25f * 2.0f;
    const float y3 = 0.5f - 0.25f * y2;
    const float y4 = -0.25f * y3;
    EXPECT_EQ(out, (std::vector<float>{0.0f, 2.0f, y2, y3, y4}));
}

}  // namespace
