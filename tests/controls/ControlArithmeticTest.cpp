/*
 * Checks the number helpers behind the controls: integers to and from the unit range, division by
 * a view's size, and the integer range of an engine parameter. The conversions are tried with
 * limits, values outside them, NaN and infinities, and then as round trips over the full integer
 * ranges. The last test builds real engine parameters and asks which of them have an integer
 * range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "controls/ControlArithmetic.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::ControlArithmetic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The signed form is (value + 64) / 127 and the unsigned one value / 127, both held to 0 to 1. So
// 0 gives 64 / 127 signed but 0 unsigned, and 127 is already past the signed top of 63 and gives
// 1. NaN counts as the bottom.
TEST(ControlArithmetic, IntegersNormaliseAsTheEnginesIntegerParametersDo) {
    struct Case {
        double value;
        float signedNormalized;
        float unsignedNormalized;
    };
    const Case cases[] = {
        {-64, 0.0f, 0.0f},  {0, 64 / 127.0f, 0.0f},  {63, 1.0f, 63 / 127.0f},
        {127, 1.0f, 1.0f},  {-100, 0.0f, 0.0f},      {500, 1.0f, 1.0f},
        {kNaN, 0.0f, 0.0f}, {kInfinity, 1.0f, 1.0f}, {-kInfinity, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Compares with a tolerance of a few float steps, since fractions such as 64 / 127 have no
        // exact float value.
        EXPECT_FLOAT_EQ(normalizedFromSignedInteger(c.value), c.signedNormalized);
        EXPECT_FLOAT_EQ(normalizedFromUnsignedInteger(c.value), c.unsignedNormalized);
    }
}

TEST(ControlArithmetic, NormalisedValuesRoundBackHalvesAwayFromZero) {
    struct Case {
        double normalized;
        int signedValue;
        int unsignedValue;
    };
    // For the signed form the 64 is taken off before rounding. At 0.5 that gives -0.5 and so -1;
    // rounding 63.5 to 64 first would have given 0.
    const Case cases[] = {
        {0.0, -64, 0},       {1.0, 63, 127}, {0.5, -1, 64},  // 63.5 - 64 = -0.5 and 63.5 round away
        {64 / 127.0, 0, 64}, {-3.0, -64, 0}, {7.0, 63, 127}, {kNaN, -64, 0}, {kInfinity, 63, 127}, {-kInfinity, -64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        EXPECT_EQ(signedIntegerFromNormalized(c.normalized), c.signedValue);
        EXPECT_EQ(unsignedIntegerFromNormalized(c.normalized), c.unsignedValue);
    }
    // Every integer survives the way there and back.
    for (int value = -64; value <= 63; ++value)
        EXPECT_EQ(signedIntegerFromNormalized(normalizedFromSignedInteger(value)), value);
    for (int value = 0; value <= 127; ++value) {
        EXPECT_EQ(unsignedIntegerFromNormalized(normalizedFromUnsignedInteger(value)), value);
    }
}

// An empty optional stands for "no quotient", so a caller has to handle a view without a usable
// size instead of carrying an infinity or NaN onward. The result is tested too: two finite numbers
// can still overflow.
TEST(ControlArithmetic, DivisionByASizeThatIsZeroOrNotFiniteGivesNothing) {
    EXPECT_EQ(quotientBySize(10, 4), 2.5);
    EXPECT_EQ(quotientBySize(-10, 4), -2.5);
    EXPECT_EQ(quotientBySize(10, 0), std::nullopt);
    EXPECT_EQ(quotientBySize(10, -0.0), std::nullopt);
    EXPECT_EQ(quotientBySize(10, kInfinity), std::nullopt);
    EXPECT_EQ(quotientBySize(10, kNaN), std::nullopt);
    EXPECT_EQ(quotientBySize(kNaN, 4), std::nullopt);
    EXPECT_EQ(quotientBySize(1e308, 1e-308), std::nullopt);  // overflows
    // NaN fails every ordered comparison, so a plain clamp may let it through; here it has to come
    // out as 0.
    EXPECT_EQ(clampedToUnit(kNaN), 0.0);
    EXPECT_EQ(clampedToUnit(-kInfinity), 0.0);
    EXPECT_EQ(clampedToUnit(kInfinity), 1.0);
}

TEST(ControlArithmetic, IntegerParametersGiveTheirRangeAndOthersNone) {
    // Declared before the parameters that are given its address, so it is also destroyed after
    // them.
    ParameterManager manager("Test", 1);
    using Options = Parameter::Options;
    constexpr auto sound = SerializeWhat::SOUND;
    const Parameter_SInt semitones(&manager, 1, "S", "S", 0, -12, 12, Options::NONE, sound, 0);
    const Parameter_UInt type(&manager, 2, "U", "U", 0, 0, 6, Options::NONE, sound, 0);
    const Parameter_UInt voices(&manager, 3, "V", "V", 8, 1, 16, Options::NONE, sound, 0);
    const Parameter_UFloat level(&manager, 4, "F", "F", 0.5f, 0.0f, 1.0f, Options::NONE, sound, 0);
    const Parameter_Bool on(&manager, 5, "B", "B", false, Options::NONE, sound, 0);

    // Turns the range into a pair so that one comparison covers both ends, and keeps "no range" as
    // an empty optional.
    const auto range = [](const Parameter& parameter) {
        const std::optional<IntegerRange> found = integerRangeOf(parameter);
        return found ? std::optional<std::pair<int, int>>({found->minimum, found->maximum}) : std::nullopt;
    };
    EXPECT_EQ(range(semitones), std::make_pair(-12, 12));
    // Both ends belong to the range: 12 - (-12) + 1 = 25.
    EXPECT_EQ(integerRangeOf(semitones)->count(), 25);
    EXPECT_EQ(range(type), std::make_pair(0, 6));
    EXPECT_EQ(range(voices), std::make_pair(1, 16));
    // The type decides, not the limits: the float parameter has a minimum of 0 and a maximum of 1
    // and still has no integer range, and neither has the switch.
    EXPECT_EQ(range(level), std::nullopt);
    EXPECT_EQ(range(on), std::nullopt);
}

}  // namespace
}  // namespace Drevik::ControlArithmetic
