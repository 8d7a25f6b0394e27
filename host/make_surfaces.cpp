// drevik-make-surfaces FOLDER: writes the editor surfaces' interface files into FOLDER, laid out
// from the surface designs (host/surface/SurfaceDesigns.cpp) and checked against the product's
// parameters. drevik-make-surfaces --needs: what each module's panel needs, for the designer.
#include <exception>
#include <iostream>
#include <string>

#include "host/surface/SurfaceInterfaceFile.hpp"
#include "host/surface/SurfaceLayout.hpp"

namespace {

void printNeeds() {
    using namespace Drevik::Host::Surface;
    for (const PanelContent& content : panelContents()) {
        const PanelNeeds narrow = panelNeeds(content.module, 0, false);
        const PanelNeeds wide = panelNeeds(content.module, narrow.oneLineWidth, false);
        std::cout << content.title << ": " << narrow.minimumWidth << " x " << narrow.height
                  << " points at its narrowest, " << wide.oneLineWidth << " x " << wide.height
                  << " in one line; group captions add "
                  << panelNeeds(content.module, wide.oneLineWidth, true).height - wide.height << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drevik-make-surfaces FOLDER | --needs\n";
        return 2;
    }
    try {
        if (std::string(argv[1]) == "--needs") {
            printNeeds();
        } else {
            Drevik::Host::Surface::writeSurfaceInterfaceFiles(argv[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "drevik-make-surfaces: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
