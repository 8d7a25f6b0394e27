// drevik-make-images FOLDER: draws the pictures the editor looks up by name (the header title,
// the panels' grounds, one picture per catalog item) into FOLDER, at scale 2.
#include <exception>
#include <iostream>

#include "host/images/ProductImages.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-make-images FOLDER\n";
        return 2;
    }
    try {
        Drevik::Host::writeProductImages(argv[1], Drevik::Host::productImages());
    } catch (const std::exception& error) {
        std::cerr << "drevik-make-images: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
