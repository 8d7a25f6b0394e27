// drevik-gallery OUTDIR: opens every screen of the editor from the main screen as a finger does,
// in a fresh temporary home of its own, and writes a picture of each at scale 1 into
// OUTDIR/NAME.png, closing it again before the next. When a screen cannot be reached, the window's
// views as drevik ui lists them go to OUTDIR/NAME.failed.json.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "host/HeadlessEditor.hpp"
#include "host/InstrumentHost.hpp"
#include "host/OutputBatch.hpp"
#include "host/ScreenCatalogue.hpp"

namespace {

namespace fs = std::filesystem;
using namespace Drevik::Host;

// The plug-in's window in a host.
constexpr Drevik::UIKit::CGSize WINDOW{1024.0, 573.0};
// Enough for the core to deliver what opening a screen changed.
constexpr double SETTLE_SECONDS = 0.1;

// A folder of the user's alone, removed when the program ends, so the gallery neither reads nor
// changes anybody's documents and settings.
class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (fs::temp_directory_path() / "drevik-gallery-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        root_ = pattern;
        setenv("DREVIK_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    ~TemporaryHome() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-gallery OUTDIR\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        const TemporaryHome home;
        showEditorOfEveryInstrument();
        InstrumentHost instrument;
        OutputBatch outputs;
        HeadlessEditor editor(instrument, WINDOW, 1.0, outputs);
        editor.pass(SETTLE_SECONDS);
        for (const CatalogueScreen& screen : screenCatalogue()) {
            try {
                playScreenSteps(screen, screen.opens, editor);
                editor.pass(SETTLE_SECONDS);
                if (!screenShows(screen, editor.window())) throw std::runtime_error(screen.name + " did not open");
                editor.writeShot(folder / (screen.name + ".png"));
                playScreenSteps(screen, screen.closes, editor);
                editor.pass(SETTLE_SECONDS);
            } catch (const std::runtime_error&) {
                // What the window showed when the fingers lost their way, beside the pictures so far.
                editor.writeViews(folder / (screen.name + ".failed.json"));
                outputs.commit();
                throw;
            }
        }
        outputs.commit();
        std::cout << screenCatalogue().size() << " screens drawn into " << folder.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "drevik-gallery: " << error.what() << '\n';
        return 1;
    }
}
