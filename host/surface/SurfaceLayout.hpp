#ifndef DREVIK_HOST_SURFACE_SURFACELAYOUT_HPP
#define DREVIK_HOST_SURFACE_SURFACELAYOUT_HPP

#include <stdexcept>
#include <string>
#include <vector>

#include "host/surface/SurfaceDesign.hpp"

namespace Drevik::Host::Surface {

// The sizes every surface shares, in points.
namespace Metrics {
inline constexpr double HEADER_HEIGHT = 24;  // the panel's header band
inline constexpr double PADDING = 5;         // between a panel's edge and what it holds
inline constexpr double CAPTION_HEIGHT = 11;
inline constexpr double CAPTION_GAP = 1;  // between a control and its caption
inline constexpr const char* CAPTION_FONT = "Helvetica";
inline constexpr double CAPTION_FONT_SIZE = 10;
inline constexpr double TITLE_FONT_SIZE = 11;  // header captions
inline constexpr double GROUP_TITLE_HEIGHT = 11;
inline constexpr double GROUP_TITLE_FONT_SIZE = 9;
inline constexpr double GROUP_GAP = 10;  // between groups side by side; a divider runs in it
inline constexpr double ROW_GAP = 2;     // between rows of a group
inline constexpr double PICTURE_SIDE = 44;
inline constexpr double PICTURE_CORNER_RADIUS = 6;
inline constexpr double ROUTING_PICTURE_WIDTH = 80;
inline constexpr double ROUTING_PICTURE_HEIGHT = 60;
inline constexpr double SWITCH_WIDTH = 30;
inline constexpr double SWITCH_HEIGHT = 28;
inline constexpr double READOUT_WIDTH = 60;
inline constexpr double READOUT_HEIGHT = 20;
inline constexpr double SELECTOR_WIDTH = 58;  // the A/B selector in a pair's header
inline constexpr double SELECTOR_HEIGHT = 20;
inline constexpr double COPY_BUTTON_SIDE = 20;
}  // namespace Metrics

// An item placed: its control and its caption, in surface points.
struct PlacedItem {
    Item item;
    Rect control;
    Rect caption;
};

struct PlacedGroup {
    std::string title;
    Rect frame;
    Rect titleFrame;
    std::vector<PlacedItem> items;
};

// A panel placed: its header with the title and, for a pair, the copy button and the A/B
// selector at the right, and its groups.
struct PlacedPanel {
    Module module;
    std::string title;
    Rect frame;
    Rect header;
    Rect titleFrame;
    Rect selector;    // empty for a single module
    Rect copyButton;  // empty for a single module
    std::vector<PlacedGroup> groups;
    // The dividers between groups side by side, as vertical lines (x, top, bottom).
    std::vector<Rect> dividers;
};

// A flow mark: a short arrow from (x1, y1) to (x2, y2) across the gap between two panels.
struct FlowMark {
    double x1, y1, x2, y2;
};

struct SurfaceLayout {
    std::string name;
    double width = 0, height = 0;
    std::vector<PlacedPanel> panels;
    std::vector<FlowMark> flows;
    const PlacedPanel& panel(Module module) const;
};

// The design does not fit: what and by how much, in one line.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const std::string& message) : std::runtime_error(message) {}
};

// What a module's panel needs: the narrowest frame that holds its widest group, the width that
// holds all its groups side by side, and the height
// its groups take in a frame of the width (or of the narrowest, when the width is less).
struct PanelNeeds {
    double minimumWidth = 0;
    double oneLineWidth = 0;  // every group side by side
    double height = 0;
};
PanelNeeds panelNeeds(Module module, double width, bool groupTitles);

// Places every panel's groups in its frame, with the groups' captions when the panel has room for
// them: groups side by side while they fit the panel's width, the next ones on a line below; each line's groups spread
// evenly across the width, the lines evenly down the height, rows of groups on one line level with one another, and in
// each row the controls centred on one line with their captions under the largest. Throws LayoutError when a panel is
// missing, doubled or outside the surface, when panels overlap, when a panel's content does not fit it or a flow joins
// panels that do not face each other.
SurfaceLayout layOut(const SurfaceDesign& design);

}  // namespace Drevik::Host::Surface

#endif
