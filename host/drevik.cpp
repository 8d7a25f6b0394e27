// drevik: renders MIDI files through the instrument; "drevik --help" says how.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/Interruption.hpp"
#include "host/RenderCommand.hpp"

int main(int argc, char** argv) {
    Drevik::Host::catchInterruptions();
    const std::vector<std::string> words(argv + 1, argv + argc);
    const int status = Drevik::Host::runCommandLine(words, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    std::cout.flush();
    if (const int signal = Drevik::Host::interruptingSignal(); signal != 0) Drevik::Host::endBySignal(signal);
    return status;
}
