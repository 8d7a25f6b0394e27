/*
 * Checks number formatting and parsing that must not depend on the process locale. The writers are
 * compared with fixed strings, and the six-digit form also with printf. The readers take the
 * number at the start of a text and return an empty optional if there is none or if it does not
 * fit the type. The last test repeats a few of these calls under a German locale, where standard
 * streams write a decimal comma.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/NumberText.hpp"
#include "tests/support/GermanLocale.hpp"

namespace {

using namespace Drevik::NumberText;

TEST(NumberText, FixedAndGeneralFormsMatchPrintf) {
    struct Case {
        double value;
        const char* fixedSix;
        const char* general;
    };
    const Case cases[] = {
        {0.0, "0.000000", "0"},
        {0.75, "0.750000", "0.75"},
        {1.0 / 127.0, "0.007874", "0.00787402"},
        {-0.25, "-0.250000", "-0.25"},
        {0.0000005, "0.000000", "5e-07"},  // the double lies just below the half
        {0.00001, "0.000010", "1e-05"},
        {1234567.0, "1234567.000000", "1.23457e+06"},
        {1.0 / 3.0, "0.333333", "0.333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed(c.value), c.fixedSix) << c.value;
        EXPECT_EQ(general(c.value), c.general) << c.value;
        char printed[64];
        // This comparison needs a C locale with a decimal point; under the German one used further
        // down printf would write a comma.
        std::snprintf(printed, sizeof printed, "%f", c.value);
        EXPECT_EQ(fixed(c.value), printed) << c.value;
    }
    EXPECT_EQ(fixed(0.6, 0), "1");
    // An exact half goes to the even digit, so 2.5 gives 2 and not 3.
    EXPECT_EQ(fixed(2.5, 0), "2");
    // The largest double is about 1.8e308, which takes 309 digits before the point; the point and
    // six decimals add 7.
    EXPECT_EQ(fixed(std::numeric_limits<double>::max()).size(), 309u + 7u);
    EXPECT_EQ(integer(-42), "-42");
    EXPECT_EQ(integer(4294967295u), "4294967295");
}

TEST(NumberText, ReadersSkipBlanksAndIgnoreTrailingText) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // Reading stops at the first character that cannot continue the number: "1e" has no exponent
    // digits and gives 1, and the comma in "1,5" ends it at 1.
    const Case cases[] = {
        {"0.5", 0.5},          {"  \t0.25xyz", 0.25}, {"\n\r\v\f1", 1.0},    {"+2.5", 2.5},
        {"-2.5e1", -25.0},     {".5", 0.5},           {"1,5", 1.0},          {"1e", 1.0},
        {"", std::nullopt},    {"   ", std::nullopt}, {"abc", std::nullopt}, {"+-1", std::nullopt},
        {"- 1", std::nullopt}, {",5", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto asFloat = parseFloat(c.text);
        const auto asDouble = parseDouble(c.text);
        // Stops the test here, because the values are dereferenced below and an empty optional
        // must not be.
        ASSERT_EQ(asFloat.has_value(), c.number.has_value()) << '"' << c.text << '"';
        ASSERT_EQ(asDouble.has_value(), c.number.has_value()) << '"' << c.text << '"';
        if (c.number) {
            EXPECT_FLOAT_EQ(*asFloat, float(*c.number)) << c.text;
            EXPECT_DOUBLE_EQ(*asDouble, *c.number) << c.text;
        }
    }
}

TEST(NumberText, ReadersRefuseNumbersOutsideTheirType) {
    // The largest float is about 3.4e38, so 1e39 fits only a double. Overflow gives no value
    // rather than infinity.
    EXPECT_FALSE(parseFloat("1e39"));
    EXPECT_TRUE(parseDouble("1e39"));
    EXPECT_FALSE(parseFloat("-1e39"));
    EXPECT_FALSE(parseDouble("1e999"));
    // Infinity and NaN written as words are accepted, so a caller that needs a finite number has
    // to check for it.
    EXPECT_TRUE(std::isinf(*parseFloat("inf")));
    EXPECT_TRUE(std::isnan(*parseFloat(" nan")));

    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    // "0x10" gives 0, as reading stops at the x.
    const Case cases[] = {
        {"2", 2},
        {" -17 apples", -17},
        {"+8", 8},
        {"3.9", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"x1", std::nullopt},
        {"", std::nullopt},
        {"0x10", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInt(c.text), c.number) << '"' << c.text << '"';
}

TEST(NumberText, IgnoresTheProcessLocale) {
    Drevik::Test::GermanLocale german;
    std::ostringstream stream;
    stream << 1.5;
    // Without this the checks below could pass under an unchanged locale and prove nothing.
    ASSERT_EQ(stream.str(), "1,5");  // the C++ locale really is German now
    if (german.switchedCLocale()) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%f", 1.5);
        ASSERT_STREQ(printed, "1,500000");
    }

    EXPECT_EQ(fixed(1.5), "1.500000");
    EXPECT_EQ(fixed(-1234.25), "-1234.250000");
    EXPECT_EQ(general(0.25), "0.25");
    // German digit grouping would make this "1.234.567".
    EXPECT_EQ(integer(1234567), "1234567");
    EXPECT_EQ(parseFloat("2.5"), 2.5f);
    EXPECT_EQ(parseFloat("2,5"), 2.0f);
    EXPECT_EQ(parseDouble(" 0.125"), 0.125);
    // The point ends the integer; read as a German group separator it would give 1234.
    EXPECT_EQ(parseInt("1.234"), 1);
}

}  // namespace
