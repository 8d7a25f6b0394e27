#ifndef DREVIK_HOST_UICOMMAND_HPP
#define DREVIK_HOST_UICOMMAND_HPP

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "host/InstrumentOptions.hpp"
#include "platform/ui/CGGeometry.hpp"

namespace Drevik::Host {

// What "drevik ui [options]" was asked to do.
struct UiOptions {
    std::optional<std::filesystem::path> script;  // --script FILE, "-" for standard input
    std::optional<std::filesystem::path> shot;    // --shot FILE.png, a picture at the end
    std::optional<std::filesystem::path> views;   // --views FILE.json, the window's tree at the end
    std::optional<std::filesystem::path> wav;     // --wav FILE, what the engine played
    std::optional<UIKit::CGSize> size;            // --size WxH in points; none: the preferred content size
    double scale = 1.0;                           // --scale S, pixels per point
    InstrumentSetup instrument;                   // --preset, --param, --load-state, --save-state
};

// Reads a "WxH" size in points, each side from 1 to 8192; throws UsageError naming the option.
UIKit::CGSize sizeOption(const std::string& option, const std::string& word);

// Reads the words after "ui"; throws UsageError.
UiOptions parseUiOptions(std::span<const std::string> words);

// Runs "drevik ui" on the words after "ui": loads the instrument as drevik render does, shows its
// view controller in a headless window and plays the script in virtual time while the engine
// renders in step, then writes the picture, the listing, the WAV file and the saved state (state
// at the end of the script). Every file appears only once the whole run has succeeded, the
// script's own shots and listings included. A bad option or script line, or a line that fails
// while it runs, gets one line on err (with the script's line number) and the status 2.
int runUiCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err);

}  // namespace Drevik::Host

#endif
