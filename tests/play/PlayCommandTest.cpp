// drevik play as a person runs it, under a virtual X server with SDL's disk audio driver: the
// keys its script tapped on the screen are in what it played, the parameter it was given is in the state it saved
// on quit, the window shows what drevik ui draws for the same script, and nothing underran.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tests/play/ChildProcess.hpp"
#include "tests/play/VirtualDisplay.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik::Test;
namespace fs = std::filesystem;

constexpr int RATE = 48000;
constexpr const char* PROGRAM = DREVIK_PROGRAM;

// Two keys tapped on the screen's keyboard, A4 then E5, 0.6 seconds apart, and then a listing to
// say the script is done.
constexpr const char* SCRIPT =
    "wait 0.3\n"
    "tapview class=Drevik_MusicalKeyView tag=69\n"
    "wait 0.5\n"
    "tapview class=Drevik_MusicalKeyView tag=76\n"
    "wait 0.5\n";

bool waitFor(const fs::path& file, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// An RGB picture, one 0xRRGGBB word a pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Picture readPng(const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                picture.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
            }
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// A window dump of the X server's (xwd): a true-colour ZPixmap of 32 bits a pixel.
Picture readXwd(const fs::path& file) {
    const std::string bytes = fileText(file);
    const auto field = [&](std::size_t index) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = value << 8 | std::uint8_t(bytes[4 * index + k]);
        return value;
    };
    Picture picture;
    if (bytes.size() < 100 || field(2) != 2 || field(11) != 32) return picture;
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const std::uint32_t bytesPerLine = field(12), red = field(14), green = field(15), blue = field(16);
    const std::size_t start = headerSize + 12u * field(19);
    if (bytes.size() < start + std::size_t(bytesPerLine) * height) return picture;
    const auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        return mask == 0 ? 0u : (pixel & mask) >> std::countr_zero(mask) & 0xFF;
    };
    picture.width = int(width);
    picture.height = int(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data() + start + y * bytesPerLine + 4 * x);
            const std::uint32_t pixel = byteOrder == 0 ? p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24
                                                       : std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
            picture.pixels.push_back(channel(pixel, red) << 16 | channel(pixel, green) << 8 | channel(pixel, blue));
        }
    }
    return picture;
}

// The share of pixels whose channels differ by more than the tolerance.
double shareDiffering(const Picture& a, const Picture& b, int tolerance) {
    std::size_t differing = 0;
    for (std::size_t k = 0; k < a.pixels.size(); ++k) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(int(a.pixels[k] >> shift & 0xFF) - int(b.pixels[k] >> shift & 0xFF)) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return double(differing) / double(std::max<std::size_t>(a.pixels.size(), 1));
}

struct PlayCommandTest : ::testing::Test {
    // The editor's interface files and pictures are the build's.
    PlayCommandTest() { environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR); }
    fs::path in(const char* name) const { return home.path() / name; }
    std::map<std::string, std::string> playEnvironment(const std::string& display) const {
        return {
            {"DISPLAY", display},
            {"SDL_AUDIODRIVER", "disk"},
            {"SDL_DISKAUDIOFILE", in("audio.raw").string()},
            // Drawn by SDL's own software renderer onto X's window, with no OpenGL (whose software
            // rasteriser's threads the thread sanitizer cannot see into) behind the window's surface.
            {"SDL_RENDER_DRIVER", "software"},
            {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
            // The X and D-Bus libraries SDL loads keep a little memory to the end.
            {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"},
        };
    }
    TemporaryHome home;
    ScopedEnvironment environment;
};

TEST_F(PlayCommandTest, PlaysTheScriptLiveAndShowsWhatTheHeadlessEditorDraws) {
    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb") && fs::exists("/usr/bin/xwd"))
        << "scripts/setup.sh installs xvfb and x11-apps";
    const VirtualDisplay display(home.path());
    ASSERT_FALSE(display.name().empty()) << fileText(in("xvfb.err"));
    const fs::path done = in("done.json");
    const fs::path script = home.write("script.txt", std::string(SCRIPT) + "views \"" + done.string() + "\"\n");

    ChildProcess play({PROGRAM, "play", "--buffer", "1024", "--script", script.string(), "--param", "1100=0.4",
                       "--save-state", in("state.json").string()},
                      playEnvironment(display.name()), in("play.out"), in("play.err"));
    ASSERT_TRUE(waitFor(done, 60.0)) << fileText(in("play.err"));
    const int dump = runToEnd(
        {"/usr/bin/xwd", "-silent", "-name", "Drevik", "-display", display.name(), "-out", in("window.xwd").string()},
        {}, in("xwd.out"), in("xwd.err"), 20.0);
    EXPECT_EQ(dump, 0) << fileText(in("xwd.err"));
    play.signal(SIGTERM);
    ASSERT_EQ(play.wait(30.0), 0) << fileText(in("play.err"));

    // Closing quit cleanly: the figures, without an underrun at a 1024-frame buffer.
    const std::string figures = fileText(in("play.out"));
    EXPECT_NE(figures.find("frames at 48000 Hz through disk, 0 underruns"), std::string::npos) << figures;
    const std::string errors = fileText(in("play.err"));
    EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors;

    // The two keys, each at its pitch, in the order tapped.
    const std::string raw = fileText(in("audio.raw"));
    std::vector<float> left(raw.size() / 8);
    for (std::size_t k = 0; k < left.size(); ++k) std::memcpy(&left[k], raw.data() + 8 * k, sizeof(float));
    ASSERT_TRUE(allFinite(left));
    // A tap sounds for the tenth of a second its finger stays down and a little after: each note is
    // the stretch from where the sound rises to where it has been quiet for 50 ms.
    const auto loud = [](float x) { return std::fabs(x) > 1e-3f; };
    const auto noteFrom = [&](std::vector<float>::const_iterator from) {
        const auto begin = std::find_if(from, left.cend(), loud);
        auto end = begin;
        for (auto k = begin; k != left.cend() && k - end < RATE / 20; ++k) {
            if (loud(*k)) end = k + 1;
        }
        return std::span<const float>(&*begin, std::size_t(end - begin));
    };
    const std::span<const float> a4 = noteFrom(left.cbegin());
    ASSERT_GT(a4.size(), std::size_t(0.08 * RATE));
    const std::span<const float> e5 = noteFrom(left.cbegin() + (a4.data() - left.data()) + std::ptrdiff_t(a4.size()));
    ASSERT_GT(e5.size(), std::size_t(0.08 * RATE));
    EXPECT_NEAR(peakFrequency(a4, RATE), 440.0, 3.0);
    EXPECT_NEAR(peakFrequency(e5, RATE), 659.26, 4.0);

    // The parameter given on the command line is in the state saved on quit.
    const nlohmann::json state = nlohmann::json::parse(fileText(in("state.json")));
    EXPECT_NEAR(state["data"]["1100"].get<double>(), 0.4, 1e-6);

    // The window shows what drevik ui draws for the same script and parameter.
    const int ui =
        runToEnd({PROGRAM, "ui", "--script", script.string(), "--param", "1100=0.4", "--shot", in("ui.png").string()},
                 {{"ASAN_OPTIONS", "detect_leaks=0"}}, in("ui.out"), in("ui.err"), 60.0);
    fs::remove(done);
    ASSERT_EQ(ui, 0) << fileText(in("ui.err"));
    const Picture window = readXwd(in("window.xwd")), headless = readPng(in("ui.png"));
    ASSERT_GT(headless.width, 0);
    ASSERT_EQ(window.width, headless.width);
    ASSERT_EQ(window.height, headless.height);
    EXPECT_LT(shareDiffering(window, headless, 8), 0.002);
}

TEST_F(PlayCommandTest, WithoutADisplayOrAnAudioDeviceItSaysWhichAndStops) {
    const VirtualDisplay display(home.path());
    ASSERT_FALSE(display.name().empty());
    const struct {
        std::map<std::string, std::string> environment;
        const char* says;
    } cases[] = {
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, "drevik play: no display: "},
        {{{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "none-such"}}, "drevik play: no audio device: "},
    };
    for (const auto& example : cases) {
        std::map<std::string, std::string> environment = example.environment;
        environment["ASAN_OPTIONS"] = "detect_leaks=0";
        EXPECT_EQ(runToEnd({PROGRAM, "play"}, environment, in("out"), in("err"), 60.0), 2);
        const std::string said = fileText(in("err"));
        EXPECT_TRUE(said.starts_with(example.says)) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

}  // namespace
