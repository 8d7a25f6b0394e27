/*
 * Turns laid-out surfaces into XML interface files and refuses a design that does not hold
 * together. For each design, writeSurfaceInterfaceFiles lays it out, checks that the voice
 * parameters have controls, and has a Writer build the document; only when all the texts exist
 * does it touch the disk. The Writer walks the panels, adds objects for their controls, and ties
 * objects to their owners through ids and outlets. Widths and parameters are checked as the nodes
 * are written, so a LayoutError can come up midway, and the half-built document is then dropped.
 */
#include "host/surface/SurfaceInterfaceFile.hpp"

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "controls/ControlArithmetic.hpp"
#include "engine/NumberText.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Host::Surface {
namespace {

using namespace Metrics;
using Kind = Item::Kind;
using Caption = Item::Caption;

// The product look's colours as interface files write them.
constexpr const char* SURFACE_COLOUR = "#110E15";  // the container's
constexpr const char* LABEL_COLOUR = "#FFFFFF";    // captions
constexpr const char* READOUT_COLOUR = "#FFCF00";  // the lamps' lit yellow
constexpr const char* TITLE_FONT = "Helvetica-Bold";
constexpr const char* READOUT_FONT = "Helvetica-Bold";
constexpr double READOUT_FONT_SIZE = 13;
// Knob styles of the product look: sound controls and modulation amounts.
constexpr int KNOB_STYLE = 0;
constexpr int AMOUNT_KNOB_STYLE = 1;
// The A/B selector: two lamps, each with its letter.
constexpr double LAMP_SIDE = 10;

// Doubles go through here; std::to_string would write 4 as 4.000000.
std::string text(double value) { return NumberText::general(value); }

std::string frameText(const Rect& rect) {
    return text(rect.x) + " " + text(rect.y) + " " + text(rect.width) + " " + text(rect.height);
}

// Layout rectangles are in surface coordinates, but an object's frame counts from its parent. A
// control at x 600 in the filter panel at x 586 gets x 14; the size stays.
Rect relative(const Rect& rect, const Rect& to) { return {rect.x - to.x, rect.y - to.y, rect.width, rect.height}; }

std::string fontText(const char* name, double size) { return std::string(name) + " " + text(size); }

const char* moduleTitle(Module module) { return panelContent(module).title.c_str(); }

std::string where(const PlacedPanel& panel) { return std::string("the ") + moduleTitle(panel.module) + " panel"; }

// The look of a text.
struct TextLook {
    const char* font;
    double size;
    const char* colour;
    const char* alignment = "center";
};
static constexpr TextLook CAPTION{CAPTION_FONT, CAPTION_FONT_SIZE, LABEL_COLOUR};
static constexpr TextLook TITLE{TITLE_FONT, TITLE_FONT_SIZE, LABEL_COLOUR, "left"};
static constexpr TextLook GROUP_TITLE{TITLE_FONT, GROUP_TITLE_FONT_SIZE, "#A5A3B4"};
static constexpr TextLook LETTER{TITLE_FONT, TITLE_FONT_SIZE, LABEL_COLOUR};
static constexpr TextLook READOUT{READOUT_FONT, READOUT_FONT_SIZE, READOUT_COLOUR};

// Builds one document and is meant for one use: write() appends to document_, so a second call
// would add a second interface element beside the first. The layout and the parameters are held by
// reference and must outlive it.
class Writer {
public:
    Writer(const SurfaceLayout& layout, const ParameterManager& parameters)
        : layout_(layout), parameters_(parameters) {}

    // Order in the file is order on the screen, later objects over earlier ones: the background
    // comes first, then the panels, then the pair controls.
    std::string write() {
        pugi::xml_node interface = document_.append_child("interface");
        pugi::xml_node surface = object(interface, "EditorSurfaceView", "surface");
        surface.append_attribute("frame") = frameText({0, 0, layout_.width, layout_.height}).c_str();
        surface.append_attribute("backgroundColor") = SURFACE_COLOUR;
        pugi::xml_node background = object(surface, "UIImageView", "background");
        background.append_attribute("frame") = frameText({0, 0, layout_.width, layout_.height}).c_str();
        outlet(surface, "backgroundImageView", "background");

        for (const PlacedPanel& panel : layout_.panels) {
            // The routing has no panel class (its entry is null), so it cannot go through
            // writePanel, which passes the class on to object().
            if (panel.module == Module::Routing) {
                writeRouting(surface, panel);
            } else {
                writePanel(surface, panel);
            }
        }
        // Over the panels' headers, so that they take the touches there.
        for (const PlacedPanel& panel : layout_.panels) {
            if (moduleFacts(panel.module).isPair()) writePairControls(surface, panel);
        }

        std::ostringstream out;
        out << "<?xml version=\"1.0\"?>\n<!-- " << layout_.name
            << ": written by drevik-make-surfaces from the product's parameters and the surface designs. -->\n";
        // The declaration is already in the stream, ahead of the comment; without
        // format_no_declaration pugixml would write a second one in the middle of the text.
        document_.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
        return out.str();
    }

private:
    // The returned node is a light handle into document_, so it is passed by value and changes
    // made through it reach the document. An empty id leaves the attribute out.
    pugi::xml_node object(pugi::xml_node parent, const char* className, const std::string& id = "") {
        pugi::xml_node node = parent.append_child("object");
        node.append_attribute("class") = className;
        if (!id.empty()) node.append_attribute("id") = id.c_str();
        return node;
    }

    static void attribute(pugi::xml_node node, const char* name, const std::string& value) {
        pugi::xml_node child = node.append_child("attribute");
        child.append_attribute("name") = name;
        child.append_attribute("value") = value.c_str();
    }

    // The outlet goes on the object that holds the reference, and destination is the id that was
    // given to the object it points to.
    static void outlet(pugi::xml_node node, const char* name, const std::string& destination) {
        pugi::xml_node child = node.append_child("outlet");
        child.append_attribute("name") = name;
        child.append_attribute("destination") = destination.c_str();
    }

    static void action(pugi::xml_node node, const char* event, const char* selector) {
        pugi::xml_node child = node.append_child("action");
        child.append_attribute("event") = event;
        child.append_attribute("selector") = selector;
        child.append_attribute("target") = "firstResponder";
    }

    pugi::xml_node label(pugi::xml_node parent, const Rect& frame, const std::string& caption, const TextLook& look,
                         const std::string& id = "") {
        checkFits(caption, look, frame.width);
        pugi::xml_node node = object(parent, "UILabel", id);
        node.append_attribute("frame") = frameText(frame).c_str();
        node.append_attribute("text") = caption.c_str();
        node.append_attribute("font") = fontText(look.font, look.size).c_str();
        node.append_attribute("textColor") = look.colour;
        node.append_attribute("textAlignment") = look.alignment;
        return node;
    }

    // Measures the caption in its real font and compares widths only; needing exactly the width is
    // accepted. The message gives both numbers, so the design can be corrected from it.
    void checkFits(const std::string& caption, const TextLook& look, double width) const {
        UIKit::NSStringAttributes attributes;
        attributes.font = UIKit::UIFont::fontWithName(look.font, look.size);
        const double needed = UIKit::sizeWithAttributes(caption, attributes).width;
        if (needed > width) {
            throw LayoutError(layout_.name + ": the caption \"" + caption + "\" needs " + text(needed) +
                              " points, its place holds " + text(width));
        }
    }

    // The parameter of the offset in every group the panel shows, of a kind the item can show.
    const Parameter& parameterFor(const PlacedPanel& panel, const PlacedItem& placed) const {
        const ModuleFacts& facts = moduleFacts(panel.module);
        const Parameter* first = nullptr;
        // Both groups of a pair are checked although one parameter is returned: filter offset 10
        // has to be showable as 15110 and as 15210, since the same control serves both.
        for (const int base : {facts.baseA, facts.baseB}) {
            if (base == 0) continue;
            const int id = base + placed.item.offset;
            const Parameter* parameter = parameters_.getParameter(id);
            if (parameter == nullptr) {
                throw LayoutError(layout_.name + ": " + where(panel) + " has a control for parameter " +
                                  std::to_string(id) + ", which does not exist");
            }
            if (!kindShows(placed.item.kind, *parameter)) {
                throw LayoutError(layout_.name + ": " + where(panel) + " cannot show parameter " + std::to_string(id) +
                                  " with the control its design gives it");
            }
            if (first == nullptr) first = parameter;
        }
        // Not null here: each module's entry has a non-zero baseA, and a missing parameter has
        // thrown by now.
        return *first;
    }

    static bool isTwoValued(const Parameter& parameter) {
        const auto range = ControlArithmetic::integerRangeOf(parameter);
        return parameter.type() == Parameter::Type::UINT && range && range->count() == 2;
    }

    // Knob and Switch divide the parameters between them without overlap: an integer with two
    // values is a switch, one with three is a knob, and a BOOL is never a knob. PitchReadout gives
    // false because it stands for no parameter.
    static bool kindShows(Kind kind, const Parameter& parameter) {
        switch (kind) {
            case Kind::Knob:
                return parameter.type() != Parameter::Type::BOOL && !isTwoValued(parameter);
            case Kind::Switch:
                return parameter.type() == Parameter::Type::BOOL || isTwoValued(parameter);
            case Kind::TypePicture:
                return parameter.type() == Parameter::Type::UINT;
            case Kind::PitchReadout:
                return false;
        }
        return false;
    }

    // The item the module's type parameter selects at its default, for the first captions.
    static Cendrova::DeviceItem defaultTypeItem(Module module, const ParameterManager& parameters) {
        // The type parameter's id is the base itself, such as 11100, and for a pair module A's
        // default decides. A missing parameter falls back to id 0, and a module without a catalog
        // gets a default-made item.
        const Parameter* type = parameters.getParameter(moduleFacts(module).baseA);
        const unsigned id = type ? static_cast<unsigned>(
                                       ControlArithmetic::unsignedIntegerFromNormalized(type->normalizedDefaultValue()))
                                 : 0;
        if (module == Module::Oscillator) return Cendrova::OscItemCatalog().find(id);
        if (module == Module::Noise) return Cendrova::NoiseItemCatalog().find(id);
        return {};
    }

    // Every label the module's catalog gives the caption must fit it, not only the first.
    void checkTypeCaptionsFit(Module module, Caption caption, double width) const {
        for (const std::string& label : typeCaptions(module, caption)) checkFits(label, CAPTION, width);
    }

    // The panel's outlet name doubles as its id, so the outlet on the surface points at the node
    // just made. Children take frames relative to the panel because they are added under its node.
    void writePanel(pugi::xml_node surface, const PlacedPanel& panel) {
        const ModuleFacts& facts = moduleFacts(panel.module);
        const std::string id = facts.panelOutlet;
        pugi::xml_node node = object(surface, facts.panelClass, id);
        node.append_attribute("frame") = frameText(panel.frame).c_str();
        outlet(surface, facts.panelOutlet, id);
        label(node, relative(panel.titleFrame, panel.frame), panel.title, TITLE);
        for (const PlacedGroup& group : panel.groups) {
            if (!group.title.empty()) {
                label(node, relative(group.titleFrame, panel.frame), group.title, GROUP_TITLE);
            }
            for (const PlacedItem& placed : group.items) writeItem(node, panel, placed);
        }
    }

    void writeItem(pugi::xml_node node, const PlacedPanel& panel, const PlacedItem& placed) {
        const ModuleFacts& facts = moduleFacts(panel.module);
        const Item& item = placed.item;
        const Rect control = relative(placed.control, panel.frame);
        const Rect caption = relative(placed.caption, panel.frame);
        // The tag is the offset alone, not the full id, so that one control fits both modules of a
        // pair.
        const std::string tag = std::to_string(item.offset);
        switch (item.kind) {
            case Kind::PitchReadout: {
                // Room for the widest pitch: five octaves and twelve semitones up or down.
                checkFits("-36.99", READOUT, control.width);
                // "+0.00" is only the first text, which is why the width is checked for a longer
                // one above.
                label(node, control, "+0.00", READOUT, "oscPitch");
                outlet(node, "labelPitch", "oscPitch");
                break;
            }
            case Kind::TypePicture: {
                // Called for its checks alone; the nodes below need nothing from the parameter.
                parameterFor(panel, placed);
                pugi::xml_node picture = object(node, "Drevik_Ctrl_Image");
                picture.append_attribute("tag") = tag.c_str();
                picture.append_attribute("frame") = frameText(control).c_str();
                attribute(picture, "variation", std::to_string(facts.category));
                attribute(picture, "cornerRadius", text(PICTURE_CORNER_RADIUS));
                // Added after the picture with the same frame, so it lies on top and takes the
                // tap.
                pugi::xml_node button = object(node, "UIButton");
                button.append_attribute("frame") = frameText(control).c_str();
                action(button, "touchUpInside", facts.pickerAction);
                break;
            }
            case Kind::Knob:
            case Kind::Switch: {
                const Parameter& parameter = parameterFor(panel, placed);
                // A Switch that is not two-valued is a BOOL here, as parameterFor has already
                // refused the rest.
                const char* className = item.kind == Kind::Knob  ? "Drevik_Ctrl_RotaryKnob"
                                        : isTwoValued(parameter) ? "Drevik_Ctrl_SwitchSelector"
                                                                 : "Drevik_Ctrl_Switch";
                // Only the filter's cutoff knob and the LFO's rate knob get an id. It stays empty
                // for the others and decides further down whether an outlet is written.
                std::string id;
                if (panel.module == Module::Filter && item.offset == 10) id = "filterFreq";
                if (panel.module == Module::LFO && item.offset == 10) id = "lfoRate";
                pugi::xml_node control_ = object(node, className, id);
                control_.append_attribute("tag") = tag.c_str();
                control_.append_attribute("frame") = frameText(control).c_str();
                if (item.kind == Kind::Knob) {
                    attribute(control_, "variation",
                              std::to_string(item.role == Role::Amount ? AMOUNT_KNOB_STYLE : KNOB_STYLE));
                }
                if (id == "filterFreq") outlet(node, "knobFreq", id);
                if (id == "lfoRate") outlet(node, "knobRate", id);
                break;
            }
        }
        writeCaption(node, panel, placed, caption);
    }

    void writeCaption(pugi::xml_node node, const PlacedPanel& panel, const PlacedItem& placed, const Rect& frame) {
        const Item& item = placed.item;
        switch (item.caption) {
            case Caption::Text:
                if (!item.text.empty()) label(node, frame, item.text, CAPTION);
                return;
            case Caption::TypeFirst:
            case Caption::TypeSecond: {
                checkTypeCaptionsFit(panel.module, item.caption, frame.width);
                // The label starts with the default type's text, but the width was checked for all
                // types just before, because the text changes with the type.
                const Cendrova::DeviceItem type = defaultTypeItem(panel.module, parameters_);
                const bool first = item.caption == Caption::TypeFirst;
                // The module goes into the id to keep the two panels apart, "oscParam1" against
                // "noiseParam1". The outlet names can be the same, because each sits on its own
                // panel's node.
                const std::string id =
                    std::string(panel.module == Module::Noise ? "noise" : "osc") + (first ? "Param1" : "Param2");
                label(node, frame, first ? type.firstLabel : type.secondLabel, CAPTION, id);
                outlet(node, first ? "labelParam1" : "labelParam2", id);
                return;
            }
            case Caption::Value: {
                // The largest value is taken as the widest: a maximum of 15 with prefix "L ",
                // suffix "/16" and offset 1 is measured as "L 16/16". Without a range, 0 stands
                // in.
                const auto range = ControlArithmetic::integerRangeOf(parameterFor(panel, placed));
                const int widest = range ? range->maximum + static_cast<int>(item.valueOffset) : 0;
                checkFits(item.text + std::to_string(widest) + item.suffix, CAPTION, frame.width);
                pugi::xml_node value = object(node, "Drevik_Ctrl_Label");
                value.append_attribute("tag") = std::to_string(item.offset).c_str();
                value.append_attribute("frame") = frameText(frame).c_str();
                attribute(value, "fontName", CAPTION_FONT);
                attribute(value, "fontSize", text(CAPTION_FONT_SIZE));
                attribute(value, "color", LABEL_COLOUR);
                attribute(value, "prefix", item.text);
                attribute(value, "surfix", item.suffix);
                attribute(value, "offset", text(item.valueOffset));
                return;
            }
        }
    }

    // The routing's objects stand on the surface itself, so frames are used as laid out, without
    // relative(), and the tag is the full id 10100 where panel controls carry just an offset.
    void writeRouting(pugi::xml_node surface, const PlacedPanel& panel) {
        const ModuleFacts& facts = moduleFacts(panel.module);
        label(surface, panel.titleFrame, panel.title, TITLE);
        for (const PlacedGroup& group : panel.groups) {
            for (const PlacedItem& placed : group.items) {
                const Parameter* routing = parameters_.getParameter(facts.baseA);
                if (routing == nullptr || !kindShows(placed.item.kind, *routing)) {
                    throw LayoutError(layout_.name + ": no routing parameter " + std::to_string(facts.baseA) +
                                      " for the routing picture");
                }
                pugi::xml_node picture = object(surface, "Drevik_Ctrl_Image");
                picture.append_attribute("tag") = std::to_string(facts.baseA).c_str();
                picture.append_attribute("frame") = frameText(placed.control).c_str();
                attribute(picture, "variation", std::to_string(facts.category));
                attribute(picture, "cornerRadius", text(PICTURE_CORNER_RADIUS));
                pugi::xml_node button = object(surface, "UIButton");
                button.append_attribute("frame") = frameText(placed.control).c_str();
                action(button, "touchUpInside", facts.pickerAction);
                writeCaption(surface, panel, placed, placed.caption);
            }
        }
    }

    // The selector and the copy button are children of the surface, not of the panel, so their
    // frames are used as the layout gives them.
    void writePairControls(pugi::xml_node surface, const PlacedPanel& panel) {
        const ModuleFacts& facts = moduleFacts(panel.module);
        const std::string id = facts.selectorOutlet;
        pugi::xml_node selector = object(surface, "Drevik_Ctrl_LampSelectorCntnr", id);
        selector.append_attribute("frame") = frameText(panel.selector).c_str();
        // A selector 60 wide has halves of 30: lamps at x 6 and 36, letters at 18 and 48, each 10
        // wide, which leaves 2 points at the end of each half.
        const double half = panel.selector.width / 2;
        for (int choice = 0; choice < 2; ++choice) {
            const double left = half * choice;
            pugi::xml_node lamp = object(selector, "Drevik_Ctrl_Lamp");
            lamp.append_attribute("tag") = std::to_string(choice).c_str();
            lamp.append_attribute("frame") =
                frameText({left + 6, (panel.selector.height - LAMP_SIDE) / 2, LAMP_SIDE, LAMP_SIDE}).c_str();
            label(selector, {left + 6 + LAMP_SIDE + 2, 0, half - LAMP_SIDE - 10, panel.selector.height},
                  choice == 0 ? "A" : "B", LETTER);
        }
        // A tap anywhere on the selector steps to the other module.
        pugi::xml_node step = object(selector, "UIButton");
        step.append_attribute("frame") = frameText({0, 0, panel.selector.width, panel.selector.height}).c_str();
        // The action belongs to the selector and its change of value, not to the button that takes
        // the tap.
        action(selector, "valueChanged", facts.toggleAction);
        outlet(surface, facts.selectorOutlet, id);

        pugi::xml_node copy = object(surface, "Drevik_CmndButton");
        copy.append_attribute("frame") = frameText(panel.copyButton).c_str();
        attribute(copy, "imageName", "Copy");
        attribute(copy, "variation", "1");  // the product look's grey, white while pressed
        action(copy, "touchUpInside", facts.copyAction);
    }

    const SurfaceLayout& layout_;
    const ParameterManager& parameters_;
    pugi::xml_document document_;
};

}  // namespace

std::string surfaceInterfaceFile(const SurfaceLayout& layout, const ParameterManager& parameters) {
    return Writer(layout, parameters).write();
}

// First collects the ids the layout has controls for, then compares them with the manager's
// parameters in each module's id range. Missing ids are gathered, so that one error names them
// all.
void checkEveryVoiceParameterHasAControl(const SurfaceLayout& layout, const ParameterManager& parameters) {
    std::set<int> shown;
    for (const PlacedPanel& panel : layout.panels) {
        const ModuleFacts& facts = moduleFacts(panel.module);
        for (const PlacedGroup& group : panel.groups) {
            for (const PlacedItem& placed : group.items) {
                // The readout has offset 0 but no parameter; counting it would mark 11100 as shown
                // even if the type picture were gone.
                if (placed.item.kind == Kind::PitchReadout) continue;
                for (const int base : {facts.baseA, facts.baseB}) {
                    if (base != 0) shown.insert(base + placed.item.offset);
                }
            }
        }
    }
    std::string missing;
    // Walks the panel contents, not the layout, so a module whose panel is absent from the layout
    // is reported too.
    for (const PanelContent& content : panelContents()) {
        const ModuleFacts& facts = moduleFacts(content.module);
        for (const int base : {facts.baseA, facts.baseB}) {
            if (base == 0) continue;
            for (const auto& [id, parameter] : parameters.getParameterMap()) {
                // For base 11100 the range is 11100 to 11199, so the second module of the pair is
                // left to its own pass. Parameters hidden from the host need no control.
                if (id < base || id >= base + 100 || parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) {
                    continue;
                }
                if (!shown.count(id)) missing += " " + std::to_string(id);
            }
        }
    }
    if (!missing.empty()) throw LayoutError(layout.name + ": no control for the parameters" + missing);
}

// All texts are made before the folder is created, so a design refused at the last step leaves
// earlier files as they were.
void writeSurfaceInterfaceFiles(const std::filesystem::path& folder) {
    ParameterManager parameters("surface", 2);
    // Has to come before the loop: the coverage check and the Writer look ids up in this manager,
    // and nothing else here gives it parameters.
    const Cendrova::Parameters product(&parameters);
    std::map<std::string, std::string> files;
    for (const SurfaceDesign& design : surfaceDesigns()) {
        const SurfaceLayout layout = layOut(design);
        checkEveryVoiceParameterHasAControl(layout, parameters);
        files[design.name + ".xml"] = surfaceInterfaceFile(layout, parameters);
    }
    std::error_code error;
    // The error_code form does not throw, and a folder that already exists is no error, so a
    // repeated run gets past this point.
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(folder.string() + ": cannot make the folder: " + error.message());
    for (const auto& [name, contents] : files) {
        // Files go out in the order of their names, one committed before the next is begun, so a
        // failure partway ends the loop with the earlier ones already committed.
        TemporaryOutputFile file(folder / name);
        file.write({reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()});
        file.commit();
    }
}

}  // namespace Drevik::Host::Surface
