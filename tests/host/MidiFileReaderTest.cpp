/*
 * Tests the reading of Standard MIDI Files into songs whose messages carry ticks, seconds and
 * sample positions. Regular files come from MidiFileWriter, while handMadeFile puts bytes together
 * for files that are odd or broken. Most tests parse bytes in memory and compare the song with a
 * table through expectMessages; the last few go through files on disk to check paths in messages,
 * the size limit and large inputs. Broken structure must raise a FileError with its reason, an
 * unplayable tempo or metre just a warning, and an unusable sample rate an invalid_argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/FileError.hpp"
#include "host/MidiFileReader.hpp"
#include "host/MidiFileWriter.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::MidiMessage;
using Drevik::TimeSignature;
using Drevik::Host::FileError;
using Drevik::Host::MidiFileWriter;
using Drevik::Host::MidiSong;
using Drevik::Host::parseMidiFile;
using Drevik::Host::readMidiFile;

using Bytes = std::vector<std::uint8_t>;

// A file put together by hand, for what the writer would never write.
Bytes handMadeFile(int format, std::uint16_t division, std::initializer_list<Bytes> tracks) {
    // The header takes 14 bytes, with its length at bytes 4 to 7, the format at 9, the track count
    // at 11 and the division at 12 and 13. Tests patch bytes by these positions. The high bytes of
    // format and count are fixed at zero, so both must stay below 256.
    Bytes file{'M',
               'T',
               'h',
               'd',
               0,
               0,
               0,
               6,
               0,
               static_cast<std::uint8_t>(format),
               0,
               static_cast<std::uint8_t>(tracks.size()),
               static_cast<std::uint8_t>(division >> 8),
               static_cast<std::uint8_t>(division & 0xFF)};
    for (const Bytes& body : tracks) {
        const auto size = static_cast<std::uint32_t>(body.size());
        // The length goes out with its highest byte first, as MIDI files require; each cast keeps
        // the low eight bits of the shifted value.
        file.insert(file.end(),
                    {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                     static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
        // Bodies are copied as they stand. No end-of-track event is added, so a test can leave it
        // out on purpose.
        file.insert(file.end(), body.begin(), body.end());
    }
    return file;
}

// Tracks count from zero, and the status includes the channel: a note-on on channel index 3 is
// 0x93.
struct Expected {
    std::uint64_t tick;
    int track, status, data1, data2;
};

void expectMessages(const MidiSong& song, const std::vector<Expected>& expected) {
    // Stops before the loop could index past the shorter list. It leaves this helper only, so the
    // calling test goes on to its next check.
    ASSERT_EQ(song.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& actual = song.messages[i];
        const Expected& e = expected[i];
        EXPECT_EQ(actual.tick, e.tick) << i;
        EXPECT_EQ(actual.track, e.track) << i;
        EXPECT_EQ(actual.message.status, e.status) << i;
        EXPECT_EQ(actual.message.data1, e.data1) << i;
        EXPECT_EQ(actual.message.data2, e.data2) << i;
    }
}

TEST(MidiFileReader, PlacesEveryMessageOnItsSampleThroughTheTempoMap) {
    MidiFileWriter writer(1, 480);
    auto& conductor = writer.addTrack();
    conductor.addTempo(0, 120.0);
    conductor.addTempo(960, 60.0);
    conductor.addTempo(1920, 150.0);
    auto& notes = writer.addTrack();
    struct Case {
        std::uint64_t tick;
        double seconds;
    };
    // With 480 ticks a beat, the first 960 ticks at 120 bpm take 1 s, the next 960 at 60 bpm take
    // 2 s, and from tick 1920 a beat at 150 bpm takes 0.4 s. Tick 2400 is thus at 1 + 2 + 0.4 =
    // 3.4 s.
    const Case cases[] = {{0, 0.0},    {1, 1.0 / 960.0}, {480, 0.5},  {960, 1.0},
                          {1200, 1.5}, {1920, 3.0},      {2400, 3.4}, {2401, 3.4 + 0.4 / 480.0}};
    for (const Case& c : cases) {
        notes.addMessage(c.tick, MidiMessage(0x90, 0, 60, 100));
    }
    // The end lies one beat after tick 2400, at 3.8 s, to show that the song's length comes from
    // the track's end and not from its last message.
    notes.setEnd(2880);
    const Bytes bytes = writer.bytes();

    for (const double sampleRate : {44100.0, 48000.0}) {
        const MidiSong song = parseMidiFile(bytes, sampleRate);
        ASSERT_EQ(song.messages.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_NEAR(song.messages[i].seconds, cases[i].seconds, 1e-12) << i;
            // The sample is the exact time rounded to the nearest, at either rate, so rounding
            // errors do not add up from message to message.
            EXPECT_EQ(song.messages[i].sampleTime, std::llround(cases[i].seconds * sampleRate)) << i;
        }
        EXPECT_DOUBLE_EQ(song.endSeconds, 3.8);
        EXPECT_EQ(song.endSampleTime, std::llround(3.8 * sampleRate));
    }
    // Spot checks in whole samples: 1/960 s is 45.9375 samples, 2401 ticks 149976.75.
    const MidiSong song = parseMidiFile(bytes, 44100.0);
    EXPECT_EQ(song.messages[1].sampleTime, 46);
    EXPECT_EQ(song.messages[3].sampleTime, 44100);
    EXPECT_EQ(song.messages[7].sampleTime, 149977);
}

// Every kind of channel message on every channel, written with and without running status.
TEST(MidiFileReader, ReadsAllChannelMessagesWithAndWithoutRunningStatus) {
    std::vector<Expected> expected;
    MidiFileWriter writer(0, 96);
    auto& track = writer.addTrack();
    std::uint64_t tick = 0;
    for (int channel = 0; channel < 16; ++channel) {
        // Three neighbouring pairs share a status, which gives running status something to leave
        // out on every channel. Statuses 0xC0 and 0xD0 carry a single data byte, so their second
        // value is expected to read as 0.
        const int messages[][3] = {{0x90, 60 + channel, 100}, {0x90, 64, 90}, {0xA0, 60, 30}, {0xB0, 64, 127},
                                   {0xC0, channel, 0},        {0xD0, 77, 0},  {0xE0, 0, 64},  {0xE0, 127, 127},
                                   {0x80, 60 + channel, 40},  {0x80, 64, 0}};
        for (const auto& m : messages) {
            track.addMessage(tick, MidiMessage(m[0], channel, m[1], m[2]));
            expected.push_back({tick, 0, m[0] | channel, m[1], m[2]});
            // A tick of its own for each message keeps the ordering rules for equal ticks out of
            // this test.
            tick += 7;
        }
    }
    writer.setRunningStatus(false);
    const Bytes plain = writer.bytes();
    writer.setRunningStatus(true);
    const Bytes compact = writer.bytes();
    // Shows that the compact form really leaves bytes out; otherwise both rounds below would read
    // the same file.
    EXPECT_LT(compact.size(), plain.size());
    for (const Bytes& bytes : {plain, compact}) {
        const MidiSong song = parseMidiFile(bytes, 44100.0);
        EXPECT_EQ(song.format, 0);
        EXPECT_EQ(song.trackCount, 1);
        expectMessages(song, expected);
    }
}

TEST(MidiFileReader, NoteOnWithoutVelocityIsANoteOff) {
    // After ten ticks the bytes 60, 0 follow without a status, so 0x93 still applies. With
    // velocity 0 the message must come out as 0x83, on the same channel.
    const Bytes file = handMadeFile(0, 96, {{0, 0x93, 60, 100, 10, 60, 0, 0, 0xFF, 0x2F, 0}});
    const MidiSong song = parseMidiFile(file, 48000.0);
    expectMessages(song, {{0, 0, 0x93, 60, 100}, {10, 0, 0x83, 60, 0}});
}

TEST(MidiFileReader, MergesTracksInTimeKeepingTrackOrderOnTies) {
    MidiFileWriter writer(1, 480);
    auto& first = writer.addTrack();
    first.addMessage(100, MidiMessage(0x90, 0, 60, 100));
    first.addMessage(300, MidiMessage(0x80, 0, 60, 0));
    auto& second = writer.addTrack();
    second.addMessage(100, MidiMessage(0x90, 1, 67, 80));
    // Added after the message at tick 100 but expected before it, since ticks are absolute and the
    // order of adding does not decide.
    second.addMessage(50, MidiMessage(0xB0, 1, 7, 90));
    // A tempo outside the first track still rules the clock.
    second.addTempo(0, 60.0);
    const MidiSong song = parseMidiFile(writer.bytes(), 48000.0);
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.trackCount, 2);
    // At tick 100 both tracks have a note-on, and the one from the first track goes first.
    expectMessages(song,
                   {{50, 1, 0xB1, 7, 90}, {100, 0, 0x90, 60, 100}, {100, 1, 0x91, 67, 80}, {300, 0, 0x80, 60, 0}});
    EXPECT_EQ(song.messages[3].sampleTime, 30000);  // 300 ticks of a one-second quarter note
    EXPECT_DOUBLE_EQ(song.endSeconds, 300.0 / 480.0);
}

// A later track's note-off at the tick an earlier track strikes the same key must not end the
// new note; a note that a track starts and ends at one tick still ends after it starts.
TEST(MidiFileReader, AtOneTickNoteOffsComeFirstButOneEndingANoteStartedThere) {
    MidiFileWriter writer(1, 480);
    auto& first = writer.addTrack();
    first.addMessage(0, MidiMessage(0x90, 0, 60, 100));
    first.addMessage(480, MidiMessage(0xB0, 0, 64, 127));
    first.addMessage(480, MidiMessage(0x90, 0, 60, 90));
    first.addMessage(480, MidiMessage(0x90, 0, 72, 90));
    // Ends the note started just above at this same tick, so it must keep its place. Moved to the
    // front with the other note-offs, it would come before its own note-on and leave key 72
    // sounding.
    first.addMessage(480, MidiMessage(0x80, 0, 72, 0));
    auto& second = writer.addTrack();
    // Ends the key 60 struck at tick 0. In plain track order it would follow the first track's new
    // strike of that key and cut it short.
    second.addMessage(480, MidiMessage(0x80, 0, 60, 0));
    second.addMessage(480, MidiMessage(0x90, 0, 64, 0));  // a note-off written as a note-on
    const MidiSong song = parseMidiFile(writer.bytes(), 48000.0);
    // The two note-offs of the second track move ahead of everything else at tick 480, and the
    // first track's four messages keep their own order behind them.
    expectMessages(song, {{0, 0, 0x90, 60, 100},
                          {480, 1, 0x80, 60, 0},
                          {480, 1, 0x80, 64, 0},
                          {480, 0, 0xB0, 64, 127},
                          {480, 0, 0x90, 60, 90},
                          {480, 0, 0x90, 72, 90},
                          {480, 0, 0x80, 72, 0}});
}

// Other players leave out a tempo or metre they cannot play and play the rest of the file.
TEST(MidiFileReader, IgnoresAnUnplayableTempoOrMetreWithAWarningNamingItsTrackAndTick) {
    // Each warning counts tracks from one, so the second track is "track 2" there but has index 1
    // in the messages.
    struct Case {
        const char* name;
        Bytes event;  // at tick 96 of the second track
        const char* warning;
    };
    const Case cases[] = {
        {"zero tempo", {0xFF, 0x51, 3, 0, 0, 0}, "track 2 at tick 96: a tempo of zero microseconds"},
        {"short tempo", {0xFF, 0x51, 2, 7, 0xA1}, "track 2 at tick 96: a tempo event of 2 bytes, ignored"},
        {"zero metre", {0xFF, 0x58, 4, 0, 2, 24, 8}, "track 2 at tick 96: a time signature of 0/2^2, ignored"},
        {"tiny beat", {0xFF, 0x58, 4, 4, 40, 24, 8}, "track 2 at tick 96: a time signature of 4/2^40, ignored"},
        {"short metre", {0xFF, 0x58, 1, 4}, "track 2 at tick 96: a time signature event of 1 bytes, ignored"},
    };
    for (const Case& c : cases) {
        Bytes events = {96};
        events.insert(events.end(), c.event.begin(), c.event.end());
        // Another 96 ticks on, a note at tick 192 shows that reading continues at the right byte
        // after the ignored event.
        events.insert(events.end(), {96, 0x90, 60, 100, 0, 0xFF, 0x2F, 0});
        const Bytes conductor = {0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40, 0, 0xFF, 0x2F, 0};  // one second a beat
        const MidiSong song = parseMidiFile(handMadeFile(1, 96, {conductor, events}), 48000.0);
        ASSERT_EQ(song.warnings.size(), 1u) << c.name;
        // The tests compare just the start, so a warning may say more after it. Bytes parsed from
        // memory have no path to name in front.
        EXPECT_TRUE(song.warnings[0].starts_with(c.warning)) << song.warnings[0];
        // One tempo, the conductor's at tick 0, and one metre, the default that a song starts
        // with: the ignored event has added nothing to either list.
        EXPECT_EQ(song.tempoMap.tempoChanges().size(), 1u) << c.name;
        EXPECT_EQ(song.tempoMap.timeSignatureChanges().size(), 1u) << c.name;
        expectMessages(song, {{192, 1, 0x90, 60, 100}});
        // At one second a beat and 96 ticks a beat, tick 192 is 2 s, or 96000 samples. A changed
        // tempo would move it.
        EXPECT_EQ(song.messages[0].sampleTime, 96000) << c.name;
    }
}

TEST(MidiFileReader, ReadsPastSystemExclusiveTextAndUnknownChunks) {
    // Running status survives the meta and system-exclusive events between its data bytes, as
    // some sequencers write it; the end of track may be missing; an unknown chunk is skipped.
    const Bytes body = {0, 0x91, 60,   100,                        // note on, channel 2
                        0, 0xFF, 0x01, 3,    'a',  'b',  'c',      // text
                        0, 0xF0, 3,    0x7E, 0x01, 0xF7,           // system exclusive
                        5, 0xF7, 2,    0x01, 0xF7,                 // its continuation
                        5, 62,   90,                               // running status
                        0, 0xFF, 0x58, 4,    6,    3,    24,  8};  // 6/8, no end of track after it
    // Gives the bare header with a count of zero; the count is patched and the chunks are appended
    // by hand, because the helper writes track chunks only.
    Bytes file = handMadeFile(1, 96, {});
    file[11] = 1;  // one track, after a chunk the reader does not know
    file.insert(file.end(), {'X', 't', 'r', 'a', 0, 0, 0, 2, 0xAB, 0xCD});
    // The length fits the last byte because the body is well under 256 bytes.
    file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(body.size())});
    file.insert(file.end(), body.begin(), body.end());
    const MidiSong song = parseMidiFile(file, 44100.0);
    // The second note comes after the two deltas of 5, at tick 10, and takes its status 0x91 from
    // before the text and system-exclusive events.
    expectMessages(song, {{0, 0, 0x91, 60, 100}, {10, 0, 0x91, 62, 90}});
    ASSERT_EQ(song.tempoMap.timeSignatureChanges().size(), 2u);
    // The metre's second byte is a power of two: 3 stands for 2^3 = 8. Index 0 is the default
    // metre.
    EXPECT_EQ(song.tempoMap.timeSignatureChanges()[1].timeSignature, (TimeSignature{6, 8}));
    // Without a tempo event a beat lasts half a second, and without an end-of-track event the song
    // ends at its last event, tick 10.
    EXPECT_DOUBLE_EQ(song.endSeconds, 10.0 / 96.0 * 0.5);
}

TEST(MidiFileReader, TimecodeDivisionCountsTicksInSeconds) {
    // 25 frames of 40 ticks: a millisecond a tick, whatever the tempo says.
    MidiFileWriter writer(0, static_cast<std::uint16_t>((256 - 25) << 8 | 40));
    auto& track = writer.addTrack();
    track.addTempo(0, 60.0);
    track.addMessage(1500, MidiMessage(0x90, 0, 69, 100));
    const MidiSong song = parseMidiFile(writer.bytes(), 48000.0);
    ASSERT_EQ(song.messages.size(), 1u);
    // 1500 ticks at 1000 a second are 1.5 s, or 72000 samples.
    EXPECT_EQ(song.messages[0].sampleTime, 72000);
    // The tempo still governs the musical position: at 60 bpm, 1.5 s is 1.5 beats, where the
    // default tempo would give 3.
    EXPECT_DOUBLE_EQ(song.tempoMap.positionAt(1.5).quarterNotePosition, 1.5);

    // 29 stands for drop-frame timecode, 29.97 frames a second: 1199 ticks of 40 a frame are
    // 1.000167 s (read as 29 frames a second they would be 1.0336 s, near sample 49614).
    MidiFileWriter dropFrame(0, static_cast<std::uint16_t>((256 - 29) << 8 | 40));
    dropFrame.addTrack().addMessage(1199, MidiMessage(0x90, 0, 69, 100));
    const MidiSong dropped = parseMidiFile(dropFrame.bytes(), 48000.0);
    ASSERT_EQ(dropped.messages.size(), 1u);
    EXPECT_EQ(dropped.messages[0].sampleTime, 48008);
}

// A delta time may take the four bytes a variable-length number can have at most.
TEST(MidiFileReader, ReadsAFourByteDeltaTime) {
    // Each byte gives seven bits and a set top bit says that more follow, so the 1 in the first of
    // four bytes is worth 2^21.
    const Bytes track{0x81, 0x80, 0x80, 0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00};  // 2^21 ticks
    const MidiSong song = parseMidiFile(handMadeFile(0, 480, {track}), 48000.0);
    expectMessages(song, {{2097152, 0, 0x90, 60, 100}});
}

TEST(MidiFileReader, RefusesBrokenFilesWithAReason) {
    const Bytes endOfTrack = {0, 0xFF, 0x2F, 0};
    // Adds a proper end of track, so that a case built with it has no fault but the one it is
    // meant to show. Cases about events that are cut off do without it.
    const auto track = [&endOfTrack](Bytes events) {
        events.insert(events.end(), endOfTrack.begin(), endOfTrack.end());
        return events;
    };
    // The base for the patched files: 14 bytes of header, 8 of chunk header and a body of 4, which
    // makes 26 in all.
    const Bytes good = handMadeFile(1, 96, {track({})});
    Bytes truncatedTrack = good;
    // Leaves two of the four body bytes that the chunk length promises.
    truncatedTrack.resize(good.size() - 2);
    Bytes hugeChunk = good;
    hugeChunk[18] = 0x7F;  // the track's length field claims about 2 GB
    Bytes shortHeader = good;
    shortHeader[7] = 4;
    Bytes headerOnly(good.begin(), good.begin() + 12);
    Bytes missingTrack = good;
    // The header now promises two tracks while the file holds one.
    missingTrack[11] = 2;

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The cases go from the header through the track chunks to single events, and end with a file
    // that is well formed but too long: one tick a beat, nearly 16.8 s a beat and a delta of
    // 268435455 ticks.
    const Case cases[] = {
        {"empty", {}, "not a MIDI file"},
        {"wave file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a MIDI file"},
        {"short header", shortHeader, "MThd header claims 4 bytes"},
        {"cut header", headerOnly, "MThd header claims 6 bytes"},
        {"format 2", handMadeFile(2, 96, {track({})}), "format 2 is not supported"},
        {"no tracks", handMadeFile(1, 96, {}), "no tracks"},
        {"zero division", handMadeFile(0, 0, {track({})}), "time division is zero"},
        {"timecode rate", handMadeFile(0, (256 - 23) << 8 | 4, {track({})}), "23 frames per second"},
        {"timecode zero ticks", handMadeFile(0, (256 - 30) << 8, {track({})}), "zero ticks per frame"},
        {"truncated track", truncatedTrack, "claims 4 bytes, but only 2 follow"},
        {"absurd chunk length", hugeChunk, "claims 2130706436 bytes"},
        {"missing track", missingTrack, "ends after 1 of 2 tracks"},
        {"cut event", handMadeFile(0, 96, {{0, 0x90, 60}}), "cut off in the middle of an event"},
        {"delta without event", handMadeFile(0, 96, {{0x81}}), "cut off"},
        {"no running status", handMadeFile(0, 96, {track({0, 60, 100})}), "data byte 0x3C with no status byte"},
        {"status as data", handMadeFile(0, 96, {track({0, 0x90, 0x90, 100})}), "status byte 0x90 where a data byte"},
        {"long number", handMadeFile(0, 96, {track({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})}), "past four bytes"},
        {"long meta", handMadeFile(0, 96, {{0, 0xFF, 0x01, 0x7F, 'a'}}), "claims 127 bytes, but only 1 remain"},
        {"long system exclusive", handMadeFile(0, 96, {{0, 0xF0, 0x81, 0, 1}}), "claims 128 bytes"},
        {"system byte", handMadeFile(0, 96, {track({0, 0xF8})}), "system status byte 0xF8"},
        {"over a day", handMadeFile(0, 1, {{0, 0xFF, 0x51, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 1}}),
         "longer than 24 hours"},
    };
    // The exception is caught by hand because its text matters as well as its type: each reason
    // must appear somewhere in the message. A different exception type is not caught here and
    // fails the test.
    for (const Case& c : cases) {
        try {
            parseMidiFile(c.bytes, 44100.0);
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(MidiFileReader, ErrorsNameTheTrackAndByte) {
    // The last byte, 0xF0, stands where the second note-on's key belongs. Offsets in the message
    // count from zero, but tracks count from one.
    const Bytes file = handMadeFile(1, 96, {{0, 0xFF, 0x2F, 0}, {0, 0x90, 60, 100, 0, 0x90, 0xF0}});
    try {
        parseMidiFile(file, 44100.0);
        FAIL() << "read without complaint";
    } catch (const FileError& error) {
        // Header 14 bytes, the first track 8 + 4, the second's chunk header 8, then its 7th byte.
        EXPECT_STREQ(error.what(), "track 2 at byte 40: status byte 0xF0 where a data byte belongs");
    }
}

TEST(MidiFileReader, ReadsFilesAndNamesThePathOfOneItCannotUse) {
    Drevik::Test::TemporaryHome home;
    MidiFileWriter writer(0, 480);
    // One note gives two messages, a note-on at tick 480 and a note-off with velocity 0 at 480 +
    // 480 = 960.
    writer.addTrack().addNote(480, 480, 9, 36, 120);
    const auto path = home.path() / "drums.mid";
    writer.write(path);
    const MidiSong song = readMidiFile(path, 44100.0);
    expectMessages(song, {{480, 0, 0x99, 36, 120}, {960, 0, 0x89, 36, 0}});

    // Past 256 MiB a file is refused before a byte of it is read (this one takes no disk space).
    const auto huge = home.write("huge.mid", "");
    // One byte past the limit of 256 MiB. Growing the file by its size alone avoids writing that
    // much data.
    std::filesystem::resize_file(huge, (256u << 20) + 1);
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // The text file starts with the right four letters, so it gets past the check for a MIDI file;
    // the next four characters are then read as the header's length and refused. The reasons are
    // fragments, since the folder in front of them differs from run to run.
    const Case cases[] = {
        {home.path() / "missing.mid", "missing.mid: No such file or directory"},
        {home.path(), ": Is a directory"},
        {home.write("notes.txt", "MThd but not really"), "notes.txt: the MThd header claims"},
        {huge, "huge.mid: too large for a MIDI file"},
    };
    for (const Case& c : cases) {
        try {
            readMidiFile(c.path, 44100.0);
            ADD_FAILURE() << c.path << ": read without complaint";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

// A large file (here most of it one long text event) is read whole, and its warnings name it.
TEST(MidiFileReader, ReadsFilesOfManyMegabytes) {
    Drevik::Test::TemporaryHome home;
    constexpr std::uint32_t TEXT_BYTES = 20u << 20;
    // The first length byte holds 10 in its low seven bits, and 10 times 2^21 is 20 MiB, the same
    // as TEXT_BYTES. The two must stay in step, or the events after the text would be read from
    // the wrong place.
    Bytes body = {0, 0xFF, 0x01, 0x8A, 0x80, 0x80, 0x00};  // 20 MiB as a variable-length number
    body.resize(body.size() + TEXT_BYTES, 'a');
    // A tempo of zero to provoke a warning, then a note ten ticks later, which is found only if
    // the whole text was passed over.
    body.insert(body.end(), {0, 0xFF, 0x51, 3, 0, 0, 0, 10, 0x90, 60, 100, 0, 0xFF, 0x2F, 0});
    const auto path = home.path() / "long.mid";
    const Bytes file = handMadeFile(0, 96, {body});
    // The stream is a temporary that closes at the end of this statement, so the data is on file
    // before it is read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const MidiSong song = readMidiFile(path, 44100.0);
    expectMessages(song, {{10, 0, 0x90, 60, 100}});
    ASSERT_EQ(song.warnings.size(), 1u);
    // Reading from a path puts that path before the warning; the rest has the form seen with bytes
    // in memory.
    EXPECT_EQ(song.warnings[0],
              path.string() + ": track 1 at tick 0: a tempo of zero microseconds per quarter note, ignored");
}

TEST(MidiFileReader, RefusesSampleRatesThatCannotPlaceEvents) {
    const Bytes file = handMadeFile(0, 96, {{0, 0xFF, 0x2F, 0}});
    // The file itself is valid, so the rate alone causes the refusal. NaN needs a case of its own
    // because it compares false with everything, and a plain test for a rate of zero or less would
    // let it through.
    for (const double rate : {0.0, -44100.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(parseMidiFile(file, rate), std::invalid_argument) << rate;
    }
}

}  // namespace
