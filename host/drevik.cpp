// drevik: renders MIDI files through the instrument, shows its editor, plays it; "drevik --help"
// says how.
#include <unistd.h>

#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "host/Interruption.hpp"
#include "host/play/PlayCommand.hpp"
#include "host/RenderCommand.hpp"
#include "host/UiCommand.hpp"

namespace {

using namespace Drevik::Host;

constexpr int EXIT_BAD_INPUT = 2;

// The other commands' forms, after render's own; "drevik --help" tells render's options, as
// rendering is the main job.
const char* const OTHER_USAGE =
    "       drevik ui [--script FILE|-] [--shot FILE.png] [--views FILE.json] [--wav FILE] [--size WxH]\n"
    "                 [--scale S] [--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE]\n"
    "                 [--save-state FILE]\n"
    "       drevik play [--sample-rate HZ] [--buffer FRAMES] [--midi-in CLIENT:PORT] [--script FILE|-]\n"
    "                   [--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE]\n"
    "       drevik --help | --version\n";

int run(std::span<const std::string> words) {
    if (words.empty()) {
        std::cerr << renderUsage() << OTHER_USAGE;
        return EXIT_BAD_INPUT;
    }
    const std::string& command = words.front();
    if (command == "render") return runRenderCommand(words.subspan(1), std::cout, std::cerr, isatty(STDERR_FILENO));
    if (command == "ui") return runUiCommand(words.subspan(1), std::cout, std::cerr);
    if (command == "play") return runPlayCommand(words.subspan(1), std::cout, std::cerr);
    if (command == "-h" || command == "--help") {
        std::cout << renderUsage() << OTHER_USAGE << '\n' << renderHelp();
        return 0;
    }
    if (command == "--version") {
        std::cout << versionText();
        return 0;
    }
    std::cerr << "drevik: unknown command " << command << " (drevik --help)\n";
    return EXIT_BAD_INPUT;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // A render stops cleanly when interrupted; the other commands keep the signals' own actions
    // (the window turns them into quitting).
    if (!words.empty() && words.front() == "render") catchInterruptions();
    const int status = run(words);
    std::cout.flush();
    if (const int signal = interruptingSignal(); signal != 0) endBySignal(signal);
    return status;
}
