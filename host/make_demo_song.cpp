// drevik-make-demo [OUT.mid]: writes the demo song (demo.mid by default).
#include <exception>
#include <iostream>

#include "host/DemoSong.hpp"

// Wrong usage and a failed run both end with status 2, so only the message on stderr tells them
// apart.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: drevik-make-demo [OUT.mid]\n";
        return 2;
    }
    // Without an argument the song lands in the current directory.
    const char* path = argc == 2 ? argv[1] : "demo.mid";
    try {
        Drevik::Host::composeDemoSong().write(path);
    } catch (const std::exception& error) {
        std::cerr << "drevik-make-demo: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
