// The drevik program end to end: its command line, its files and its sound, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/MidiFileWriter.hpp"
#include "tests/host/Program.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;
namespace fs = std::filesystem;

constexpr int TICKS = 480;  // per quarter note; at 120 bpm a second is 960 ticks
constexpr int SECOND = 960;

// The samples from one time to another, in seconds, as a view into signal, which has to outlive
// it. Both ends are cut to the signal's length, so a range past the end comes back shorter or
// empty; from must not be negative or exceed to. At 48000 Hz, 0.5 to 1.5 gives frames 24000 up to
// 72000.
std::span<const float> between(const std::vector<float>& signal, int rate, double from, double to) {
    const auto first = std::min(signal.size(), static_cast<std::size_t>(from * rate));
    const auto last = std::min(signal.size(), static_cast<std::size_t>(to * rate));
    return {signal.data() + first, last - first};
}

double decibels(float level) { return toDecibels(level); }

// Gives each test its own folder holding one default song: A4 for the first half second, then a C
// major chord from 1 to 1.5 s. Without a tail a render of it lasts 1.5 s.
struct DrevikProgram : ::testing::Test {
    DrevikProgram() {
        environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR);
        writeSong(song, [](Host::MidiFileWriter::Track& notes) {
            notes.addNote(0, SECOND / 2, 0, 69, 100);
            for (int key : {60, 64, 67}) notes.addNote(SECOND, SECOND / 2, 0, key, 100);
        });
    }

    // A song at 120 bpm: a conductor track, then the notes.
    static void writeSong(const fs::path& path, const std::function<void(Host::MidiFileWriter::Track&)>& notes) {
        Host::MidiFileWriter writer(1, TICKS);
        writer.addTrack().addTempo(0, 120.0);
        notes(writer.addTrack());
        writer.write(path);
    }

    static ProgramRun drevik(const std::vector<std::string>& words, const std::function<void(pid_t)>& during = {}) {
        return runProgram(DREVIK_PROGRAM, words, during);
    }

    // Names directly inside folder, sorted because a directory iterator gives no fixed order.
    // Whatever a test puts beside folder in home is not listed.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are initialised in this order: folder needs home, and song needs folder.
    TemporaryHome home;
    ScopedEnvironment environment;
    fs::path folder = [this] {
        fs::create_directories(home.path() / "work");
        return fs::canonical(home.path() / "work");
    }();
    fs::path song = folder / "song.mid";
};

TEST_F(DrevikProgram, PrintsHelpAndVersionOnStandardOutputAndNamesAnUnknownOption) {
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* out;  // found in standard output
        const char* err;  // found in standard error
    };
    // An empty string is found at position 0 of any text, so a case with one leaves that stream's
    // content to the check on err below.
    const Case cases[] = {
        {{"--help"}, 0, "--list-params", ""},
        {{"--help"}, 0, "\n       drevik play [", ""},
        {{"-h"}, 0, "--param ID=VALUE", ""},
        {{"render", "--help"}, 0, "usage: drevik render IN.mid -o OUT.wav", ""},
        {{"render", "-h"}, 0, "examples:", ""},
        {{"--version"}, 0, "drevik 0.1\nengine: ", ""},
        {{"render", "--version"}, 0, "drevik 0.1\nengine: ", ""},
        {{}, 2, "", "usage: drevik render"},
        {{"sing"}, 2, "", "unknown command sing"},
        {{"render", "song.mid", "-o", "out.wav", "--loud"}, 2, "", "unknown option --loud"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = drevik(c.words);
        const std::string words = c.words.empty() ? "(none)" : c.words.back();
        EXPECT_EQ(run.status, c.status) << words;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << words << ": " << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << words << ": " << run.err;
        // Standard error holds text exactly when the status is not 0, so help that was asked for
        // stays off it.
        EXPECT_EQ(run.err.empty(), c.status == 0) << words << ": " << run.err;
    }
}

TEST_F(DrevikProgram, ListsEveryHostParameterAndSetsOneByItsIdentifier) {
    const ProgramRun list = drevik({"render", "--list-params"});
    ASSERT_EQ(list.status, 0) << list.err;
    // Counts lines, so adding or dropping a listed parameter means changing this number too.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 117);
    EXPECT_NE(list.out.find("1100\tMASTER_VOLUME\tMaster Volume\t0..1\tdefault 0.75 "), std::string::npos);

    std::vector<StereoSound> takes;
    // The first two name one parameter by its name and by its number; the third sets the default
    // from the list and serves as the reference.
    for (const char* parameter : {"MASTER_VOLUME=0.4", "1100=0.4", "MASTER_VOLUME=0.75"}) {
        const fs::path wav = folder / "take.wav";
        const ProgramRun run =
            drevik({"render", song.string(), "-o", wav.string(), "--param", parameter, "--tail", "0", "--bits", "32f"});
        ASSERT_EQ(run.status, 0) << run.err;
        takes.push_back(readBack(wav));
    }
    EXPECT_EQ(takes[0].left, takes[1].left);
    // A straight amplitude scale would give 0.4 / 0.75, about 0.53, and fail, so the level has to
    // fall faster than the parameter.
    EXPECT_LT(rms(takes[0].left), 0.5f * rms(takes[2].left));
    const ProgramRun unknown = drevik({"render", song.string(), "-o", "x.wav", "--param", "MASTER_VOLUMES=0.4"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no parameter MASTER_VOLUMES (see --list-params)"), std::string::npos) << unknown.err;
}

// Through a symlink, into a FIFO that another process reads, to standard output, over a file
// whose permissions stay: the WAV file arrives whole and nothing else is replaced.
TEST_F(DrevikProgram, WritesWhereTheOutputLeadsAndReplacesNothingByAccident) {
    const fs::path real = folder / "real.wav", link = folder / "link.wav";
    // The target is relative to the link's own folder and does not exist yet, so the first render
    // has to create it through a dangling link.
    fs::create_symlink("real.wav", link);
    const ProgramRun throughLink = drevik({"render", song.string(), "-o", link.string(), "--tail", "0"});
    ASSERT_EQ(throughLink.status, 0) << throughLink.err;
    EXPECT_TRUE(fs::is_symlink(link));
    const StereoSound reference = readBack(real);
    // Rules out silence, which would make the comparisons with reference below pass for nothing.
    EXPECT_GT(rms(reference.left), 1e-3f);
    // Once more through the link, now onto the existing file.
    ASSERT_EQ(drevik({"render", song.string(), "-o", link.string(), "--tail", "0"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBack(real).left, reference.left);

    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path received = home.path() / "received.wav";
    // Opening a FIFO for writing waits for a reader, and the call to drevik waits for the program,
    // so cat has to be running first.
    const pid_t reader = startProgram("/bin/cat", {fifo.string()}, received);
    const ProgramRun intoFifo = drevik({"render", song.string(), "-o", fifo.string(), "--tail", "0"});
    EXPECT_EQ(waitForProgram(reader), 0);
    ASSERT_EQ(intoFifo.status, 0) << intoFifo.err;
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(readBack(received).left, reference.left);

    // The length to expect is the song's end: 960 + 480 ticks is 1440, and 1440 / 960 is 1.50 s.
    const ProgramRun toStandardOutput = drevik({"render", song.string(), "-o", "-", "--tail", "0"});
    ASSERT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    // The figures go to standard error, out of the WAV file's way.
    EXPECT_NE(toStandardOutput.err.find("standard output: 1.50 s, peak "), std::string::npos) << toStandardOutput.err;
    const fs::path piped = home.path() / "piped.wav";
    std::ofstream(piped, std::ios::binary) << toStandardOutput.out;
    EXPECT_EQ(readBack(piped).left, reference.left);

    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // Sixteen bits this time, so the subtype read back shows that the file really was written
    // again.
    ASSERT_EQ(drevik({"render", song.string(), "-o", real.string(), "--tail", "0", "--bits", "16"}).status, 0);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    EXPECT_EQ(readBack(real).subtype, SF_FORMAT_PCM_16);
    // No temporary file is left behind; received.wav and piped.wav lie in home, outside folder.
    EXPECT_EQ(files(), (std::vector<std::string>{"link.wav", "pipe", "real.wav", "song.mid"}));
}

TEST_F(DrevikProgram, RefusesAnOutputThatIsAFileTheRenderReads) {
    const fs::path state = folder / "state.json", alias = folder / "alias.mid";
    // Makes a real state file for the load case to aim at; the sound file is only a by-product and
    // is removed.
    ASSERT_EQ(drevik({"render", song.string(), "-o", (folder / "first.wav").string(), "--save-state", state.string(),
                      "--tail", "0"})
                  .status,
              0);
    fs::remove(folder / "first.wav");
    fs::create_symlink("song.mid", alias);
    const std::string songBytes = fileText(song), stateBytes = fileText(state);
    // The output is the song itself, then a symlink to it, then its real path spelled with a dot
    // while the input is the link, then the loaded state. The last two turn the saved state
    // against the song and against the output.
    const std::vector<std::vector<std::string>> cases = {
        {song.string(), "-o", song.string()},
        {song.string(), "-o", alias.string()},
        {alias.string(), "-o", (folder / "." / "song.mid").string()},
        {song.string(), "-o", state.string(), "--load-state", state.string()},
        {song.string(), "-o", (folder / "new.wav").string(), "--save-state", song.string()},
        {song.string(), "-o", (folder / "new.wav").string(), "--save-state", (folder / "new.wav").string()},
    };
    for (const auto& words : cases) {
        std::vector<std::string> command = {"render"};
        command.insert(command.end(), words.begin(), words.end());
        const ProgramRun run = drevik(command);
        EXPECT_EQ(run.status, 2) << words[2];
        EXPECT_NE(run.err.find(", which it would overwrite\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(fileText(song), songBytes);
    EXPECT_EQ(fileText(state), stateBytes);
    // new.wav is missing from the list: a refused command leaves no output.
    EXPECT_EQ(files(), (std::vector<std::string>{"alias.mid", "song.mid", "state.json"}));
}

// The render is far longer than the test waits; the signal comes once the output is open.
TEST_F(DrevikProgram, AnInterruptionLeavesNoFileAndEndsTheProgramByItsSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // About 61.5 s at 192000 Hz in blocks of one frame is some 11.8 million blocks.
        const ProgramRun run =
            drevik({"render", song.string(), "-o", (folder / "long.wav").string(), "--save-state",
                    (folder / "long.json").string(), "--tail", "60", "--block", "1", "--sample-rate", "192000"},
                   [this, signal](pid_t process) {
                       bool rendering = false;
                       // Polls every 50 ms and gives up after 600 turns, about 30 s.
                       for (int wait = 0; wait < 600 && !rendering; ++wait) {
                           std::this_thread::sleep_for(std::chrono::milliseconds(50));
                           rendering = hasFileOpenIn(process, folder);
                       }
                       // Not an assertion: that would leave the callback before kill, and the
                       // render would run on to its end.
                       EXPECT_TRUE(rendering) << "the output was never opened";
                       ::kill(process, signal);
                   });
        EXPECT_EQ(run.signal, signal) << run.err;
        EXPECT_EQ(files(), std::vector<std::string>{"song.mid"}) << signal;
    }
}

TEST_F(DrevikProgram, PlaysEveryNoteOfMultitrackFilesAndSkipsABrokenMetaEvent) {
    struct Case {
        const char* name;
        std::function<void(Host::MidiFileWriter&)> tracks;
        const char* warning;  // on standard error, or nothing
    };
    // A4 from one to two seconds in each.
    const Case cases[] = {
        {"a later track ends its own note where an earlier one strikes the key",
         [](Host::MidiFileWriter& writer) {
             writer.addTrack().addNote(SECOND, SECOND, 0, 69, 100);
             // This note ends at tick 960, just where the first track strikes the same key on
             // another channel. Its release must not silence the new note.
             writer.addTrack().addNote(0, SECOND, 1, 69, 100);
         },
         ""},
        {"a time signature of 0/4",
         [](Host::MidiFileWriter& writer) {
             Host::MidiFileWriter::Track& notes = writer.addTrack();
             // The second byte is a power of two: 0 beats over 2^2 is 0/4.
             const std::uint8_t noBeats[] = {0, 2, 24, 8};
             notes.addMeta(SECOND / 2, 0x58, noBeats);
             notes.addNote(SECOND, SECOND, 0, 69, 100);
         },
         "drevik render: warning: " /* the file */},
    };
    for (const Case& c : cases) {
        Host::MidiFileWriter writer(1, TICKS);
        writer.addTrack().addTempo(0, 120.0);
        c.tracks(writer);
        const fs::path midi = folder / "case.mid", wav = folder / "case.wav";
        writer.write(midi);
        const ProgramRun run = drevik({"render", midi.string(), "-o", wav.string(), "--tail", "0.2", "--bits", "32f"});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        if (*c.warning == '\0') {
            EXPECT_EQ(run.err, "") << c.name;
        } else {
            // The tempo track counts as track 1, so the event is in track 2, and SECOND / 2 is
            // tick 480.
            EXPECT_EQ(run.err, std::string(c.warning) + midi.string() +
                                   ": track 2 at tick 480: a time signature of 0/2^2, ignored\n");
        }
        const StereoSound sound = readBack(wav);
        // Starts 0.2 s after the strike and stops 0.1 s before the release, so only the held note
        // is measured.
        EXPECT_GT(decibels(rms(between(sound.left, sound.sampleRate, 1.2, 1.9))), -40.0) << c.name;
        // The neighbouring semitones lie about 25 Hz away, so a tolerance of 2 Hz accepts only A4.
        EXPECT_NEAR(peakFrequency(between(sound.left, sound.sampleRate, 1.2, 1.9), sound.sampleRate), 440.0, 2.0)
            << c.name;
    }
}

// A chord at the very first sample against the same chord later, on the same place in a block
// (two seconds at 48 kHz are whole blocks of 64 and of 256 frames).
TEST_F(DrevikProgram, TheFirstChordOfASongStartsAsTheSameChordLater) {
    writeSong(song, [](Host::MidiFileWriter::Track& notes) {
        for (int key : {60, 64, 67}) {
            notes.addNote(0, SECOND / 2, 0, key, 100);
            notes.addNote(2 * SECOND, SECOND / 2, 0, key, 100);
        }
    });
    for (const char* block : {"64", "256"}) {
        const fs::path wav = folder / "chords.wav";
        const ProgramRun run = drevik({"render", song.string(), "-o", wav.string(), "--sample-rate", "48000", "--block",
                                       block, "--tail", "0", "--bits", "32f"});
        ASSERT_EQ(run.status, 0) << run.err;
        const StereoSound sound = readBack(wav);
        // Only 2 ms, 96 frames: long enough for the attack to show, short enough that a late or
        // softened start would move the level.
        const double first = decibels(rms(between(sound.left, 48000, 0.0, 0.002)));
        const double later = decibels(rms(between(sound.left, 48000, 2.0, 2.002)));
        // Without this floor two silent starts could match.
        EXPECT_GT(later, -60.0) << block;
        EXPECT_NEAR(first, later, 0.5) << block;
    }
}

// A release of about four seconds: the old fixed tail of two seconds cut it while it still rang.
TEST_F(DrevikProgram, TheDefaultTailLetsALongReleaseDieAwayAndAFixedOneStaysFixed) {
    writeSong(song, [](Host::MidiFileWriter::Track& notes) { notes.addNote(0, SECOND / 4, 0, 57, 110); });
    const fs::path wav = folder / "release.wav";
    const std::vector<std::string> common = {"render",  song.string(),    "-o",     wav.string(),
                                             "--param", "AMP_ENV_R=0.75", "--bits", "32f"};
    // No --tail here, so the program decides when the sound has ended.
    const ProgramRun untilQuiet = drevik(common);
    ASSERT_EQ(untilQuiet.status, 0) << untilQuiet.err;
    const StereoSound sound = readBack(wav);
    const double seconds = double(sound.left.size()) / sound.sampleRate;
    EXPECT_GT(decibels(peak(between(sound.left, sound.sampleRate, 2.2, 2.25))), -60.0) << "rings past two seconds";
    // The end is quiet in both channels, so the render did not stop while the note rang.
    EXPECT_LT(decibels(peak(between(sound.left, sound.sampleRate, seconds - 0.5, seconds))), -60.0);
    EXPECT_LT(decibels(peak(between(sound.right, sound.sampleRate, seconds - 0.5, seconds))), -60.0);

    std::vector<std::string> fixed = common;
    fixed.insert(fixed.end(), {"--tail", "0.5"});
    ASSERT_EQ(drevik(fixed).status, 0);
    // A quarter second of note and half a second of tail: at 44100 Hz, 33075 frames, with no
    // extension for the ringing release.
    EXPECT_EQ(readBack(wav).left.size(), std::size_t(0.75 * sound.sampleRate));
}

// Full scale reached on purpose: the summary says how often and where first.
TEST_F(DrevikProgram, ReportsSamplesAtFullScale) {
    writeSong(song, [](Host::MidiFileWriter::Track& notes) {
        // Eight keys at top velocity, all struck at one second, with the three levels below at 1
        // to drive the sum to full scale.
        for (int key : {36, 40, 43, 48, 52, 55, 60, 64}) notes.addNote(SECOND, SECOND, 0, key, 127);
    });
    const ProgramRun loud =
        drevik({"render", song.string(), "-o", (folder / "loud.wav").string(), "--preset", "Struck Keys", "--param",
                "MASTER_VOLUME=1", "--param", "COMMON_VOLUME=1", "--param", "AMP_LEVEL=1", "--tail", "0"});
    ASSERT_EQ(loud.status, 0) << loud.err;
    // Matches a first sample from 1.00 s to just under 1.10 s, right after the strike.
    EXPECT_NE(loud.err.find(" samples reached full scale, the first at 1.0"), std::string::npos) << loud.err;
    // The default song without those settings is the counterpart: a plain render to a file prints
    // nothing on standard error.
    const ProgramRun quiet = drevik({"render", song.string(), "-o", (folder / "quiet.wav").string(), "--tail", "0"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
