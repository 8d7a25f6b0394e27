/*
 * Checks a tuning table of twelve entries, each a semitone and a detune, through its two ways of
 * being written: parsing a text and setting one detune. The text is a version line "1" followed by
 * "semitone:detune" lines in note order, and serialize() writes the form that deserialize() reads.
 * A note number picks its entry modulo twelve. The last test shares one table between a writing
 * and a reading thread, where readTable() either returns false or fills in a table that must come
 * from a single write.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "engine/MicroTuning.hpp"
#include "tests/support/GermanLocale.hpp"

namespace {

using Drevik::MicroTuning;

// Compares the detune exactly, so callers pass the very float that parsing or limiting yields;
// rounded values need EXPECT_NEAR instead.
void expectEntry(const MicroTuning& tuning, int note, int semitone, float detune) {
    EXPECT_EQ(tuning.data(note).semitone, semitone) << "note " << note;
    EXPECT_EQ(tuning.data(note).detune, detune) << "note " << note;
}

TEST(MicroTuning, ANewTableIsUntuned) {
    MicroTuning tuning;
    std::string expected = "1\n";
    for (int i = 0; i < 12; ++i) {
        expected += "0:0\n";
    }
    EXPECT_EQ(tuning.serialize(), expected);
}

TEST(MicroTuning, TextRoundTrip) {
    MicroTuning written;
    // The line "5" has no colon and still counts as good: its detune becomes 0. The text stops
    // after four entries, so the other eight stay at their initial 0:0.
    ASSERT_TRUE(written.deserialize("1\n-3:0\n5\n0:0\n127:-1\n"));
    written.setDetune(0, 0.25f);
    written.setDetune(5, 0.00001f);
    written.setDetune(7, 1.0f / 3.0f);
    written.setDetune(11, -0.1f);
    const std::string text = written.serialize();
    // Detunes are written with six significant digits, so 1/3 becomes 0.333333 and 0.00001 becomes
    // 1e-05. Entry 5 therefore also covers reading the exponent form back.
    EXPECT_EQ(text, "1\n-3:0.25\n5:0\n0:0\n127:-1\n0:0\n0:1e-05\n0:0\n0:0.333333\n0:0\n0:0\n0:0\n0:-0.1\n");

    MicroTuning read;
    EXPECT_TRUE(read.deserialize(text));
    // The text survives a second trip unchanged even though entry 7 lost precision in the first
    // one, hence the tolerance for that entry below.
    EXPECT_EQ(read.serialize(), text);
    expectEntry(read, 0, -3, 0.25f);
    expectEntry(read, 3, 127, -1.0f);
    EXPECT_NEAR(read.data(7).detune, 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(read.data(11).detune, -0.1f);
}

TEST(MicroTuning, WritesThePointWhateverTheLocale) {
    Drevik::Test::GermanLocale german;
    MicroTuning tuning;
    tuning.setDetune(2, 0.5f);
    // Sixteen characters cover the version (2), two untuned lines (4 each) and "0:0.5" with its
    // newline (6).
    EXPECT_EQ(tuning.serialize().substr(0, 16), "1\n0:0\n0:0\n0:0.5\n");
    EXPECT_TRUE(tuning.deserialize("1\n0:0.75"));
    EXPECT_EQ(tuning.data(0).detune, 0.75f);
}

TEST(MicroTuning, ReadsOnlyTheLinesItHas) {
    MicroTuning tuning;
    ASSERT_TRUE(tuning.deserialize("1\n1:0\n1:0\n1:0\n1:0"));
    // This text has lines for entries 0 and 1 alone, and the last lacks a newline. The earlier 1:0
    // values tell an entry that was kept from one that was reset to 0.
    EXPECT_TRUE(tuning.deserialize("1\n2:0.5\n-1"));
    expectEntry(tuning, 0, 2, 0.5f);
    expectEntry(tuning, 1, -1, 0.0f);
    expectEntry(tuning, 2, 1, 0.0f);  // no line: kept
    expectEntry(tuning, 3, 1, 0.0f);
    expectEntry(tuning, 4, 0, 0.0f);

    // An empty text is accepted and leaves the table as it was, unlike an empty version line
    // followed by entries, which is refused.
    EXPECT_TRUE(tuning.deserialize(""));
    expectEntry(tuning, 0, 2, 0.5f);

    std::string fifteen = "1\n";
    for (int i = 0; i < 15; ++i) {
        fifteen += std::to_string(i) + ":0.0" + std::to_string(i % 10) + "\n";
    }
    EXPECT_TRUE(tuning.deserialize(fifteen));
    expectEntry(tuning, 11, 11, 0.01f);
    expectEntry(tuning, 0, 0, 0.0f);
}

TEST(MicroTuning, ABadVersionChangesNothing) {
    MicroTuning tuning;
    ASSERT_TRUE(tuning.deserialize("1\n4:0.5"));
    // The version must be the number 1: another number, a non-number, one too large for a 32-bit
    // int and an empty line are each refused before an entry is touched.
    for (const char* text : {"2\n0:0", "x\n0:0", "99999999999\n0:0", "\n0:0"}) {
        EXPECT_FALSE(tuning.deserialize(text)) << text;
        expectEntry(tuning, 0, 4, 0.5f);
    }
    // Blanks before the version and text after it are allowed.
    EXPECT_TRUE(tuning.deserialize(" \t1.5\n3:0"));
    expectEntry(tuning, 0, 3, 0.0f);
}

TEST(MicroTuning, LimitsNumbersAndKeepsReadingPastABadLine) {
    struct Case {
        const char* line;
        int semitone;
        float detune;
        bool good;
    };
    // Semitones are limited to -127..127 and detunes to -1..1, which does not make a line bad. A
    // bad detune still keeps its semitone, as "7:x" gives 7 and 0, while a bad semitone zeroes
    // both, as "a:0.5" does.
    const Case cases[] = {
        {"500:3", 127, 1.0f, true},
        {"-500:-3", -127, -1.0f, true},
        {" 7 : 0.5 tail", 7, 0.5f, true},
        {"7:0.5:ignored", 7, 0.5f, true},
        {"7:", 7, 0.0f, false},
        {"7:x", 7, 0.0f, false},
        {"7:1e39", 7, 0.0f, false},
        {"7:inf", 7, 0.0f, false},
        {"7:nan", 7, 0.0f, false},
        {"a:0.5", 0, 0.0f, false},
        {"3000000000:0.5", 0, 0.0f, false},
        {":0.5", 0, 0.0f, false},
        {"", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        MicroTuning tuning;
        // Starting from 9:0.9 shows that a bad line overwrites its entry rather than leaving the
        // old values.
        ASSERT_TRUE(tuning.deserialize("1\n9:0.9\n9:0.9"));
        EXPECT_EQ(tuning.deserialize(std::string("1\n") + c.line + "\n-2:0.125"), c.good) << c.line;
        expectEntry(tuning, 0, c.semitone, c.detune);
        expectEntry(tuning, 1, -2, 0.125f);
    }
}

TEST(MicroTuning, SetDetuneWrapsNotesAndLimits) {
    MicroTuning tuning;
    // Note 13 lands on entry 13 % 12 = 1, which note 25 reads too; likewise 122 % 12 = 2. The
    // detune 2.0 is limited to 1.
    tuning.setDetune(13, 2.0f);
    expectEntry(tuning, 1, 0, 1.0f);
    expectEntry(tuning, 25, 0, 1.0f);
    tuning.setDetune(2, -0.5f);
    expectEntry(tuning, 122, 0, -0.5f);
    // NaN has no nearest limit and is stored as 0, whereas an infinity goes to the end of the
    // range on its side.
    tuning.setDetune(3, std::numeric_limits<float>::quiet_NaN());
    expectEntry(tuning, 3, 0, 0.0f);
    tuning.setDetune(4, -std::numeric_limits<float>::infinity());
    expectEntry(tuning, 4, 0, -1.0f);

    tuning.clear();
    expectEntry(tuning, 1, 0, 0.0f);
    expectEntry(tuning, 2, 0, 0.0f);
}

}  // namespace

namespace {

// Whole-table reads while another thread rewrites the table: every table read is one of the
// two written, never a mixture.
TEST(MicroTuning, TableReadsAreNeverTorn) {
    MicroTuning tuning;
    std::string up = "1\n", down = "1\n";
    for (int i = 0; i < 12; ++i) {
        up += "3:0.5\n";
        down += "-3:-0.5\n";
    }
    ASSERT_TRUE(tuning.deserialize(up));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 3000; ++i) {
            tuning.deserialize(i % 2 == 0 ? down : up);
            // The sign matches the text just parsed, so this single write leaves the table uniform
            // and cannot itself look like a mixture. The last pass, i = 2999, is odd and writes
            // the "up" table, which gives the final semitone 3.
            tuning.setDetune(i % 12, i % 2 == 0 ? -0.5f : 0.5f);
        }
        done = true;
    });
    // Counted while the writer runs and checked once it has finished, so a failure never
    // leaves the test with the thread still running.
    int consistent = 0, torn = 0;
    MicroTuning::Table table;
    while (!done) {
        // A read that returns false has delivered no table to judge, so it counts neither as
        // consistent nor as torn.
        if (!tuning.readTable(table)) continue;
        ++consistent;
        for (const MicroTuning::Entry& entry : table) {
            // The two tables differ in the sign of both fields, so a mixture shows either between
            // entries (3 beside -3) or inside one (3 with -0.5).
            if (entry.semitone != table[0].semitone || std::signbit(entry.detune) != (entry.semitone < 0)) {
                ++torn;
                break;
            }
        }
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    ASSERT_TRUE(tuning.readTable(table));
    EXPECT_EQ(table[5].semitone, 3);
    // Without this check the test would also pass if no read had succeeded while the writer was
    // running.
    EXPECT_GT(consistent, 0);
}

}  // namespace
