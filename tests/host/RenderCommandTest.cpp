/*
 * Calls the render command inside the test process and checks its exit status, its messages and
 * the WAV files it writes. The fixture puts a short MIDI song into a new temporary home for each
 * test; run passes the words of a command line and returns what came back; readBack loads the
 * finished file, and between cuts out the seconds to measure. Where the tests compare samples for
 * equality they render 32-bit float files without a tail, and count on the same input giving the
 * same samples each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "host/EngineHost.hpp"
#include "host/FactorySounds.hpp"
#include "host/MidiFileWriter.hpp"
#include "host/RenderCommand.hpp"
#include "host/SongRenderer.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;
namespace fs = std::filesystem;

// No successful render here passes --sample-rate, so the command's default has to be this value
// for the time windows to fit; the first test checks that.
constexpr int RATE = 44100;
constexpr int TICKS = 480;  // per quarter note; at 120 BPM a second is 960 ticks

// A4 from 0 to 1 s, silence, then a C major triad from 1.6 to 2.6 s.
void writeTestSong(const fs::path& path) {
    Host::MidiFileWriter writer(1, TICKS);
    Host::MidiFileWriter::Track& conductor = writer.addTrack();
    conductor.addTempo(0, 120.0);
    Host::MidiFileWriter::Track& notes = writer.addTrack();
    // Ticks are seconds times 960, so the triad's 1536 is 1.6 s and its end at 2496 is 2.6 s. Key
    // 69 is the A at 440 Hz.
    notes.addNote(0, 960, 0, 69, 100);
    for (int key : {60, 64, 67}) notes.addNote(1536, 960, 0, key, 100);
    writer.write(path);
}

struct Command {
    int status = 0;
    std::string out, err;
};

// words holds the arguments alone, without a program name.
Command run(std::vector<std::string> words) {
    std::ostringstream out, err;
    Command command;
    command.status = Host::runRenderCommand(words, out, err, false);
    command.out = out.str();
    command.err = err.str();
    return command;
}

// A view, not a copy: signal must outlive it, and to must not pass the sound's end, as nothing is
// checked here. 0.3 to 0.9 s starts at sample 13230 and covers 26460 samples.
std::span<const float> between(const std::vector<float>& signal, double from, double to) {
    return {signal.data() + static_cast<std::size_t>(from * RATE), static_cast<std::size_t>((to - from) * RATE)};
}

// The largest second difference at block edges and elsewhere.
std::pair<float, float> curvature(std::span<const float> signal, unsigned block, std::size_t offset) {
    float atEdges = 0.0f, elsewhere = 0.0f;
    for (std::size_t k = 1; k + 1 < signal.size(); ++k) {
        // Zero on a straight line and small on a smooth wave, but a sudden step of height h adds
        // about h.
        const float bend = std::fabs(signal[k + 1] - 2.0f * signal[k] + signal[k - 1]);
        // k + offset is the sample's place in the whole file. With blocks of 64, the remainders
        // 63, 0 and 1 count as an edge, so a step between two blocks falls among them.
        const bool edge = (k + offset) % block <= 1 || (k + offset) % block == block - 1;
        (edge ? atEdges : elsewhere) = std::max(edge ? atEdges : elsewhere, bend);
    }
    return {atEdges, elsewhere};
}

struct RenderCommandTest : ::testing::Test {
    RenderCommandTest() { writeTestSong(song); }

    // A saw through the first filter at about 520 Hz, so the wave is smooth enough for a step at
    // a block edge to show, and a level that decays all through the note.
    fs::path smoothSound() {
        Host::SongRenderer renderer(RATE, 64);
        Cendrova::Parameters& parameters = renderer.engine().parameters;
        const auto host = ParameterObserver::TOKEN_HOST;
        const auto plain = AutomationEventType::NO_GESTURE;
        // A later test looks for this 0.4 in the saved text, so the two values must change
        // together.
        parameters.filter1.FREQ.setValue(0.4f, host, plain);
        parameters.amp.AMP_ENV_D.setValue(0.6f, host, plain);
        parameters.amp.AMP_ENV_S.setValue(0.3f, host, plain);
        Cendrova::AudioEngine& engine = renderer.engine();
        const fs::path path = home.path() / "Smooth.cendrova_snd";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(path) << engine.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
        return path;
    }

    // home must stay declared before song, whose path is built from it; both exist when the
    // constructor writes the song.
    TemporaryHome home;
    fs::path song = home.path() / "test.mid";
};

TEST_F(RenderCommandTest, PlaysThePitchesAndSilencesOfTheFile) {
    const fs::path wav = home.path() / "out.wav";
    // The last note ends at 2.6 s and the tail adds 0.3 s, which gives the 2.90 s and the 127890
    // samples expected below.
    const Command command = run({song.string(), "-o", wav.string(), "--block", "64", "--tail", "0.3"});
    ASSERT_EQ(command.status, 0) << command.err;
    // The test's resource folder is empty.
    EXPECT_EQ(command.err, "drevik render: warning: no factory sounds in the resource folder " +
                               home.resourceRoot().string() + " (DREVIK_RESOURCES names it)\n");
    EXPECT_NE(command.out.find("out.wav: 2.90 s, peak "), std::string::npos) << command.out;
    EXPECT_NE(command.out.find(" dBFS, "), std::string::npos);
    EXPECT_NE(command.out.find("x real time\n"), std::string::npos);

    const StereoSound sound = readBack(wav);
    EXPECT_EQ(sound.sampleRate, RATE);
    EXPECT_EQ(sound.subtype, SF_FORMAT_PCM_24);
    ASSERT_EQ(sound.left.size(), static_cast<std::size_t>(2.9 * RATE));
    EXPECT_NEAR(peakFrequency(between(sound.left, 0.3, 0.9), RATE), 440.0, 1.0);
    EXPECT_NEAR(peakFrequency(between(sound.right, 0.3, 0.9), RATE), 440.0, 1.0);
    // The note ends at 1 s; by 1.2 s its release must have dropped below 1e-4, or -80 dB of full
    // scale.
    EXPECT_LT(peak(between(sound.left, 1.2, 1.55)), 1e-4f);

    const std::vector<double> spectrum = magnitudeSpectrum(between(sound.left, 1.8, 2.55));
    // A real signal's spectrum has half the transform length plus one bins: 1025 bins would mean a
    // length of 2048.
    const std::size_t fft = 2 * (spectrum.size() - 1);
    // 300 Hz lies between the C and the E of the triad, so it measures the background that each
    // note must exceed thirtyfold, about 29.5 dB.
    const double between34 = magnitudeAt(spectrum, 300.0, RATE, fft);
    for (double hz : {261.63, 329.63, 392.0}) {
        EXPECT_GT(magnitudeAt(spectrum, hz, RATE, fft), 30.0 * between34) << hz;
    }
}

TEST_F(RenderCommandTest, BlockSizesChangeNeitherPitchNorLevelAndLeaveNoEdges) {
    const fs::path sound = smoothSound();
    std::vector<StereoSound> renders;
    // The order matters: the loop further down takes renders[0] for 64 and renders[1] for 512.
    for (const char* block : {"64", "512"}) {
        const fs::path wav = home.path() / (std::string("block") + block + ".wav");
        const Command command =
            run({song.string(), "-o", wav.string(), "--block", block, "--preset", sound.string(), "--bits", "32f"});
        ASSERT_EQ(command.status, 0) << command.err;
        renders.push_back(readBack(wav));
    }
    const auto a = between(renders[0].left, 0.3, 0.9), b = between(renders[1].left, 0.3, 0.9);
    EXPECT_NEAR(peakFrequency(a, RATE), peakFrequency(b, RATE), 0.1);
    EXPECT_NEAR(toDecibels(rms(a) / rms(b)), 0.0, 0.1);
    const auto chordA = between(renders[0].left, 1.8, 2.5), chordB = between(renders[1].left, 1.8, 2.5);
    EXPECT_NEAR(toDecibels(rms(chordA) / rms(chordB)), 0.0, 0.1);

    for (int r = 0; r < 2; ++r) {
        const unsigned block = r == 0 ? 64 : 512;
        // Both starts are note starts, and 0.9 s stays inside a note of 1 s, so no release is
        // measured.
        for (double start : {0.0, 1.6}) {
            const auto part = between(renders[r].left, start, start + 0.9);
            // The part from 1.6 s begins at sample 70560, which is 32 samples into a block of 64
            // and 416 into one of 512; without this offset the edges would be sought in the wrong
            // places.
            const auto [atEdges, elsewhere] = curvature(part, block, static_cast<std::size_t>(start * RATE));
            EXPECT_LE(atEdges, 1.5f * elsewhere) << block << " at " << start;
        }
    }
}

TEST_F(RenderCommandTest, BadInputGetsOneLineAndStatusTwoAndLeavesNoFile) {
    const fs::path wav = home.path() / "bad.wav";
    const fs::path notMidi = home.write("notes.mid", "this is not a MIDI file\n");
    const fs::path notSound = home.write("broken.cendrova_snd", "nothing to read");
    // Valid JSON, but without the DrevikData entry a saved state has.
    const fs::path otherState = home.write("other.json", "{\"type\": 1635085685, \"data\": {}}");
    const fs::path unreadableState = home.write("unreadable.json", "{\"DrevikData\": \"not a state\"}");
    // A factory preset that is listed but does not load.
    home.write("resources/Sound Presets/Factory/Broken.cendrova_snd", "nothing to read");
    // Each entry spoils one thing in a command that would otherwise work. 12.5, 0.1.5, 22050-3 and
    // 0.5x start with a usable number, so the whole word has to be checked and not just its
    // beginning. nan is neither below nor above any limit, so a plain range comparison can miss
    // it. The last two entries leave out the output and the song.
    const std::vector<std::vector<std::string>> cases = {
        {(home.path() / "missing.mid").string(), "-o", wav.string()},
        {notMidi.string(), "-o", wav.string()},
        {song.string(), "-o", (home.path() / "no/such/folder/out.wav").string()},
        {song.string(), "-o", wav.string(), "--sample-rate", "1000"},
        {song.string(), "-o", wav.string(), "--block", "5000"},
        {song.string(), "-o", wav.string(), "--block", "12.5"},
        {song.string(), "-o", wav.string(), "--bits", "8"},
        {song.string(), "-o", wav.string(), "--tail", "-1"},
        {song.string(), "-o", wav.string(), "--tail", "nan"},
        {song.string(), "-o", wav.string(), "--tail", "0.1.5"},
        {song.string(), "-o", wav.string(), "--sample-rate", "22050-3"},
        {song.string(), "-o", wav.string(), "--param", "1100=0.5x"},
        {song.string(), "-o", wav.string(), "--preset", notSound.string()},
        {song.string(), "-o", wav.string(), "--preset", (home.path() / "none").string()},
        {song.string(), "-o", wav.string(), "--loud"},
        {song.string(), "-o", wav.string(), "--preset", "No Such Preset"},
        {song.string(), "-o", wav.string(), "--preset", "Broken"},
        {song.string(), "-o", wav.string(), "--param", "99999=0.5"},
        {song.string(), "-o", wav.string(), "--param", "1100=1.5"},
        {song.string(), "-o", wav.string(), "--param", "1100"},
        {song.string(), "-o", wav.string(), "--param", "volume=0.5"},
        {song.string(), "-o", wav.string(), "--load-state", (home.path() / "none.json").string()},
        {song.string(), "-o", wav.string(), "--load-state", notSound.string()},
        {song.string(), "-o", wav.string(), "--load-state", otherState.string()},
        {song.string(), "-o", wav.string(), "--load-state", unreadableState.string()},
        {song.string()},
        {"-o", wav.string()},
    };
    for (const auto& words : cases) {
        const Command command = run(words);
        EXPECT_EQ(command.status, 2) << words.back();
        EXPECT_TRUE(command.out.empty());
        EXPECT_TRUE(command.err.starts_with("drevik render: ")) << command.err;
        // Exactly one line: no warning may come along with the error.
        EXPECT_EQ(std::count(command.err.begin(), command.err.end(), '\n'), 1) << command.err;
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(home.path())) {
        // Names with a leading dot are looked for too, so that an unfinished file under a hidden
        // name would be noticed. Subfolders are not searched.
        if (entry.path().extension() == ".wav" || entry.path().filename().string().starts_with(".")) {
            left.push_back(entry.path());
        }
    }
    EXPECT_TRUE(left.empty());
}

TEST(RenderOptions, APresetWithASlashOrTheSoundDocumentExtensionIsAFileElseAFactoryPresetName) {
    // None of these files is created here: the spelling of the word alone decides. Warm.cendrova
    // shows that a similar extension is not enough.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Warm Pad", false}, {"Warm.cendrova_snd", true}, {"sounds/Warm", true}, {"Warm.cendrova", false}};
    for (const auto& [preset, isFile] : cases) {
        const std::vector<std::string> words = {"in.mid", "-o", "out.wav", "--preset", preset};
        const Host::RenderOptions options = Host::parseRenderOptions(words);
        EXPECT_EQ(options.instrument.soundDocument.has_value(), isFile) << preset;
        EXPECT_EQ(options.instrument.factoryPreset.has_value(), !isFile) << preset;
    }
}

// The factory presets the audio unit offers are the resources' factory sound documents.
TEST_F(RenderCommandTest, ListsTheFactoryPresetsAndRendersOneByName) {
    const fs::path smooth = smoothSound();
    const fs::path factory = home.resourceRoot() / "Sound Presets" / "Factory";
    fs::create_directories(factory);
    fs::copy_file(smooth, factory / "Smooth.cendrova_snd");
    std::ifstream smoothText(smooth);
    std::string brighter((std::istreambuf_iterator<char>(smoothText)), std::istreambuf_iterator<char>());
    const std::size_t frequency = brighter.find("FLT_1_FREQ\t0.4");
    ASSERT_NE(frequency, std::string::npos);
    // FLT_1_FREQ is 10 characters, the tab 1 and 0.4 another 3, so 14 are replaced and any further
    // digits stay.
    brighter.replace(frequency, 14, "FLT_1_FREQ\t0.9");
    home.write("resources/Sound Presets/Factory/Another.cendrova_snd", brighter);
    const Command list = run({"--list-presets"});
    ASSERT_EQ(list.status, 0) << list.err;
    // Another was written after Smooth but is expected first: the numbers go by name.
    EXPECT_EQ(list.out, "0\tAnother\n1\tSmooth\n");

    std::vector<StereoSound> renders;
    // By its name, by its file and by the number the list gives it.
    for (const std::string& preset : {std::string("Smooth"), smooth.string(), std::string("1")}) {
        const fs::path wav = home.path() / "preset.wav";
        const Command command =
            run({song.string(), "-o", wav.string(), "--preset", preset, "--bits", "32f", "--tail", "0"});
        ASSERT_EQ(command.status, 0) << command.err;
        renders.push_back(readBack(wav));
    }
    // Rules out that the equal renders below are merely silent.
    EXPECT_GT(rms(renders[0].left), 1e-3f);
    EXPECT_EQ(renders[0].left, renders[1].left);
    EXPECT_EQ(renders[0].left, renders[2].left);
    const Command another = run({song.string(), "-o", (home.path() / "another.wav").string(), "--preset", "Another",
                                 "--bits", "32f", "--tail", "0"});
    ASSERT_EQ(another.status, 0) << another.err;
    // The two documents differ in the filter frequency alone, so this fails if the name given has
    // no effect.
    EXPECT_NE(readBack(home.path() / "another.wav").left, renders[0].left);
}

// The test's resource folder has no struck-string samples: a sound that needs them still renders,
// with a warning that names each missing file.
TEST_F(RenderCommandTest, SaysWhichSamplesASoundIsMissing) {
    // This engine only serves to turn the sound into a document; the render itself goes through
    // run.
    Host::EngineHost writer;
    const auto sounds = Host::factorySounds();
    const auto struck =
        std::find_if(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == "Struck Keys"; });
    ASSERT_NE(struck, sounds.end());
    const fs::path document = home.write("Struck.cendrova_snd", Host::factorySoundDocument(writer.engine(), *struck));
    const Command command =
        run({song.string(), "-o", (home.path() / "struck.wav").string(), "--preset", document.string(), "--tail", "0"});
    ASSERT_EQ(command.status, 0) << command.err;
    for (const char* sample : {"strkstr-ap_c3.wav", "strkstr-ep_c3.wav"}) {
        const std::string line = "drevik render: warning: the sound's struck-string oscillator has no sample " +
                                 (home.resourceRoot() / "Data" / "Sample" / sample).string() + "\n";
        EXPECT_NE(command.err.find(line), std::string::npos) << command.err;
    }
}

TEST_F(RenderCommandTest, ParametersAndASavedStateCarryTheSoundToTheNextRender) {
    const fs::path state = home.path() / "state.json";
    const fs::path first = home.path() / "first.wav", second = home.path() / "second.wav";
    // The master volume down, the first filter darker.
    const Command saving = run({song.string(), "-o", first.string(), "--param", "1100=0.4", "--param", "15110=0.35",
                                "--save-state", state.string(), "--bits", "32f", "--tail", "0"});
    ASSERT_EQ(saving.status, 0) << saving.err;
    const Command plain = run({song.string(), "-o", second.string(), "--bits", "32f", "--tail", "0"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Both files are read here because the last render writes over second.
    const StereoSound changed = readBack(first), unchanged = readBack(second);
    EXPECT_LT(rms(between(changed.left, 0.3, 0.9)), 0.8f * rms(between(unchanged.left, 0.3, 0.9)));

    std::ifstream in(state);
    const nlohmann::json saved = nlohmann::json::parse(in);
    ASSERT_TRUE(saved.contains("DrevikData"));
    EXPECT_NEAR(saved["data"]["1100"].get<double>(), 0.4, 1e-6);

    const Command loading =
        run({song.string(), "-o", second.string(), "--load-state", state.string(), "--bits", "32f", "--tail", "0"});
    ASSERT_EQ(loading.status, 0) << loading.err;
    // No --param is given this time, so the equality shows that the state file alone restores both
    // changes.
    EXPECT_EQ(readBack(second).left, changed.left);
}

}  // namespace
