/*
 * Starts Xvfb as a child process and reads the display number it chose from a pipe.
 */
#include "tests/play/VirtualDisplay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace Drevik::Test {

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder) {
    int numberPipe[2];
    if (::pipe2(numberPipe, O_CLOEXEC) != 0) return;
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                                 "1600x1000x24", "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, folder / "xvfb.out", folder / "xvfb.err", numberPipe[1]);
    ::close(numberPipe[1]);
    // The parent's copy of the write end is closed by now, so a server that dies ends the read at
    // once instead of using up the ten seconds.
    pollfd wait{numberPipe[0], POLLIN, 0};
    std::string number;
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(numberPipe[0]);
    if (!number.empty()) name_ = ":" + number;
}

}  // namespace Drevik::Test
