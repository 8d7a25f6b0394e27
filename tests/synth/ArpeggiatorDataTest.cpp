/*
 * Pins down the text form of an arpeggiator record and how the record is turned into a playing
 * arpeggiator. The text is a header of one value per line, starting with the format version, then
 * one comma-separated line per step. Tests build such texts with linesOf, read them into records
 * whose fields were often changed beforehand, and compare, so that they also show which fields a
 * reading leaves alone. Two versions of the header are covered, which differ in their fields and
 * in how lengths are stored.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/TextSplit.hpp"
#include "synth/ArpeggiatorData.hpp"
#include "tests/support/GermanLocale.hpp"

namespace {

using Drevik::ArpeggiatorData;
using Drevik::MIDI::Arpeggiator;

// A text of the given lines, each ended by a line feed.
std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Starts with the version, key sync, swing and style, and ends with the staccato. Each value after
// the version differs from the default record's, so a field that is not read shows up.
const std::vector<std::string> V2_HEADER = {"2", "1", "0.25", "5", "1", "0", "0.75", "12", "6", "0.125", "0.375"};

TEST(ArpeggiatorData, TheDefaultRecordIsTwentySevenLinesAndReadsBack) {
    // Lives for the whole test, so writing and reading both run under it. The numbers must still
    // carry a decimal point, since commas separate the fields of a step.
    const Drevik::Test::GermanLocale german;
    ArpeggiatorData record;
    const std::string text = record.serialize();
    std::vector<std::string> expected = {"2", "0", "0", "0", "0", "2", "0.5", "16", "8", "0.5", "0.5"};
    // Eleven header lines and sixteen steps make the twenty-seven.
    expected.insert(expected.end(), 16, "1,0,0,0,0,0");
    EXPECT_EQ(text, linesOf(expected));

    ArpeggiatorData read;
    // Changed first, so that equality proves the reading overwrote these fields.
    read.steps[3].transpose = 7;
    read.swing = 0.9f;
    EXPECT_TRUE(read.deserialize(text));
    EXPECT_EQ(read, record);
}

TEST(ArpeggiatorData, EveryFieldReadsBack) {
    ArpeggiatorData record;
    record.keySync = true;
    record.swing = 0.333333f;
    record.style = 5;
    record.octaveRange = 2;
    record.rate = 1;
    record.duration = 0.25f;
    record.stepLength = 7;
    record.patternLength = 3;
    record.accent = 1.0f;
    record.staccato = 0.0f;
    record.steps[15] = {false, 12, true, true, true, -4};
    ArpeggiatorData read;
    ASSERT_TRUE(read.deserialize(record.serialize()));
    EXPECT_EQ(read.steps[15], record.steps[15]);
    // The swing passes through decimal text and may come back slightly off. It is checked on its
    // own, then copied over, so that the exact comparison can cover all the other fields.
    EXPECT_FLOAT_EQ(read.swing, 0.333333f);
    read.swing = record.swing;
    EXPECT_EQ(read, record);
}

TEST(ArpeggiatorData, AHeaderOnlyTextLeavesTheSteps) {
    ArpeggiatorData record;
    // A text without step lines is complete, and a step set earlier must survive it.
    record.steps[0].transpose = 4;
    ASSERT_TRUE(record.deserialize(linesOf(V2_HEADER)));
    EXPECT_TRUE(record.keySync);
    EXPECT_FLOAT_EQ(record.swing, 0.25f);
    EXPECT_EQ(record.style, 5u);
    EXPECT_EQ(record.stepLength, 12u);
    EXPECT_FLOAT_EQ(record.staccato, 0.375f);
    EXPECT_EQ(record.steps[0].transpose, 4);
}

// The step is the expected content even where the result is false, because a failing line still
// leaves the fields read before the fault.
struct StepCase {
    std::string line;
    bool result;
    ArpeggiatorData::Step step;
};

class StepLines : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLines, ReadIntoAFreshStep) {
    ArpeggiatorData record;
    // Filled with unusual values to show that a step line starts from a fresh step, not from what
    // the record held.
    record.steps[0] = {false, 9, true, true, true, 3};
    std::vector<std::string> lines = V2_HEADER;
    lines.push_back(GetParam().line);
    EXPECT_EQ(record.deserialize(linesOf(lines)), GetParam().result);
    EXPECT_EQ(record.steps[0], GetParam().step);
}

// Transpose is limited to 0..12, so -3 gives 0 and 20 gives 12, while the last field may be
// negative. Missing trailing fields keep their defaults and extra ones are ignored. An empty field
// fails, even after a final comma, and so does a number too large for an int, which is not
// clamped. A carriage return at the end does no harm.
INSTANTIATE_TEST_SUITE_P(Fields, StepLines,
                         ::testing::Values(StepCase{"1,-3,1", true, {true, 0, true, false, false, 0}},
                                           StepCase{"0,,5", false, {false, 0, false, false, false, 0}},
                                           StepCase{"1,20,0,1,1,-2,9,9", true, {true, 12, false, true, true, -2}},
                                           StepCase{"1,2,0,0,0,", false, {true, 2, false, false, false, 0}},
                                           StepCase{"1,2,0,0,1,5\r", true, {true, 2, false, false, true, 5}},
                                           StepCase{"x", false, {true, 0, false, false, false, 0}},
                                           StepCase{"1,99999999999", false, {true, 0, false, false, false, 0}}));

struct LengthCase {
    std::string version;
    std::string value;
    unsigned stepLength;
};

class Lengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Lengths, AreClampedByFormat) {
    ArpeggiatorData record;
    const bool v1 = GetParam().version == "1";
    // The step length is the sixth line in version 1 and the eighth in version 2. The texts end
    // there, and reading must still succeed.
    std::vector<std::string> lines =
        v1 ? std::vector<std::string>{"1", "0", "0", "2", "0.5", GetParam().value}
           : std::vector<std::string>{"2", "0", "0", "0", "0", "2", "0.5", GetParam().value};
    ASSERT_TRUE(record.deserialize(linesOf(lines)));
    EXPECT_EQ(record.stepLength, GetParam().stepLength);
}

// Both formats end up within 2..16, but version 1 stores the length less two: 5 is read as 7, 0 as
// 2, and 20 becomes 22 and is cut to 16.
INSTANTIATE_TEST_SUITE_P(Formats, Lengths,
                         ::testing::Values(LengthCase{"2", "20", 16}, LengthCase{"2", "1", 2},
                                           LengthCase{"1", "20", 16}, LengthCase{"1", "0", 2},
                                           LengthCase{"1", "5", 7}));

TEST(ArpeggiatorData, VersionOneHasNoKeySyncOrSwing) {
    ArpeggiatorData record;
    // Set beforehand, since a version 1 text has no lines for these two and must leave them as
    // they are.
    record.keySync = true;
    record.swing = 0.5f;
    // The lengths 2 and 4 are read as 4 and 6, and the octave range 3 comes out as 2.
    std::vector<std::string> lines = {"1", "3", "3", "0", "0.25", "2", "4", "0.75", "0.125"};
    lines.insert(lines.end(), 16, "0,1,0,0,0,0");
    ASSERT_TRUE(record.deserialize(linesOf(lines)));
    EXPECT_TRUE(record.keySync);
    EXPECT_FLOAT_EQ(record.swing, 0.5f);
    EXPECT_EQ(record.style, 3u);
    EXPECT_EQ(record.octaveRange, 2u);
    EXPECT_EQ(record.rate, 0u);
    EXPECT_FLOAT_EQ(record.duration, 0.25f);
    EXPECT_EQ(record.stepLength, 4u);
    EXPECT_EQ(record.patternLength, 6u);
    EXPECT_FLOAT_EQ(record.accent, 0.75f);
    EXPECT_FLOAT_EQ(record.staccato, 0.125f);
    EXPECT_FALSE(record.steps[15].active);
    EXPECT_EQ(record.steps[15].transpose, 1);
}

TEST(ArpeggiatorData, BadTextsFailSafely) {
    ArpeggiatorData record;
    const ArpeggiatorData before = record;
    EXPECT_FALSE(record.deserialize(""));
    // An unknown version number is refused with false and changes nothing, whereas a first line
    // that is no number throws.
    EXPECT_FALSE(record.deserialize("3\n1\n"));
    EXPECT_EQ(record, before);
    EXPECT_THROW(record.deserialize("arp\n1\n"), std::invalid_argument);
    // Called directly, the version 2 reader must turn down a text marked as version 1.
    EXPECT_FALSE(record.deserialize_v2("1\n1\n"));
    EXPECT_EQ(record, before);

    // Not-finite values are unreadable; what came before them stays.
    for (const char* bad : {"nan", "inf", "-inf"}) {
        ArpeggiatorData read;
        // Reading stops at the bad third line: key sync before it is kept, swing stays at its
        // default, and the 4 after it never reaches style.
        EXPECT_FALSE(read.deserialize(linesOf({"2", "1", bad, "4"}))) << bad;
        EXPECT_TRUE(read.keySync);
        EXPECT_FLOAT_EQ(read.swing, 0.0f);
        EXPECT_EQ(read.style, 0u);
    }

    // Lines beyond the sixteen steps are ignored.
    std::vector<std::string> lines = V2_HEADER;
    // Forty lines are 24 more than the record has steps for.
    lines.insert(lines.end(), 40, "1,3,0,0,0,0");
    EXPECT_TRUE(record.deserialize(linesOf(lines)));
    EXPECT_EQ(record.steps[15].transpose, 3);
}

TEST(ArpeggiatorData, SetupCopiesTheRecordIntoTheArpeggiator) {
    ArpeggiatorData record;
    record.style = 5;
    record.rate = 0;
    record.octaveRange = 3;
    record.stepLength = 4;
    record.accent = 0.25f;
    record.staccato = 0.5f;
    // Inactive steps lengthen the note before them: step 0 plays through steps 1 and 2, so its
    // duration is 2 + 0.99. Step 3 is followed by no inactive step and keeps 0.99.
    record.steps[1].active = false;
    record.steps[2].active = false;
    // An accented step plays at full velocity, the others at 1 - accent, here 1 - 0.25 = 0.75.
    record.steps[0].accent = true;
    record.steps[3].transpose = 5;
    record.steps[3].program = -1;
    record.steps[5].staccato = true;
    Arpeggiator arpeggiator(16);
    record.setupArpeggiator(arpeggiator);
    EXPECT_EQ(arpeggiator.style(), Arpeggiator::STYLE_PROGRAMMED);
    EXPECT_EQ(arpeggiator.stepLength(), 4u);
    EXPECT_FLOAT_EQ(arpeggiator.step(0).duration(), 2.99f);
    EXPECT_FLOAT_EQ(arpeggiator.step(0).velocity(), 1.0f);
    EXPECT_FLOAT_EQ(arpeggiator.step(3).duration(), 0.99f);
    EXPECT_FLOAT_EQ(arpeggiator.step(3).velocity(), 0.75f);
    EXPECT_EQ(arpeggiator.step(3).transpose(), 5);
    EXPECT_EQ(arpeggiator.step(3).program(), -1);
    EXPECT_FALSE(arpeggiator.step(1).active());

    // A style number outside the known ones falls back to STYLE_UP.
    record.style = 9;
    // The pattern grows from 4 to 8 steps so that step 5, the staccato one, falls inside it.
    record.stepLength = 8;
    record.setupArpeggiator(arpeggiator);
    EXPECT_EQ(arpeggiator.style(), Arpeggiator::STYLE_UP);
    EXPECT_FLOAT_EQ(arpeggiator.step(5).duration(), 0.5f);
}

}  // namespace
