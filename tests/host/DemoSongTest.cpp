/*
 * Composes the demo song, writes it to a temporary file and reads it back at 44100 Hz, so the
 * checks meet it as a reader of the file would. One test compares two compositions byte for byte.
 * The others walk the messages read back, for tempo, length and channels, and then note by note
 * with a map of what is sounding.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "host/DemoSong.hpp"
#include "host/MidiFileReader.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::Host::composeDemoSong;
using Drevik::Host::MidiSong;

MidiSong readDemo() {
    Drevik::Test::TemporaryHome home;
    const auto path = home.path() / "demo.mid";
    composeDemoSong().write(path);
    return Drevik::Host::readMidiFile(path, 44100.0);
}

TEST(DemoSong, IsTheSameBytesEveryTime) { EXPECT_EQ(composeDemoSong().bytes(), composeDemoSong().bytes()); }

TEST(DemoSong, ReadsBackAsAShortMultitrackSongWithOneTempoChange) {
    const MidiSong song = readDemo();
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.trackCount, 5);
    EXPECT_GE(song.endSeconds, 20.0);
    EXPECT_LE(song.endSeconds, 30.0);
    const auto& tempos = song.tempoMap.tempoChanges();
    ASSERT_EQ(tempos.size(), 2u);
    EXPECT_NE(tempos[0].bpm, tempos[1].bpm);
    EXPECT_GT(tempos[1].seconds, 10.0);

    std::set<int> channels;
    for (const auto& timed : song.messages) {
        // The low four bits of a status byte hold the channel, so 0x93 counts as channel 3.
        channels.insert(timed.message.status & 0x0F);
        EXPECT_LE(timed.seconds, song.endSeconds);
    }
    EXPECT_EQ(channels.size(), 4u);
}

// Notes pair up, velocities vary, one note lasts, and the pedal and the bend come back home.
TEST(DemoSong, PlaysWhatTheInstrumentShouldShow) {
    const MidiSong song = readDemo();
    std::map<std::pair<int, int>, double> sounding;  // (channel, key) -> start
    std::set<int> velocities;
    double longestNote = 0.0;
    int pedalPresses = 0, pedalReleases = 0, bends = 0;
    // Both start at rest, so a song without bends or pedal would pass the final checks on them;
    // the counts above zero rule that out.
    int lastBend = 8192, lastPedal = 0;
    for (const auto& timed : song.messages) {
        const auto& m = timed.message;
        const int channel = m.status & 0x0F;
        switch (m.type()) {
            case 0x90:
                EXPECT_TRUE(sounding.emplace(std::pair{channel, m.data1}, timed.seconds).second)
                    << "note " << m.data1 << " struck twice at " << timed.seconds;
                velocities.insert(m.data2);
                break;
            case 0x80: {
                const auto note = sounding.find({channel, m.data1});
                // An assertion rather than an expectation, because the iterator is dereferenced
                // next.
                ASSERT_NE(note, sounding.end()) << "note " << m.data1 << " released unstruck";
                longestNote = std::max(longestNote, timed.seconds - note->second);
                sounding.erase(note);
                break;
            }
            case 0xB0:
                ASSERT_EQ(m.data1, 64);
                (m.data2 >= 64 ? pedalPresses : pedalReleases) += 1;
                lastPedal = m.data2;
                break;
            case 0xE0:
                ++bends;
                // Two seven-bit halves, the low one first: 0 and 64 give 0 + 128 * 64 = 8192, the
                // centre.
                lastBend = m.data1 + 128 * m.data2;
                break;
            default:
                ADD_FAILURE() << "unexpected message type " << m.type();
        }
    }
    // A note left in the map was struck and never released.
    EXPECT_TRUE(sounding.empty());
    EXPECT_GE(velocities.size(), 10u);
    EXPECT_GE(longestNote, 5.0);
    EXPECT_GT(pedalPresses, 0);
    EXPECT_EQ(pedalPresses, pedalReleases);
    EXPECT_EQ(lastPedal, 0);
    EXPECT_GT(bends, 0);
    EXPECT_EQ(lastBend, 8192);
}

}  // namespace
