/*
 * Builds a catalogue of the painter's drawings and renders it as one picture. Sections hold rows,
 * and rows hold cells, each with a label, a size and a closure that draws it; nothing is drawn
 * while the catalogue is being built. Rendering first measures every section, then opens an image
 * context, installs each section's look in the shared painter and runs its closures. Measuring and
 * drawing share the same layout functions, which keeps the page size and the placed blocks in
 * step. The closures reach the painter through its shared instance, so the look installed at that
 * moment decides what they draw.
 */
#include "host/ArtworkSheet.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "painter/Drevik_Painter.hpp"
#include "painter/Painter.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"

namespace Drevik::Host {

namespace {

using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::CGSize;
using UIKit::UIColor;
using Look = Drevik_PainterImplementation;

// Cell closures call this when they run instead of capturing a look, which is why the same row
// builders serve both the default and the product sections.
const Drevik_Painter& painter() { return Drevik_Painter::sharedInstance(); }

// Default stream formatting drops trailing zeros, so 1.0f becomes "1" and 0.25f stays "0.25".
// Integer variations pass through double and still print as plain integers.
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// ---- Controls

const CGSize kKnob{48, 48};
// These sizes do double duty: they set the space a cell takes in the layout and the rectangle its
// drawing is clipped to.
const CGSize kSlider{24, 96};
const CGSize kSwitch{75, 30};
const CGSize kLamp{24, 24};
const CGSize kStepKey{44, 44};
const CGSize kProgramSlider{32, 130};

// The closures capture by copy because they run long after this function and its loop have ended.
// Of the two flags passed to the painter, the first is disabled and the second is bipolar.
// bipolarAboveHalf adds a cell at 0.75, so that the bipolar drawing is seen on both sides of the
// middle.
ArtworkSheetRow knobRow(std::string title, int variation, bool bipolarAboveHalf) {
    ArtworkSheetRow row{std::move(title), {}};
    for (const float value : {0.0f, 0.25f, 0.5f, 1.0f}) {
        row.cells.push_back({number(value), kKnob, [=](const CGRect& frame) {
                                 painter().drawKnobWithFrame(frame, value, false, false, variation);
                             }});
    }
    row.cells.push_back({"bipolar 0.25", kKnob, [=](const CGRect& frame) {
                             painter().drawKnobWithFrame(frame, 0.25f, false, true, variation);
                         }});
    if (bipolarAboveHalf) {
        row.cells.push_back({"bipolar 0.75", kKnob, [=](const CGRect& frame) {
                                 painter().drawKnobWithFrame(frame, 0.75f, false, true, variation);
                             }});
    }
    row.cells.push_back({"disabled 0.5", kKnob, [=](const CGRect& frame) {
                             painter().drawKnobWithFrame(frame, 0.5f, true, false, variation);
                         }});
    return row;
}

ArtworkSheetRow lampRow(std::string title, int variation) {
    ArtworkSheetRow row{std::move(title), {}};
    for (const float value : {0.0f, 0.5f, 1.0f}) {
        row.cells.push_back(
            {number(value), kLamp, [=](const CGRect& frame) { painter().drawLampWithFrame(frame, value, variation); }});
    }
    return row;
}

// The first flag passed is selected and the second pressed; the third stays false in all the
// cells.
ArtworkSheetRow buttonRow(std::string title, int variation) {
    return {
        std::move(title),
        {{"off", kSwitch, [=](const CGRect& f) { painter().drawButtonWithFrame(f, false, false, false, variation); }},
         {"selected", kSwitch,
          [=](const CGRect& f) { painter().drawButtonWithFrame(f, true, false, false, variation); }},
         {"pressed", kSwitch,
          [=](const CGRect& f) { painter().drawButtonWithFrame(f, false, true, false, variation); }}}};
}

// The size can be overridden because the product's variation 2 is drawn in a 40 by 40 cell, while
// the other switch rows keep the default.
ArtworkSheetRow switchRow(std::string title, int variation, CGSize size = kSwitch) {
    return {std::move(title),
            {{"off", size, [=](const CGRect& f) { painter().drawSwitchWithFrame(f, false, false, false, variation); }},
             {"on", size, [=](const CGRect& f) { painter().drawSwitchWithFrame(f, true, false, false, variation); }},
             {"on, pressed", size,
              [=](const CGRect& f) { painter().drawSwitchWithFrame(f, true, true, false, variation); }}}};
}

// A selector at 0 unpressed is the switch that is off, so it starts pressed.
ArtworkSheetRow switchSelectorRow() {
    ArtworkSheetRow row{"Switch selector", {}};
    row.cells.push_back(
        {"0, pressed", kSwitch, [](const CGRect& f) { painter().drawSwitchSelectorWithFrame(f, 0, true, false, 0); }});
    for (const int value : {1, 2}) {
        row.cells.push_back({number(value), kSwitch, [=](const CGRect& f) {
                                 painter().drawSwitchSelectorWithFrame(f, value, false, false, 0);
                             }});
    }
    return row;
}

// The flags stand in the order of the painter's arguments, and the tables below fill them by
// position. Since all are bool, reordering them would still compile but put the wrong drawing
// under a label.
struct StepKeyState {
    const char* label;
    bool selected, pressed, lighted, disabled;
};

// Five states are common to both looks; the caller supplies the sixth, a combination that differs
// between them: on and playing for the default look, disabled and playing for the product's.
ArtworkSheetRow stepKeyRow(const StepKeyState& last) {
    const StepKeyState states[] = {{"off", false, false, false, false},     {"on", true, false, false, false},
                                   {"pressed", false, true, false, false},  {"playing", false, false, true, false},
                                   {"disabled", false, false, false, true}, last};
    ArtworkSheetRow row{"Step key", {}};
    for (const StepKeyState& s : states) {
        // Although s is a reference, the capture copies the whole state, so the closure outlives
        // the local array. The label is a pointer to a string literal and stays valid too.
        row.cells.push_back({s.label, kStepKey, [=](const CGRect& f) {
                                 painter().drawStepButtonWithFrame(f, s.selected, s.pressed, s.lighted, s.disabled, 0);
                             }});
    }
    return row;
}

// The handle stands on the mark of the position.
ArtworkSheetRow programSliderRow() {
    ArtworkSheetRow row{"Program slider", {}};
    for (const float position : {0.0f, 3.0f, 4.5f, 5.0f, 6.0f}) {
        // The painter gets the position both as a fraction of 6 and as it is: 4.5 goes in as 0.75
        // and 4.5. It takes no frame, so the closure ignores its own, and the picture lands in the
        // right cell only because drawCell has moved the origin there.
        row.cells.push_back({"position " + number(position), kProgramSlider, [=](const CGRect&) {
                                 painter().drawArpPgSliderWithValue(position / 6, position, false);
                             }});
    }
    row.cells.push_back({"disabled at 2", kProgramSlider,
                         [](const CGRect&) { painter().drawArpPgSliderWithValue(2.0f / 6, 2, true); }});
    return row;
}

ArtworkSheetRow keysRow() {
    struct KeyState {
        const char* label;
        bool pressed, held;
    };
    // All but the first label start with a space because they are appended to "white" or "black".
    // The empty one leaves the bare colour name for the key at rest.
    const KeyState states[] = {
        {"", false, false}, {" pressed", true, false}, {" held", false, true}, {" both", true, true}};
    ArtworkSheetRow row{"Keys", {}};
    for (const KeyState& s : states) {
        row.cells.push_back({std::string("white") + s.label, {36, 140}, [=](const CGRect& f) {
                                 painter().drawKeyWhiteWithFrame(f, s.pressed, s.held);
                             }});
    }
    for (const KeyState& s : states) {
        row.cells.push_back({std::string("black") + s.label, {22, 88}, [=](const CGRect& f) {
                                 painter().drawKeyBlackWithFrame(f, s.pressed, s.held);
                             }});
    }
    return row;
}

ArtworkSheetRow controlStatusRow() {
    const CGSize size{60, 44};
    // Makes a drawing closure from the state of one badge, copying its arguments. The parameter
    // number hides the function number() inside this lambda.
    const auto badge = [](bool detail, int status, int number, bool selected, bool pressed) {
        return [=](const CGRect& f) {
            painter().drawControlStatusWithFrame(f, detail, 0, status, number, selected, pressed);
        };
    };
    // The status values are MIDI status bytes: 0xB0 with 74 is a control change for controller 74,
    // 0xD0 is channel pressure, and 0x90, a note-on, stands for the remaining kinds of message.
    // The channel pressure cell is also drawn selected.
    return {"MIDI badge",
            {{"unassigned", size, badge(false, 0, 0, false, false)},
             {"selected", size, badge(false, 0, 0, true, false)},
             {"pressed", size, badge(false, 0, 0, false, true)},
             {"controller 74", size, badge(true, 0xB0, 74, false, false)},
             {"channel pressure", size, badge(true, 0xD0, 0, true, false)},
             {"other message", size, badge(true, 0x90, 60, false, false)}}};
}

ArtworkSheetRow imagePlaceholderRow() {
    const CGSize size{60, 40};
    // Only pressed and disabled vary, and the four cells cover all their combinations; the other
    // arguments stay fixed so that the pictures can be compared.
    const auto image = [](bool pressed, bool disabled) {
        return [=](const CGRect& f) { painter().drawImageWithFrame(f, 3, false, pressed, disabled, 0, 2); };
    };
    return {"Item picture",
            {{"placeholder", size, image(false, false)},
             {"pressed", size, image(true, false)},
             {"disabled", size, image(false, true)},
             {"pressed, disabled", size, image(true, true)}}};
}

// Returns a single row, of one kind or the other. The integer shaper takes two values followed by
// the lower and upper end of its range, while the plain shaper takes three values and no range.
ArtworkSheetRow shaperRows(bool integer) {
    const CGSize size{170, 58};
    if (integer) {
        return {
            "Integer shaper",
            {{"1 to 0, range 0.2..0.8", size,
              [](const CGRect& f) { painter().drawIntShaperWithFrame(f, false, 1, 0, 0.2, 0.8); }},
             {"0.3 to 0.9, full range", size,
              [](const CGRect& f) { painter().drawIntShaperWithFrame(f, false, 0.3, 0.9, 0, 1); }},
             {"disabled", size, [](const CGRect& f) { painter().drawIntShaperWithFrame(f, true, 1, 0, 0.2, 0.8); }}}};
    }
    return {"Shaper",
            {{"0.5, 0.25, 1", size, [](const CGRect& f) { painter().drawShaperWithFrame(f, false, 0.5, 0.25, 1); }},
             {"0, 0.8, 0.2", size, [](const CGRect& f) { painter().drawShaperWithFrame(f, false, 0, 0.8, 0.2); }},
             {"disabled", size, [](const CGRect& f) { painter().drawShaperWithFrame(f, true, 0.5, 0.25, 1); }}}};
}

ArtworkSheetSection defaultControls() {
    // The false in third place is onHeaderColor, so the panel gets the container background. Rows
    // appear on the page in the order they are pushed.
    ArtworkSheetSection section{"Default look: controls", std::make_shared<Look>(), false, {}};
    section.rows.push_back(knobRow("Knob", 0, true));
    ArtworkSheetRow slider{"Slider", {}};
    for (const float value : {0.0f, 0.5f, 1.0f}) {
        slider.cells.push_back({number(value), kSlider,
                                [=](const CGRect& f) { painter().drawSliderWithFrame(f, value, false, false, 0); }});
    }
    for (const float value : {0.25f, 0.75f}) {
        slider.cells.push_back({"bipolar " + number(value), kSlider,
                                [=](const CGRect& f) { painter().drawSliderWithFrame(f, value, false, true, 0); }});
    }
    section.rows.push_back(std::move(slider));
    section.rows.push_back(switchRow("Switch", 0));
    section.rows.push_back(switchSelectorRow());
    section.rows.push_back(buttonRow("Button", 0));
    section.rows.push_back(lampRow("Lamp", 0));
    section.rows.push_back(
        {"Side-edge button",
         {{"", {18, 60}, [](const CGRect& f) { painter().drawSideEdgeButtonWithFrame(f, false); }},
          {"pressed", {18, 60}, [](const CGRect& f) { painter().drawSideEdgeButtonWithFrame(f, true); }}}});
    section.rows.push_back(stepKeyRow({"on, playing", true, false, true, false}));
    section.rows.push_back(programSliderRow());
    section.rows.push_back(keysRow());
    section.rows.push_back(controlStatusRow());
    section.rows.push_back(imagePlaceholderRow());
    section.rows.push_back(shaperRows(false));
    section.rows.push_back(shaperRows(true));
    return section;
}

ArtworkSheetSection productControls() {
    // The title names rows that are left out here, so adding one of them means changing the title
    // as well.
    ArtworkSheetSection section{"Product look: controls (sliders, keys, badge, side-edge button and shapers as above)",
                                std::make_shared<Painter>(nullptr),
                                false,
                                {}};
    for (const int variation : {0, 1, 2}) {
        // Passes false for the bipolar cell above half, so these rows have six cells where the
        // default look's knob row has seven.
        section.rows.push_back(knobRow("Knob, variation " + number(variation), variation, false));
    }
    section.rows.push_back(lampRow("Lamp, variation 0", 0));
    section.rows.push_back(lampRow("Lamp, variation 1", 1));
    section.rows.push_back(buttonRow("Button, variation 0", 0));
    section.rows.push_back(buttonRow("Button, variation 1", 1));
    section.rows.push_back(switchRow("Switch, variation 0", 0));
    section.rows.push_back(switchRow("Switch, variation 1", 1));
    section.rows.push_back(switchRow("Switch, variation 2", 2, {40, 40}));
    section.rows.push_back(switchSelectorRow());
    section.rows.push_back(stepKeyRow({"disabled, playing", false, false, true, true}));
    section.rows.push_back(programSliderRow());
    return section;
}

// ---- Command icons

const char* const kIconNames[] = {"Close",     "NewFile", "SaveFile", "NewFolder",   "Rename", "GoBack", "GoForward",
                                  "Settings",  "MIDI",    "Arpeggio", "CommonParam", "Tempo",  "Send",   "Delete",
                                  "Duplicate", "Move",    "Home",     "Tune",        "Alt",    "Copy",   "Paste",
                                  "Recall",    "Shaper",  "SoundOff", "SoundOn"};

// What the looks read of a command button.
struct SheetButton : Drevik_CmndButtonStyle {
    SheetButton(std::string name, int style) : name(std::move(name)), style(style) {}
    std::string imageName() const override { return name; }
    int variation() const override { return style; }
    std::string name;
    int style;
};

ArtworkSheetRow iconRow(const std::string& title, UIKit::UIControlState state, int variation) {
    ArtworkSheetRow row{title, {}};
    for (const char* name : kIconNames) {
        row.cells.push_back(
            {name, {36, 36}, [=](const CGRect& frame) {
                 // Each icon gets a temporary button that supplies the image name and variation
                 // from which the look picks the colour. The colour must be asked for here, at
                 // drawing time, since it comes from the installed look. Captured name pointers
                 // stay valid because they point to string literals.
                 const SheetButton button(name, variation);
                 const UIColor foreground = painter().commandButtonForegroundColorWithState(button, state);
                 // The state is a bit mask, so the combined state sets both flags and normal, 0,
                 // sets neither. Disabled sets neither as well and reaches the drawing only
                 // through the foreground colour.
                 painter().drawIconNamed(name, frame, foreground, (state & UIKit::UIControlStateSelected) != 0,
                                         (state & UIKit::UIControlStateHighlighted) != 0);
             }});
    }
    return row;
}

// Selected and highlighted is orange in both rules, so the product's rows leave it out.
ArtworkSheetSection iconSection(std::string title, std::shared_ptr<Look> look, int variation,
                                bool selectedHighlighted) {
    // The true in third place puts the icons on the look's header colour instead of the container
    // background.
    ArtworkSheetSection section{std::move(title), std::move(look), true, {}};
    section.rows.push_back(iconRow("normal", 0, variation));
    section.rows.push_back(iconRow("highlighted", UIKit::UIControlStateHighlighted, variation));
    section.rows.push_back(iconRow("selected", UIKit::UIControlStateSelected, variation));
    if (selectedHighlighted) {
        section.rows.push_back(iconRow("selected, highlighted",
                                       UIKit::UIControlStateSelected | UIKit::UIControlStateHighlighted, variation));
    }
    section.rows.push_back(iconRow("disabled", UIKit::UIControlStateDisabled, variation));
    return section;
}

// ---- The page
//
// Rows are blocks, a title over their pictures and captions, that flow left to right and wrap at
// the width of the widest block.

constexpr CGFloat kMargin = 24;
constexpr CGFloat kPadding = 14;
constexpr CGFloat kCellGap = 12;
constexpr CGFloat kBlockGap = 28;
constexpr CGFloat kRowTitleHeight = 20;
// The caption is drawn 3 below the picture and is 12 high, so it fits in this height with 1 to
// spare.
constexpr CGFloat kCaptionHeight = 16;
constexpr CGFloat kLineGap = 14;
constexpr CGFloat kSectionTitleHeight = 30;
constexpr CGFloat kSectionGap = 18;
constexpr CGFloat kPageTitleHeight = 40;

// A cell is as wide as its picture or its caption's share of the row.
CGFloat cellWidth(const ArtworkSheetCell& cell) { return std::max<CGFloat>(cell.size.width, 58); }

CGSize blockSize(const ArtworkSheetRow& row) {
    // Starting one gap below zero leaves gaps only between cells. Three lamps, each 24 wide in a
    // slot of 58, give 3 * 58 + 2 * 12 = 198, and a height of 20 + 24 + 16 = 60. A row with no
    // cells would come to -12; the minimum of 120 below also covers that.
    CGFloat width = -kCellGap, height = 0;
    for (const ArtworkSheetCell& cell : row.cells) {
        width += cellWidth(cell) + kCellGap;
        height = std::max(height, cell.size.height);
    }
    return {std::max<CGFloat>(width, 120), kRowTitleHeight + height + kCaptionHeight};
}

// Where each block of the section goes, from the panel's top left, and the panel's height.
struct SectionLayout {
    std::vector<UIKit::CGPoint> origins;
    CGFloat height = 0;
};

// Places blocks from left to right and starts a new line when the next one would cross the right
// padding. Gives one origin for each row, in row order, which drawSection relies on when it
// indexes both lists together.
SectionLayout layOut(const ArtworkSheetSection& section, CGFloat width) {
    SectionLayout layout;
    CGFloat x = kPadding, y = kPadding, lineHeight = 0;
    for (const ArtworkSheetRow& row : section.rows) {
        const CGSize block = blockSize(row);
        // A block at the start of a line is placed even if it is too wide, which avoids an empty
        // line above it. After a 198 wide block x is 14 + 198 + 28 = 240, so a 249 wide block
        // stays on that line only if the panel is at least 503 wide.
        if (x > kPadding && x + block.width > width - kPadding) {
            x = kPadding;
            y += lineHeight + kLineGap;
            lineHeight = 0;
        }
        layout.origins.push_back({x, y});
        x += block.width + kBlockGap;
        // The tallest block so far sets how far down the next line starts.
        lineHeight = std::max(lineHeight, block.height);
    }
    // Adds the last line, which no wrap has counted yet. A section without rows still gets 28, the
    // padding above and below.
    layout.height = y + lineHeight + kPadding;
    return layout;
}

UIKit::NSStringAttributes textStyle(const char* font, CGFloat size, const UIColor& color,
                                    UIKit::NSTextAlignment alignment = UIKit::NSTextAlignment::Left) {
    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::fontWithName(font, size);
    attributes.foregroundColor = color;
    attributes.alignment = alignment;
    // Text too long for its rectangle is cut at the end, so long captions don't run on into
    // further lines.
    attributes.lineBreakMode = UIKit::NSLineBreakMode::ByTruncatingTail;
    return attributes;
}

void fill(const CGRect& rect, const UIColor& color) {
    // Works on the current image context, so one must be open. The fill colour stays set
    // afterwards.
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    UIKit::CGContextSetFillColorWithColor(context, color);
    UIKit::CGContextFillRect(context, rect);
}

// One control's drawing pass: its own view at the cell, clipped to its bounds.
void drawCell(const ArtworkSheetCell& cell, CGFloat x, CGFloat y) {
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    // The saved state covers both the shift and the clip. Without the restore at the end, later
    // cells would be drawn shifted again and cut to this cell's bounds.
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextTranslateCTM(context, x, y);
    const CGRect bounds = CGRectMake(0, 0, cell.size.width, cell.size.height);
    // The clip must follow the translation, because bounds starts at (0, 0) in the cell's own
    // coordinates.
    UIKit::CGContextClipToRect(context, bounds);
    cell.draw(bounds);
    UIKit::CGContextRestoreGState(context);
}

void drawBlock(const ArtworkSheetRow& row, CGFloat left, CGFloat top, const UIColor& text) {
    const CGSize block = blockSize(row);
    UIKit::drawInRect(row.title, CGRectMake(left, top, block.width, kRowTitleHeight),
                      textStyle("Helvetica-Bold", 11, text));
    // Undoes the sum in blockSize to get back the height of the row's tallest picture, so the two
    // must change together.
    const CGFloat pictureHeight = block.height - kRowTitleHeight - kCaptionHeight;
    CGFloat x = left;
    for (const ArtworkSheetCell& cell : row.cells) {
        const CGFloat slot = cellWidth(cell);
        // Centres the picture in its slot and in the row's height: a knob 48 wide in a slot of 58
        // starts 5 in.
        drawCell(cell, x + (slot - cell.size.width) / 2,
                 top + kRowTitleHeight + (pictureHeight - cell.size.height) / 2);
        // The caption borrows half a gap on each side, so a slot of 58 allows 70 for text.
        // Neighbouring captions then touch but do not overlap.
        UIKit::drawInRect(cell.label,
                          CGRectMake(x - kCellGap / 2, top + kRowTitleHeight + pictureHeight + 3, slot + kCellGap, 12),
                          textStyle("Helvetica", 9, text, UIKit::NSTextAlignment::Center));
        x += slot + kCellGap;
    }
}

// Draws the section through the installed look; answers its height.
CGFloat drawSection(const ArtworkSheetSection& section, CGFloat top, CGFloat width) {
    UIKit::drawInRect(section.title, CGRectMake(kMargin, top, width, kSectionTitleHeight),
                      textStyle("Helvetica-Bold", 15, UIColor::blackColor()));
    top += kSectionTitleHeight;
    const SectionLayout layout = layOut(section, width);
    const Drevik_Painter& facade = painter();
    // The panel is filled before its blocks are drawn, or it would cover them. Its colour and the
    // text colour come from the installed look, so the caller must install the section's look
    // first.
    fill(CGRectMake(kMargin, top, width, layout.height),
         section.onHeaderColor ? facade.headerColor() : facade.containerBackgroundColor());
    const UIColor text = facade.labelTextColor();
    for (std::size_t index = 0; index < section.rows.size(); ++index) {
        // Origins count from the panel's top left corner, so the margin and the top, already moved
        // below the title, are added here.
        drawBlock(section.rows[index], kMargin + layout.origins[index].x, top + layout.origins[index].y, text);
    }
    // Leaves out the gap after the section, which the caller adds. The sum must match the one
    // renderArtworkSheet uses to size the page.
    return kSectionTitleHeight + layout.height;
}

// Puts back the facade's look when the page is done.
class LookInstalledForTheSection {
public:
    // Takes hold of the current look before any install can replace it. The shared pointer keeps
    // that look alive until the destructor puts it back, even if drawing ends in an exception.
    LookInstalledForTheSection() : previous_(Drevik_Painter::sharedInstance().impl()) {}
    ~LookInstalledForTheSection() { Drevik_Painter::setImplimatation(previous_); }
    void install(std::shared_ptr<Look> look) { Drevik_Painter::setImplimatation(std::move(look)); }

private:
    const std::shared_ptr<Look> previous_;
};

}  // namespace

std::vector<ArtworkSheetSection> artworkSheetSections() {
    std::vector<ArtworkSheetSection> sections;
    sections.push_back(defaultControls());
    sections.push_back(iconSection("Default look: command icons", std::make_shared<Look>(), 0, true));
    sections.push_back(productControls());
    sections.push_back(iconSection("Product look: command icons of variation 1 (variation 0 as the default look)",
                                   std::make_shared<Painter>(nullptr), 1, false));
    return sections;
}

std::shared_ptr<UIKit::UIImage> renderArtworkSheet(const std::vector<ArtworkSheetSection>& sections, CGFloat scale) {
    // The widest block of all the sections sets one width for every panel. The 25 icons of a
    // command row need 25 * 58 + 24 * 12 = 1738, and padding makes that 1766, so such a row
    // exactly fills its line.
    CGFloat width = 0;
    for (const ArtworkSheetSection& section : sections) {
        for (const ArtworkSheetRow& row : section.rows) width = std::max(width, blockSize(row).width + 2 * kPadding);
    }
    // Adds up the same steps that top takes below, so that the last section ends inside the page.
    // With no sections the page is 48 by 88: margins and the page title alone.
    CGFloat height = kMargin + kPageTitleHeight;
    for (const ArtworkSheetSection& section : sections) {
        height += kSectionTitleHeight + layOut(section, width).height + kSectionGap;
    }
    const CGSize page{width + 2 * kMargin, height + kMargin};

    UIKit::UIGraphicsBeginImageContextWithOptions(page, true, scale);
    // The context is opened as opaque, so the whole page is painted first to give the margins and
    // gaps a defined colour.
    fill(CGRectMake(0, 0, page.width, page.height), UIColor::whiteColor());
    UIKit::drawInRect("Drevik artwork: every control symbol and command icon of both looks",
                      CGRectMake(kMargin, kMargin, width, kPageTitleHeight),
                      textStyle("Helvetica-Bold", 20, UIColor::blackColor()));
    CGFloat top = kMargin + kPageTitleHeight;
    {
        // The inner scope ends the installation as soon as the last section is drawn, so the
        // picture is fetched and returned with the earlier look already back in place.
        LookInstalledForTheSection installation;
        for (const ArtworkSheetSection& section : sections) {
            // Must come before drawSection, which reads colours and runs the closures through the
            // shared painter.
            installation.install(section.look);
            top += drawSection(section, top, width) + kSectionGap;
        }
    }
    // The image has to be fetched while the context is still current; ending the context first
    // would leave nothing to read.
    std::shared_ptr<UIKit::UIImage> picture = UIKit::UIGraphicsGetImageFromCurrentImageContext();
    UIKit::UIGraphicsEndImageContext();
    return picture;
}

}  // namespace Drevik::Host
