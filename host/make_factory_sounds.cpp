// drevik-make-factory-sounds FOLDER: writes the factory sound documents into FOLDER.
#include <exception>
#include <iostream>

#include "host/FactorySounds.hpp"

int main(int argc, char** argv) {
    // The folder has no default, so a missing argument is a usage error.
    if (argc != 2) {
        std::cerr << "usage: drevik-make-factory-sounds FOLDER\n";
        return 2;
    }
    try {
        Drevik::Host::writeFactorySounds(argv[1]);
    } catch (const std::exception& error) {
        // Whatever stopped the writing becomes one line on stderr.
        std::cerr << "drevik-make-factory-sounds: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
