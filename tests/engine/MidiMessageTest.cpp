/*
 * Checks how three-byte MIDI messages are normalised when constructed, how type and pitch bend are
 * derived from them, and how note numbers relate to frequencies and names. The message tests build
 * a value from raw integers and compare the stored bytes or the derived result. Out-of-range input
 * is limited, and a note name that cannot be read gives 0 instead of an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/MidiMessage.hpp"
#include "engine/MidiNote.hpp"

namespace {

using Drevik::MidiMessage;

struct Bytes {
    int status, data1, data2;
};

void expectBytes(const MidiMessage& message, Bytes expected, const std::string& label) {
    EXPECT_EQ(message.status, expected.status) << label;
    EXPECT_EQ(message.data1, expected.data1) << label;
    EXPECT_EQ(message.data2, expected.data2) << label;
}

TEST(MidiMessage, ThreeArgumentConstructorClampsAndTurnsSilentNoteOnsOff) {
    struct Case {
        Bytes given;
        Bytes stored;
    };
    // Each field is limited to 0..255 before the note-on rule applies: velocity -7 becomes 0, and
    // that turns 0x9F into 0x8F on the same channel. Status 0x1F5 becomes 255, which is no
    // note-on, so its zero data2 changes nothing.
    const Case cases[] = {
        {{0x92, 60, 0}, {0x82, 60, 0}},  {{0x92, 60, 100}, {0x92, 60, 100}},
        {{0x9F, 60, -7}, {0x8F, 60, 0}}, {{0x1F5, 300, -2}, {255, 255, 0}},
        {{-4, -1, 256}, {0, 0, 255}},    {{0xB0, 7, 0}, {0xB0, 7, 0}},  // only note-ons change
        {{0x80, 60, 0}, {0x80, 60, 0}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.given.status) + "," + std::to_string(c.given.data2);
        expectBytes(MidiMessage(c.given.status, c.given.data1, c.given.data2), c.stored, label);
    }
}

TEST(MidiMessage, ChannelConstructorReplacesTheLowBits) {
    struct Case {
        int status, channel, data1, data2;
        Bytes stored;
    };
    // The low four bits of the given status are dropped and the channel, limited to 0..15, takes
    // their place: 0x9A with channel 2 gives 0x92, and channel 20 gives 0xBF. A silent note-on
    // still becomes a note-off, and 0xF8 does not survive this constructor.
    const Case cases[] = {
        {0x90, 3, 60, -5, {0x83, 60, 0}}, {0x90, 3, 60, 90, {0x93, 60, 90}},  {0x9A, 2, 61, 1, {0x92, 61, 1}},
        {0xF8, 0, 0, 0, {0xF0, 0, 0}},    {0xB0, 20, 7, 300, {0xBF, 7, 255}}, {0xB5, -1, 7, 1, {0xB0, 7, 1}},
    };
    for (const Case& c : cases)
        expectBytes(MidiMessage(c.status, c.channel, c.data1, c.data2), c.stored, std::to_string(c.status));
}

// Below 0xF0 the low four bits are the channel and are masked off; from 0xF0 up they tell system
// messages apart and must stay.
TEST(MidiMessage, TypeKeepsSystemMessagesWhole) {
    EXPECT_EQ(MidiMessage(0x93, 60, 1).type(), 0x90);
    EXPECT_EQ(MidiMessage(0xBF, 7, 1).type(), 0xB0);
    EXPECT_EQ(MidiMessage(0xF8, 0, 0).type(), 0xF8);
    EXPECT_EQ(MidiMessage(0xFA, 0, 0).type(), 0xFA);
}

TEST(MidiMessage, PitchBend) {
    struct Case {
        int status, data1, data2;
        float bend;
    };
    // The bend is (data1 + 128 * data2 - 8192) / 8192. Data 0 and 64 give the centre, while 127
    // and 127 give 16383 and so just under +1. Other message types yield 0 whatever their data.
    const Case cases[] = {
        {0xE0, 0, 64, 0.0f},    {0xE0, 127, 127, 8191.0f / 8192.0f}, {0xE5, 0, 0, -1.0f}, {0xB0, 0, 0, 0.0f},
        {0x90, 127, 127, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MidiMessage(c.status, c.data1, c.data2).toPitchBend(), c.bend) << c.status;
}

TEST(MidiNote, FrequencyTable) {
    EXPECT_NEAR(Drevik::NoteNumberToHz(69), 440.0f, 1e-4f);
    EXPECT_NEAR(Drevik::NoteNumberToHz(60), 261.6256f, 1e-3f);
    EXPECT_FLOAT_EQ(Drevik::NoteNumberToHz(0), 8.175798915636872f);
    EXPECT_FLOAT_EQ(Drevik::NoteNumberToHz(81), 2.0f * Drevik::NoteNumberToHz(69));
    // Notes outside 0..255 use the nearest end of the table.
    EXPECT_EQ(Drevik::NoteNumberToHz(-3), Drevik::NoteNumberToHz(0));
    EXPECT_EQ(Drevik::NoteNumberToHz(300), Drevik::NoteNumberToHz(255));
    EXPECT_TRUE(std::isfinite(Drevik::NoteNumberToHz(255)));
}

TEST(MidiNote, NoteNames) {
    struct Case {
        const char* name;
        int note;
    };
    // Octave -2 starts at note 0, so G9 is (9 + 2) * 12 + 7 = 139, beyond MIDI's 127. The unknown
    // letter H counts as C, but a missing or two-digit octave or a wrong accidental gives 0, the
    // same result as a genuine "C-2".
    const Case cases[] = {
        {"C3", 60}, {"c3", 60},   {"C#3", 61},  {"A3", 69},  {"Bb3", 70}, {"Eb2", 51},
        {"C-2", 0}, {"C#-1", 13}, {"Db-1", 13}, {"G9", 139}, {"H3", 60},  {"C10", 0},
        {"C", 0},   {"", 0},      {"C#-10", 0}, {"Cx-1", 0}, {"C##3", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Drevik::noteStrToNumber(c.name), c.note) << c.name;
}

}  // namespace
