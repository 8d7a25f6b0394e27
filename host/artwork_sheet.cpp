// drevik-artwork-sheet OUT.png: the page of every control symbol and command icon of both looks,
// at scale 2, for review.
#include <iostream>
#include <string>

#include "host/ArtworkSheet.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-artwork-sheet OUT.png\n";
        return 2;
    }
    const std::string output = argv[1];
    const auto sheet = Drevik::Host::renderArtworkSheet(Drevik::Host::artworkSheetSections(), 2);
    if (!sheet || !sheet->writePNGToFile(output)) {
        std::cerr << "drevik-artwork-sheet: cannot write " << output << "\n";
        return 2;
    }
    std::cout << "drevik-artwork-sheet: " << sheet->pixelWidth() << " x " << sheet->pixelHeight() << " pixels in "
              << output << "\n";
    return 0;
}
