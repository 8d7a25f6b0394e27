// drevik render IN.mid -o OUT.wav [--sample-rate HZ] [--block FRAMES] [--preset NAME|FILE]
//               [--param ID=VALUE]... [--load-state FILE] [--save-state FILE] [--bits 16|24|32f]
//               [--tail SECONDS]
// drevik render --list-presets
// drevik ui [--script FILE|-] [--shot FILE.png] [--views FILE.json] [--wav FILE] [--size WxH] [--scale S]
//           [--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE]
// drevik play [--sample-rate HZ] [--buffer FRAMES] [--midi-in CLIENT:PORT] [--script FILE|-]
//             [--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE]
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/play/PlayCommand.hpp"
#include "host/RenderCommand.hpp"
#include "host/UiCommand.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "ui") {
        return Drevik::Host::runUiCommand(std::span(words).subspan(1), std::cout, std::cerr);
    }
    if (!words.empty() && words.front() == "play") {
        return Drevik::Host::runPlayCommand(std::span(words).subspan(1), std::cout, std::cerr);
    }
    if (words.empty() || words.front() != "render") {
        std::cerr
            << "usage: drevik render IN.mid -o OUT.wav [--sample-rate HZ] [--block FRAMES] "
               "[--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE] "
               "[--bits 16|24|32f] [--tail SECONDS]\n"
               "       drevik render --list-presets\n"
               "       drevik ui [--script FILE|-] [--shot FILE.png] [--views FILE.json] [--wav FILE] "
               "[--size WxH] [--scale S] [--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] "
               "[--save-state FILE]\n"
               "       drevik play [--sample-rate HZ] [--buffer FRAMES] [--midi-in CLIENT:PORT] [--script FILE|-] "
               "[--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE]\n";
        return 2;
    }
    const std::vector<std::string> options(words.begin() + 1, words.end());
    return Drevik::Host::runRenderCommand(options, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
