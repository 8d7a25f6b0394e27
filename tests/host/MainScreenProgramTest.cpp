// The main screen through the drevik program, as a person or a check sees it without a display: its
// picture, the keys a script taps heard at their pitch, and the keys in the views listing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/Program.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik::Test;
namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A PNG picture, read whole.
class Picture {
public:
    // A file that cannot be read still gives a surface, with the failure kept in its status. Hence
    // read() has to be checked before a pixel is asked for.
    explicit Picture(const fs::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    // The surface is destroyed with its owner, so a copy would destroy it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool read() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // The pixel at a point given in window points, for a picture at that scale.
    Rgb at(double x, double y, double scale) const {
        // Cairo asks for a flush before the pixels are read directly, so that pending drawing is
        // in them.
        cairo_surface_flush(surface_);
        // Rows are a stride apart, which may be more than four bytes times the width. Coordinates
        // are cut to whole pixels after scaling: x 90.9 is column 90 at scale 1 and 181 at scale
        // 2.
        const unsigned char* row = cairo_image_surface_get_data(surface_) +
                                   static_cast<int>(y * scale) * cairo_image_surface_get_stride(surface_);
        // Cairo keeps a pixel as one 32-bit word in the machine's own byte order, so shifting the
        // word finds the colours on either kind of machine. The top byte is left out.
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(row + 4 * static_cast<int>(x * scale));
        return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
    }

private:
    cairo_surface_t* surface_;
};

bool near(Rgb colour, Rgb expected, int tolerance = 3) {
    return std::abs(colour.r - expected.r) <= tolerance && std::abs(colour.g - expected.g) <= tolerance &&
           std::abs(colour.b - expected.b) <= tolerance;
}

std::string describe(Rgb colour) {
    std::ostringstream text;
    text << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
    return text.str();
}

// The first sounding stretch of the signal from the time on: from where it first rises above the
// threshold to where it stays below it.
std::span<const float> soundingFrom(const std::vector<float>& signal, int rate, double from) {
    constexpr float THRESHOLD = 1e-3f;
    // The clamp keeps the starting point inside the signal when the time lies past its end.
    auto start = std::find_if(signal.begin() + std::min<std::size_t>(signal.size(), std::size_t(from * rate)),
                              signal.end(), [](float x) { return std::fabs(x) > THRESHOLD; });
    auto end = start;
    // The end stays one past the last loud sample, and the stretch is over once more than a
    // twentieth of a second, 2205 samples at 44.1 kHz, has been quiet. Zero crossings within a
    // note are far shorter than that and do not split it.
    for (auto quiet = start; quiet != signal.end(); ++quiet) {
        if (std::fabs(*quiet) > THRESHOLD) end = quiet + 1;
        if (quiet - end > rate / 20) break;
    }
    return {&*start, static_cast<std::size_t>(end - start)};
}

struct MainScreenProgram : ::testing::Test {
    // Set before any run, so that the program started by the test finds the resources of this
    // build.
    MainScreenProgram() { environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR); }

    fs::path in(const char* name) const { return home.path() / name; }
    // The file name is fixed, so a test has one script at a time.
    fs::path script(const std::string& text) const { return home.write("script.txt", text); }
    static ProgramRun drevikUi(std::vector<std::string> words) {
        words.insert(words.begin(), "ui");
        return runProgram(DREVIK_PROGRAM, words);
    }

    TemporaryHome home;
    ScopedEnvironment environment;
};

TEST_F(MainScreenProgram, TheShotShowsTheHeaderTheEditorTheCommonStripAndTheKeyboard) {
    for (const double scale : {1.0, 2.0}) {
        const fs::path shot = in(scale == 1.0 ? "main.png" : "main@2x.png");
        const ProgramRun run =
            drevikUi({"--size", "1024x573", "--scale", std::to_string(int(scale)), "--shot", shot.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture picture(shot);
        ASSERT_TRUE(picture.read());
        EXPECT_EQ(picture.width(), int(1024 * scale));
        EXPECT_EQ(picture.height(), int(573 * scale));
        // Points are in window points and serve both scales. The white key's point is at y 560,
        // below the black keys, which end at 393 + 108 = 501.
        const struct {
            const char* what;
            double x, y;
            Rgb colour;
        } points[] = {
            {"the header", 700, 41, {30, 30, 35}},
            {"the preset name's button", 70, 12, {38, 38, 38}},
            {"the editor's filter panel", 512, 200, {37, 35, 43}},
            {"the orange line atop the oscillator panel", 300, 48, {255, 109, 40}},
            {"a white key's front", 186, 560, {255, 255, 255}},
            {"the keyboard's scroll bar", 1000, 380, {51, 51, 51}},
            {"the screen beside the side-edge button", 10, 400, {0, 0, 0}},
        };
        for (const auto& point : points) {
            const Rgb seen = picture.at(point.x, point.y, scale);
            EXPECT_TRUE(near(seen, point.colour, 6)) << point.what << " at scale " << scale << ": " << describe(seen);
        }
        // A black key, dark; the lit octave lamp, yellow; the common strip, a dark grey.
        const Rgb black = picture.at(209, 450, scale);
        EXPECT_LT(std::max({black.r, black.g, black.b}), 60) << describe(black);
        const Rgb lamp = picture.at(90.9, 411, scale);
        EXPECT_TRUE(lamp.r > 200 && lamp.g > 150 && lamp.b < 120) << describe(lamp);
        const Rgb strip = picture.at(30, 470, scale);
        EXPECT_TRUE(strip.r > 25 && strip.r < 90 && std::abs(strip.r - strip.b) < 12) << describe(strip);
    }
}

TEST_F(MainScreenProgram, KeysTappedByAScriptAreHeardAtTheirPitch) {
    const fs::path wav = in("taps.wav");
    const ProgramRun run = drevikUi({"--script",
                                     script("wait 0.2\n"
                                            "tapview class=Drevik_MusicalKeyView tag=69\n"
                                            "wait 0.7\n"
                                            "tapview class=Drevik_MusicalKeyView tag=76\n"
                                            "wait 0.7\n")
                                         .string(),
                                     "--wav", wav.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const StereoSound sound = readBack(wav);
    ASSERT_TRUE(allFinite(sound.left));
    // Nothing may sound before the first key goes down, so the sound heard later comes from the
    // taps.
    EXPECT_LT(peak(std::span(sound.left).first(std::size_t(0.2 * sound.sampleRate))), 1e-4f);
    // A4, then E5.
    const std::span<const float> first = soundingFrom(sound.left, sound.sampleRate, 0.2);
    // A tap lasts 0.1 s, so the second key goes down at 0.2 + 0.1 + 0.7 = 1.0 s. Searching from
    // 0.9 s skips the first note, provided it has died away by then.
    const std::span<const float> second = soundingFrom(sound.left, sound.sampleRate, 0.9);
    // Guards the pitch measurement: a click or a very short burst would not hold enough periods to
    // tell the frequency.
    ASSERT_GT(first.size(), std::size_t(0.08 * sound.sampleRate));
    ASSERT_GT(second.size(), std::size_t(0.08 * sound.sampleRate));
    // The next semitone is 466 Hz, so 2 Hz of tolerance cannot mistake a neighbouring key for the
    // right one.
    EXPECT_NEAR(peakFrequency(first, sound.sampleRate), 440.0, 2.0);
    EXPECT_NEAR(peakFrequency(second, sound.sampleRate), 659.26, 3.0);
}

TEST_F(MainScreenProgram, TheViewsListingHoldsEveryKeyWithItsNoteAsTagAndItsFrame) {
    const fs::path views = in("views.json");
    const ProgramRun run = drevikUi({"--size", "1024x573", "--views", views.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream file(views);
    const nlohmann::json window = nlohmann::json::parse(file);
    // Ordered by note, so the first and last entries are the lowest and highest keys. Two views
    // with the same tag would share an entry, and the count of 96 would then fall short.
    std::map<int, std::vector<double>> keys;
    // A std::function, because the lambda has to call itself by name for the children.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& view) {
        if (view["class"] == "Drevik_MusicalKeyView")
            keys[view["tag"].get<int>()] = view["frame"].get<std::vector<double>>();
        for (const nlohmann::json& child : view["children"]) walk(child);
    };
    walk(window);
    // Eight octaves from C1, C3 at the keyboard's left edge.
    ASSERT_EQ(keys.size(), 96u);
    EXPECT_EQ(keys.begin()->first, 12);
    EXPECT_EQ(keys.rbegin()->first, 107);
    // White keys are 50 points apart: A4 is twelve white keys above C3, so it starts at 161.8 +
    // 600 = 761.8.
    const struct {
        int note;
        std::vector<double> frame;
    } expected[] = {
        {48, {161.8, 393, 50, 180}},  // C3, white
        {49, {191.8, 393, 35, 108}},  // C#3, black
        {69, {761.8, 393, 50, 180}},  // A4
    };
    for (const auto& key : expected) {
        // Looking up a missing note creates an empty frame, which this stops before it is indexed.
        ASSERT_EQ(keys[key.note].size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(keys[key.note][k], key.frame[k], 0.05) << key.note;
    }
}

}  // namespace
