#ifndef DREVIK_HOST_SURFACE_SURFACEDESIGN_HPP
#define DREVIK_HOST_SURFACE_SURFACEDESIGN_HPP

#include <string>
#include <vector>

namespace Drevik::Host::Surface {

// The voice modules the editor surface shows, each a panel of its own. Routing is no module
// panel: its picture sits on the surface itself, but it is laid out and drawn like one.
enum class Module { Oscillator, Noise, Envelope, LFO, Filter, Amp, Delay, Routing };

// How large a knob is drawn, by what it does for the sound: the filter's cutoff is the largest
// knob of the surface, a module's main sound controls come next, then the rest, then the
// modulation amounts.
enum class Role { Cutoff, Primary, Secondary, Amount };

// One control with its caption.
struct Item {
    enum class Kind {
        Knob,          // for a number: turned, stepping through an integer's values
        Switch,        // for on/off, or an integer of two values stepped by a tap
        TypePicture,   // the picture of the module's type; a tap opens the item selector
        PitchReadout,  // the oscillator's pitch in semitones
    };
    // Where the caption under the control comes from.
    enum class Caption {
        Text,        // the text below
        TypeFirst,   // the module type's first parameter label, which follows the type
        TypeSecond,  // its second
        Value,       // the parameter's value between prefix `text` and suffix `suffix`
    };

    Kind kind = Kind::Knob;
    int offset = 0;  // within the module's parameter group
    Role role = Role::Secondary;
    Caption caption = Caption::Text;
    std::string text;
    std::string suffix;
    float valueOffset = 0;  // added to a value caption's number
};

// Items of a module that belong together (the shape controls, the pitch, the level), in rows.
struct Group {
    std::string title;  // a small caption over the group; none when empty
    std::vector<std::vector<Item>> rows;
};

// What a module's panel holds, the same on every surface.
struct PanelContent {
    Module module;
    std::string title;  // the header caption
    std::vector<Group> groups;
};

// A panel's place on a surface, in points.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

struct PanelPlacement {
    Module module;
    Rect frame;
};

// A mark of the signal's way from one panel to the next, drawn in the gap between them.
struct Flow {
    Module from, to;
};

// One interface file: its name, its design size and where each panel is. Every module has one
// panel on every surface.
struct SurfaceDesign {
    std::string name;
    double width = 0, height = 0;
    std::vector<PanelPlacement> panels;
    std::vector<Flow> flows;
};

// What the screens' code knows a module's panel by.
struct ModuleFacts {
    Module module;
    int baseA;                   // the parameter group's id base, module A's for a pair
    int baseB;                   // module B's; 0 for a single module
    const char* panelClass;      // none for the routing, whose picture stands on the surface
    const char* panelOutlet;     // the surface's outlet of the panel
    const char* selectorOutlet;  // a pair's A/B selector
    const char* toggleAction;    // sent by the A/B selector
    const char* copyAction;      // sent by the copy button of a pair
    const char* pickerAction;    // sent by a tap on the type picture
    int category;                // the item catalog of the type picture; -1 for none
    bool isPair() const { return baseB != 0; }
};
const ModuleFacts& moduleFacts(Module module);

// Every label of the module's type catalog that a TypeFirst or TypeSecond caption can show.
std::vector<std::string> typeCaptions(Module module, Item::Caption caption);

// The contents of the eight panels.
const std::vector<PanelContent>& panelContents();
const PanelContent& panelContent(Module module);

// The three surfaces: the plug-in's on a pad ("EditorSurface_iPad_Plugin", 1024 x 334, the
// editor frame's design size), the pad application's ("EditorSurface_iPad_App", which the frame
// fits to its width and scrolls down) and the phone's ("EditorSurface_iPhone", fitted to the
// height and scrolled sideways).
const std::vector<SurfaceDesign>& surfaceDesigns();
const SurfaceDesign& surfaceDesign(const std::string& name);

}  // namespace Drevik::Host::Surface

#endif
