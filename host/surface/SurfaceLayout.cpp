/*
 * Turns a surface design into exact rectangles, in points, for panels, groups, controls, captions,
 * dividers and flow marks. layOut checks a placement against the surface and the panels already
 * placed, then hands it to placePanel, which breaks the groups into lines and spreads the spare
 * room around them. Measuring and placing both build on controlSize and itemCellWidth, so what was
 * found to fit is what gets placed. Flow marks come last because they need the finished panel
 * frames. A design that cannot be laid out ends in a LayoutError, and no partial layout is
 * returned.
 */
#include "host/surface/SurfaceLayout.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>

#include "platform/ui/NSStringDrawing.hpp"

namespace Drevik::Host::Surface {
namespace {

using namespace Metrics;

// Between lines of groups in a panel.
constexpr double LINE_GAP = 8;
// Between the header band and the first line, before the lines are spread.
constexpr double CONTENT_TOP_GAP = 3;
// Between the cells of a row, so that neighbouring captions never run into each other.
constexpr double CELL_GAP = 4;
// Between the copy button and the A/B selector.
constexpr double HEADER_BUTTON_GAP = 6;

// Default stream formatting gives whole values without decimals and others to six significant
// digits, so 24 prints as "24" and 40 / 3 as "13.3333".
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string describe(const Rect& rect) {
    return number(rect.x) + " " + number(rect.y) + " " + number(rect.width) + " " + number(rect.height);
}

const char* moduleName(Module module) {
    switch (module) {
        case Module::Oscillator:
            return "oscillator";
        case Module::Noise:
            return "noise";
        case Module::Envelope:
            return "envelope";
        case Module::LFO:
            return "LFO";
        case Module::Filter:
            return "filter";
        case Module::Amp:
            return "amplifier";
        case Module::Delay:
            return "delay";
        case Module::Routing:
            return "routing";
    }
    return "?";
}

// Knobs are square, so one side is enough. The value after the switch covers a role that is none
// of the listed ones.
double knobSide(Role role) {
    switch (role) {
        case Role::Cutoff:
            return 56;
        case Role::Primary:
            return 44;
        case Role::Secondary:
            return 34;
        case Role::Amount:
            return 28;
    }
    return 36;
}

struct Size {
    double width, height;
};

// Row bands, cell widths and final control rectangles all take their sizes from here, so a changed
// size moves the line breaks and the fit checks along with the drawing.
Size controlSize(Module module, const Item& item) {
    switch (item.kind) {
        case Item::Kind::Knob:
            return {knobSide(item.role), knobSide(item.role)};
        case Item::Kind::Switch:
            return {SWITCH_WIDTH, SWITCH_HEIGHT};
        case Item::Kind::TypePicture:
            if (module == Module::Routing) return {ROUTING_PICTURE_WIDTH, ROUTING_PICTURE_HEIGHT};
            return {PICTURE_SIDE, PICTURE_SIDE};
        case Item::Kind::PitchReadout:
            return {READOUT_WIDTH, READOUT_HEIGHT};
    }
    return {0, 0};
}

// The width of a caption's text as the editor draws it.
double captionTextWidth(const std::string& text) {
    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::fontWithName(CAPTION_FONT, CAPTION_FONT_SIZE);
    return UIKit::sizeWithAttributes(text, attributes).width;
}

// Every text the item's caption can show.
std::vector<std::string> captionTexts(Module module, const Item& item) {
    switch (item.caption) {
        case Item::Caption::Text:
            return {item.text};
        case Item::Caption::Value:
            // Room is kept for two digits between the text and the suffix, measured as two eights,
            // so the cell width does not depend on the current value.
            return {item.text + "88" + item.suffix};
        case Item::Caption::TypeFirst:
        case Item::Caption::TypeSecond:
            return typeCaptions(module, item.caption);
    }
    return {};
}

// The width of the cell an item stands in: its control with a little air, or its widest
// caption, whichever is wider.
double itemCellWidth(Module module, const Item& item) {
    double width = controlSize(module, item).width + 6;
    for (const std::string& text : captionTexts(module, item)) {
        // Text widths are rounded up to whole points before the margin is added. A 44 point knob
        // asks for 50; a caption measuring 51.3 becomes 52 + 2 = 54 and sets the cell width.
        width = std::max(width, std::ceil(captionTextWidth(text)) + 2);
    }
    return width;
}

// The height of the controls of a row, its captions excluded.
double controlBand(Module module, const std::vector<Item>& row) {
    double band = 0;
    for (const Item& item : row) band = std::max(band, controlSize(module, item).height);
    return band;
}

double rowWidth(Module module, const std::vector<Item>& row) {
    // One gap fewer than cells: three cells of 50 need 3 * 50 + 2 * 4 = 158. The test for an empty
    // row keeps the unsigned size from wrapping below zero.
    double width = CELL_GAP * static_cast<double>(row.size() > 0 ? row.size() - 1 : 0);
    for (const Item& item : row) width += itemCellWidth(module, item);
    return width;
}

double groupWidth(Module module, const Group& group) {
    double width = 0;
    for (const auto& row : group.rows) width = std::max(width, rowWidth(module, row));
    return width;
}

// Groups side by side, their rows level with one another.
struct Line {
    std::vector<const Group*> groups;
    double titleBand = 0;
    std::vector<double> bands;  // each row's control band
    // Call this only on a line that already holds a group, since size() - 1 is unsigned.
    // breakIntoLines adds a group to a new line right away, which keeps that true.
    double width(Module module) const {
        double sum = GROUP_GAP * static_cast<double>(groups.size() - 1);
        for (const Group* group : groups) sum += groupWidth(module, *group);
        return sum;
    }
    // With a title band of 13 and rows whose bands are 44 and 28, the height is 13 + (44 + 1 + 11)
    // + (28 + 1 + 11) + 2 = 111.
    double height() const {
        double sum = titleBand;
        for (double band : bands) sum += band + CAPTION_GAP + CAPTION_HEIGHT;
        return sum + ROW_GAP * static_cast<double>(bands.size() > 0 ? bands.size() - 1 : 0);
    }
};

// Fills lines greedily in the content's order and never reorders groups. The lines point into
// content.groups, so the content must outlive them and its groups must not be changed meanwhile.
std::vector<Line> breakIntoLines(const PanelContent& content, double width) {
    std::vector<Line> lines;
    for (const Group& group : content.groups) {
        const double needed = groupWidth(content.module, group);
        if (needed > width) {
            throw LayoutError(std::string("the ") + moduleName(content.module) + " group \"" + group.title +
                              "\" needs " + number(needed) + " points across, the panel holds " + number(width));
        }
        // In a width of 300, groups of 120 and 100 share a line at 230; a third of 80 would need
        // 230 + 10 + 80 = 320 and starts a new line.
        if (lines.empty() || lines.back().width(content.module) + GROUP_GAP + needed > width) lines.emplace_back();
        lines.back().groups.push_back(&group);
    }
    // Bands are settled only once a line's membership is known. A single titled group gives the
    // whole line its title band, and each row takes the tallest control found at that index in any
    // group, which keeps rows level across groups of different sizes.
    for (Line& line : lines) {
        for (const Group* group : line.groups) {
            if (!group->title.empty()) line.titleBand = GROUP_TITLE_HEIGHT + 2;
            if (line.bands.size() < group->rows.size()) line.bands.resize(group->rows.size(), 0);
            for (std::size_t row = 0; row < group->rows.size(); ++row) {
                line.bands[row] = std::max(line.bands[row], controlBand(content.module, group->rows[row]));
            }
        }
    }
    return lines;
}

// The frame takes the whole line's height, even if this group has fewer rows than its neighbours.
// Rows start below the line's title band whether or not this group has a title.
PlacedGroup placeGroup(Module module, const Group& group, const Line& line, double x, double top) {
    PlacedGroup placed;
    placed.title = group.title;
    const double width = groupWidth(module, group);
    placed.frame = {x, top, width, line.height()};
    if (!group.title.empty()) placed.titleFrame = {x, top, width, GROUP_TITLE_HEIGHT};
    double rowTop = top + line.titleBand;
    for (std::size_t index = 0; index < group.rows.size(); ++index) {
        const std::vector<Item>& row = group.rows[index];
        const double band = line.bands[index];
        // Rows narrower than the group are centred in it: a row of 100 in a group of 158 starts 29
        // points in.
        double cellX = x + (width - rowWidth(module, row)) / 2;
        for (const Item& item : row) {
            const double cell = itemCellWidth(module, item);
            const Size size = controlSize(module, item);
            // Controls stand on the row's caption line, so every caption sits right under its control.
            // On whole points, so that pictures meet the pixels at every whole scale.
            const Rect control{std::round(cellX + (cell - size.width) / 2), std::round(rowTop + band - size.height),
                               size.width, size.height};
            const Rect caption{std::round(cellX), std::round(rowTop + band + CAPTION_GAP), cell, CAPTION_HEIGHT};
            placed.items.push_back({item, control, caption});
            cellX += cell + CELL_GAP;
        }
        rowTop += band + CAPTION_GAP + CAPTION_HEIGHT + ROW_GAP;
    }
    return placed;
}

// Works on its own copy, so clearing the titles leaves the module's content as it was. Without
// titles the lines lose their title band, which lowers the height needed but not the width.
PanelContent contentOf(Module module, bool groupTitles) {
    PanelContent content = panelContent(module);
    if (!groupTitles) {
        for (Group& group : content.groups) group.title.clear();
    }
    return content;
}

// Expects at least one line, because the gap count is the unsigned size() - 1.
double linesHeight(const std::vector<Line>& lines) {
    double needed = LINE_GAP * static_cast<double>(lines.size() - 1);
    for (const Line& line : lines) needed += line.height();
    return needed;
}

PlacedPanel placePanel(const PanelPlacement& placement, bool groupTitles) {
    const PanelContent content = contentOf(placement.module, groupTitles);
    const Rect& frame = placement.frame;
    PlacedPanel panel;
    panel.module = placement.module;
    panel.title = content.title;
    panel.frame = frame;
    panel.header = {frame.x, frame.y, frame.width, HEADER_HEIGHT};
    double titleRight = frame.right() - PADDING;
    if (moduleFacts(placement.module).isPair()) {
        // The header is filled from the right. In a frame 200 wide at x = 0 the selector starts at
        // 137, the copy button at 111, and the title runs from 7 to 105. For a single module the
        // title reaches to the padding instead.
        panel.selector = {frame.right() - PADDING - SELECTOR_WIDTH, frame.y + (HEADER_HEIGHT - SELECTOR_HEIGHT) / 2,
                          SELECTOR_WIDTH, SELECTOR_HEIGHT};
        panel.copyButton = {panel.selector.x - HEADER_BUTTON_GAP - COPY_BUTTON_SIDE,
                            frame.y + (HEADER_HEIGHT - COPY_BUTTON_SIDE) / 2, COPY_BUTTON_SIDE, COPY_BUTTON_SIDE};
        titleRight = panel.copyButton.x - HEADER_BUTTON_GAP;
    }
    panel.titleFrame = {frame.x + PADDING + 2, frame.y, titleRight - frame.x - PADDING - 2, HEADER_HEIGHT};

    const double left = frame.x + PADDING, width = frame.width - 2 * PADDING;
    const double top = frame.y + HEADER_HEIGHT + CONTENT_TOP_GAP, height = frame.bottom() - PADDING - top;
    const std::vector<Line> lines = breakIntoLines(content, width);
    const double needed = linesHeight(lines);
    if (needed > height) {
        throw LayoutError(std::string("the ") + moduleName(placement.module) + " panel needs " + number(needed) +
                          " points down below its header, its frame " + describe(frame) + " holds " + number(height));
    }
    // Spare height is shared equally above, between and below the lines. A frame 199 high at y = 0
    // leaves 167 for content; two lines of 60 need 128, so each space is 13, the lines start at 40
    // and 121, and the last ends 13 above the padding.
    const double lineSpace = (height - needed) / static_cast<double>(lines.size() + 1);
    double lineTop = top + lineSpace;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        // Zero height makes this divider horizontal. It lies midway between the lines: in the
        // example above at 121 - (8 + 13) / 2 = 110.5, between 100 and 121.
        if (index > 0) panel.dividers.push_back({left, lineTop - (LINE_GAP + lineSpace) / 2, width, 0});
        // The same sharing across the width: two groups of 100 in 300 take 210 with their gap,
        // leaving three spaces of 30. They start 30 and 170 points in, with the vertical divider
        // at 150.
        const double groupSpace = (width - line.width(placement.module)) / static_cast<double>(line.groups.size() + 1);
        double x = left + groupSpace;
        for (std::size_t g = 0; g < line.groups.size(); ++g) {
            if (g > 0) {
                panel.dividers.push_back({x - (GROUP_GAP + groupSpace) / 2, lineTop, 0, line.height()});
            }
            panel.groups.push_back(placeGroup(placement.module, *line.groups[g], line, x, lineTop));
            x += groupWidth(placement.module, *line.groups[g]) + GROUP_GAP + groupSpace;
        }
        lineTop += line.height() + LINE_GAP + lineSpace;
    }
    return panel;
}

// The comparisons are strict, so panels that merely share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The mark runs from the source panel's edge to the facing edge of the target, so swapping the
// arguments turns the arrow round. Panels must share some stretch of height or width; ones that
// meet only diagonally are refused.
FlowMark flowMark(const PlacedPanel& from, const PlacedPanel& to) {
    const Rect& a = from.frame;
    const Rect& b = to.frame;
    const double top = std::max(a.y, b.y), bottom = std::min(a.bottom(), b.bottom());
    const double left = std::max(a.x, b.x), right = std::min(a.right(), b.right());
    if (bottom > top && (a.right() <= b.x || b.right() <= a.x)) {
        // Side by side: across the middle of what both span, below the headers.
        const double y = (top + HEADER_HEIGHT + bottom) / 2;
        // For spans of 0 to 200 and 50 to 250 the shared part is 50 to 200, and y is (50 + 24 +
        // 200) / 2 = 137.
        return a.right() <= b.x ? FlowMark{a.right(), y, b.x, y} : FlowMark{a.x, y, b.right(), y};
    }
    if (right > left && (a.bottom() <= b.y || b.bottom() <= a.y)) {
        const double x = (left + right) / 2;
        return a.bottom() <= b.y ? FlowMark{x, a.bottom(), x, b.y} : FlowMark{x, a.y, x, b.bottom()};
    }
    throw LayoutError(std::string("the ") + moduleName(from.module) + " and " + moduleName(to.module) +
                      " panels do not face each other");
}

}  // namespace

PanelNeeds panelNeeds(Module module, double width, bool groupTitles) {
    const PanelContent content = contentOf(module, groupTitles);
    PanelNeeds needs;
    // Starts one group gap short because the loop adds a gap for each group, including the last.
    // Groups of 100 and 80 come to 0 + 110 + 90 = 200, which is both paddings, both groups and one
    // gap.
    needs.oneLineWidth = 2 * PADDING - GROUP_GAP;
    for (const Group& group : content.groups) {
        needs.minimumWidth = std::max(needs.minimumWidth, groupWidth(module, group) + 2 * PADDING);
        needs.oneLineWidth += groupWidth(module, group) + GROUP_GAP;
    }
    // Widening to the minimum first lets breakIntoLines take the widest group. The height adds up
    // the same parts placePanel subtracts, so a frame of exactly this height fits with no spare
    // space between its lines.
    const double inner = std::max(width, needs.minimumWidth) - 2 * PADDING;
    needs.height = HEADER_HEIGHT + CONTENT_TOP_GAP + linesHeight(breakIntoLines(content, inner)) + PADDING;
    return needs;
}

// The reference points into panels, so it holds only as long as that vector is not changed.
const PlacedPanel& SurfaceLayout::panel(Module module) const {
    const auto found =
        std::find_if(panels.begin(), panels.end(), [module](const PlacedPanel& p) { return p.module == module; });
    if (found == panels.end()) throw LayoutError(std::string("no ") + moduleName(module) + " panel on " + name);
    return *found;
}

SurfaceLayout layOut(const SurfaceDesign& design) {
    SurfaceLayout layout;
    layout.name = design.name;
    layout.width = design.width;
    layout.height = design.height;
    std::set<Module> placed;
    for (const PanelPlacement& placement : design.panels) {
        const std::string where = std::string("the ") + moduleName(placement.module) + " panel of " + design.name;
        if (!placed.insert(placement.module).second) throw LayoutError(where + " comes twice");
        const Rect& frame = placement.frame;
        if (frame.x < 0 || frame.y < 0 || frame.right() > design.width || frame.bottom() > design.height) {
            throw LayoutError(where + " lies outside the surface: " + describe(frame));
        }
        for (const PlacedPanel& other : layout.panels) {
            if (overlap(other.frame, frame)) {
                throw LayoutError(where + " overlaps the " + moduleName(other.module) + " panel");
            }
        }
        try {
            // The groups' captions where the panel has room for them.
            try {
                // placePanel returns before anything is appended, so a failed try leaves no panel
                // behind. Any LayoutError leads to the second try without titles; if that fails
                // too, its message is the one passed on, prefixed with the design's name.
                layout.panels.push_back(placePanel(placement, true));
            } catch (const LayoutError&) {
                layout.panels.push_back(placePanel(placement, false));
            }
        } catch (const LayoutError& error) {
            throw LayoutError(design.name + ": " + error.what());
        }
    }
    // Checked after the placements, so a surface lacking a module's panel is refused before its
    // flows are looked up.
    for (const PanelContent& content : panelContents()) {
        if (!placed.count(content.module)) {
            throw LayoutError(design.name + " has no " + moduleName(content.module) + " panel");
        }
    }
    for (const Flow& flow : design.flows) {
        layout.flows.push_back(flowMark(layout.panel(flow.from), layout.panel(flow.to)));
    }
    return layout;
}

}  // namespace Drevik::Host::Surface
