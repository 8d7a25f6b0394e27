#ifndef DREVIK_HOST_ARTWORKSHEET_HPP
#define DREVIK_HOST_ARTWORKSHEET_HPP

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "painter/Drevik_PainterImplementation.hpp"
#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIImage.hpp"

namespace Drevik::Host {

// The page a designer reviews: every control symbol and command icon of the default look and of
// the product look, in their states, each labelled. A state that draws exactly as another one of
// the same look (a selected button looks the same pressed or not; a selector at 0 is a switch
// that is off) is shown once.

// One picture of the page: what a control of that size draws through the painter facade in one
// drawing pass, its frame at (0, 0) of its own view.
struct ArtworkSheetCell {
    std::string label;
    UIKit::CGSize size;
    std::function<void(const UIKit::CGRect& frame)> draw;
};

struct ArtworkSheetRow {
    std::string title;
    std::vector<ArtworkSheetCell> cells;
};

// A block of rows drawn through one look, on one of its own colours.
struct ArtworkSheetSection {
    std::string title;
    std::shared_ptr<Drevik_PainterImplementation> look;
    bool onHeaderColor = false;  // command bars sit in the header, controls in the container
    std::vector<ArtworkSheetRow> rows;
};

std::vector<ArtworkSheetSection> artworkSheetSections();

// The whole page at the scale (pixels per point). Each section is drawn with its look installed in
// the painter facade, which holds its previous look again afterwards.
std::shared_ptr<UIKit::UIImage> renderArtworkSheet(const std::vector<ArtworkSheetSection>& sections,
                                                   UIKit::CGFloat scale);

}  // namespace Drevik::Host

#endif
