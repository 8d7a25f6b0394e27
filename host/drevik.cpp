// drevik render IN.mid -o OUT.wav [--sample-rate HZ] [--block FRAMES] [--preset NAME|FILE]
//               [--param ID=VALUE]... [--load-state FILE] [--save-state FILE] [--bits 16|24|32f]
//               [--tail SECONDS]
// drevik render --list-presets
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/RenderCommand.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words.front() != "render") {
        std::cerr << "usage: drevik render IN.mid -o OUT.wav [--sample-rate HZ] [--block FRAMES] "
                     "[--preset NAME|FILE] [--param ID=VALUE]... [--load-state FILE] [--save-state FILE] "
                     "[--bits 16|24|32f] [--tail SECONDS]\n"
                     "       drevik render --list-presets\n";
        return 2;
    }
    const std::vector<std::string> options(words.begin() + 1, words.end());
    return Drevik::Host::runRenderCommand(options, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
