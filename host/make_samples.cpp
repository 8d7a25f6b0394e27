// drevik-make-samples FOLDER: writes the struck-string oscillator's exciter samples into FOLDER.
#include <exception>
#include <iostream>

#include "host/StruckStringSamples.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-make-samples FOLDER\n";
        return 2;
    }
    try {
        Drevik::Host::writeStruckStringSamples(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "drevik-make-samples: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
