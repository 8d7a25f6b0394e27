/*
 * Builds the Turtle texts of the LV2 bundle as strings and leaves writing them to the caller. The
 * three public functions each start with the same prefix block, then stream statements whose URIs
 * and port numbers come from shared constants, which keeps the texts talking about the same
 * subjects. Names and labels pass through quoted, and port values through number. Separators are
 * placed by hand: a semicolon continues a subject, a comma continues a list and a full stop ends
 * the statement, so a new property has to fit its neighbours.
 */
#include "lv2/BundleDescription.hpp"

#include <lv2/instance-access/instance-access.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "lv2/PluginUris.hpp"

namespace Drevik::Lv2 {

namespace {

// Each text is parsed by itself, so each one carries the whole block. A prefixed name used further
// down has to be declared here, or a Turtle parser rejects the file.
const char* const PREFIXES =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n"
    "@prefix work: <http://lv2plug.in/ns/ext/worker#> .\n\n";

// Plain text without Turtle escapes, since quoted adds them when it is written. The figures in it
// are not derived from the engine and have to be kept in step by hand.
const char* const DESCRIPTION =
    "A polyphonic synthesizer: two oscillators, a noise source, two filters, two envelopes and two LFOs per "
    "voice, wired by one of 20 routings, up to 24 voices, with an arpeggiator that follows the host's tempo, a "
    "tempo delay and micro-tuning. Its editor opens in an X11 window in hosts that give it access to the plug-in "
    "instance (instance access); hosts without instance access get the plug-in without its editor, its sound set "
    "through the host's controls and the factory presets. The saved state keeps the sound, the arpeggiator "
    "pattern, the tuning and the MIDI mapping.";

// Makes a one-line Turtle string: a raw quote would end it early, a raw line break is not allowed
// in it, and a backslash would start an escape. Other bytes pass unchanged, so UTF-8 text stays as
// it is.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// Nothing is escaped here, so the text must already be a valid URI, without spaces or angle
// brackets.
std::string uri(const std::string& text) { return "<" + text + ">"; }

// A Turtle decimal or double, the shortest that reads back as the value: never a bare integer,
// which would read as xsd:integer.
std::string number(float value) {
    // Nine significant digits are enough to bring back any finite float, so the loop ends with an
    // exact text. 0.1f stops at 6 digits as 0.1; 16777216 fails at 6 and 7 and stops at 8. Adding
    // 0.0f writes -0 as 0. The value must be finite, as Turtle has no such number for NaN or
    // infinity.
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value + 0.0f));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string out = text;
    // A text with a point or an exponent is already a decimal or a double; 128 has neither and
    // becomes 128.0.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

// Writes one port as a blank node without a separator after it, which the caller supplies. The
// maximum line is left open because the properties and scale points that may follow each bring
// their own semicolon.
void writeControlPort(std::ostream& out, std::uint32_t index, const ControlPort& port) {
    out << "    [\n"
        << "        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol " << quoted(port.symbol) << " ;\n"
        << "        lv2:name " << quoted(port.name) << " ;\n"
        << "        lv2:default " << number(port.defaultValue) << " ;\n"
        << "        lv2:minimum " << number(port.minimum) << " ;\n"
        << "        lv2:maximum " << number(port.maximum);
    std::vector<const char*> properties;
    if (port.kind == ControlPort::Kind::INTEGER) properties.push_back("lv2:integer");
    if (port.kind == ControlPort::Kind::TOGGLE) properties.push_back("lv2:toggled");
    if (port.isEnumeration) properties.push_back("lv2:enumeration");
    // The first entry opens the predicate and later ones join with commas: an enumerated integer
    // port gets lv2:portProperty lv2:integer , lv2:enumeration. An empty list writes nothing, so
    // no predicate is left without an object.
    for (std::size_t k = 0; k < properties.size(); ++k) {
        out << (k == 0 ? " ;\n        lv2:portProperty " : " , ") << properties[k];
    }
    for (std::size_t k = 0; k < port.scalePoints.size(); ++k) {
        out << (k == 0 ? " ;\n        lv2:scalePoint " : " , ") << "[ rdfs:label " << quoted(port.scalePoints[k].label)
            << " ; rdf:value " << number(port.scalePoints[k].value) << " ]";
    }
    out << "\n    ]";
}

}  // namespace

// Holds little more than types, binary and links, because hosts read the manifest of each bundle
// to discover plug-ins and follow rdfs:seeAlso for the rest.
std::string manifestTurtle(const std::vector<FactoryPreset>& presets) {
    std::ostringstream out;
    out << PREFIXES << uri(PLUGIN_URI) << "\n"
        << "    a lv2:Plugin , lv2:InstrumentPlugin ;\n"
        << "    lv2:binary <" << BINARY_IN_BUNDLE << "> ;\n"
        << "    rdfs:seeAlso <drevik.ttl> .\n\n"
        << uri(UI_URI) << "\n"
        << "    a ui:X11UI ;\n"
        << "    lv2:binary <" << BINARY_IN_BUNDLE << "> ;\n"
        << "    rdfs:seeAlso <drevik.ttl> .\n";
    // The subject is derived from the preset's name, as in presetsTurtle, so both functions need
    // the same presets, and two presets of one name would merge into one subject.
    for (const FactoryPreset& preset : presets) {
        out << "\n"
            << uri(presetUri(preset.name)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << uri(PLUGIN_URI) << " ;\n"
            << "    rdfs:seeAlso <presets.ttl> .\n";
    }
    return out.str();
}

// The output group's URI is the plug-in's with a fragment added. The group is defined once, then
// referred to by the main output and by both audio ports, which is how a host knows they are one
// stereo pair.
std::string pluginTurtle(const std::vector<ControlPort>& controls) {
    const std::string output = std::string(PLUGIN_URI) + "#output";
    std::ostringstream out;
    out << PREFIXES << uri(output) << "\n"
        << "    a pg:StereoGroup , pg:OutputGroup ;\n"
        << "    lv2:symbol \"output\" ;\n"
        << "    rdfs:label \"Output\" .\n\n"
        << uri(STATE_URI) << "\n"
        << "    a rdf:Property ;\n"
        << "    rdfs:label \"instrument state\" ;\n"
        << "    rdfs:comment \"The audio unit's full state dictionary as JSON text.\" .\n\n"
        << uri(FACTORY_PRESET_URI) << "\n"
        << "    a rdf:Property ;\n"
        << "    rdfs:label \"factory sound\" ;\n"
        << "    rdfs:comment \"The name of a factory sound to load.\" .\n\n"
        << uri(UI_URI) << "\n"
        << "    a ui:X11UI ;\n"
        << "    lv2:requiredFeature <" << LV2_INSTANCE_ACCESS_URI << "> , ui:idleInterface ;\n"
        << "    lv2:optionalFeature ui:parent , ui:resize , opts:options ;\n"
        << "    lv2:extensionData ui:idleInterface , ui:resize ;\n"
        << "    opts:supportedOption ui:scaleFactor .\n\n"
        << uri(PLUGIN_URI) << "\n"
        << "    a lv2:Plugin , lv2:InstrumentPlugin , doap:Project ;\n"
        << "    doap:name \"Drevik\" ;\n"
        << "    doap:maintainer [ foaf:name \"Drevik Audio\" ; foaf:homepage <https://drevik.example.org> ] ;\n"
        << "    rdfs:comment " << quoted(DESCRIPTION) << " ;\n"
        << "    lv2:requiredFeature urid:map , work:schedule ;\n"
        << "    lv2:optionalFeature log:log ;\n"
        << "    lv2:extensionData state:interface , work:interface ;\n"
        << "    ui:ui " << uri(UI_URI) << " ;\n"
        << "    pg:mainOutput " << uri(output) << " ;\n"
        << "    lv2:port [\n"
        << "        a lv2:InputPort , atom:AtomPort ;\n"
        << "        atom:bufferType atom:Sequence ;\n"
        << "        atom:supports midi:MidiEvent , time:Position ;\n"
        << "        lv2:designation lv2:control ;\n"
        << "        lv2:index " << EVENT_INPUT_PORT << " ;\n"
        << "        lv2:symbol \"events\" ;\n"
        << "        lv2:name \"Events\"\n"
        << "    ] , [\n"
        << "        a lv2:OutputPort , lv2:AudioPort ;\n"
        << "        lv2:index " << LEFT_OUTPUT_PORT << " ;\n"
        << "        lv2:symbol \"out_left\" ;\n"
        << "        lv2:name \"Left\" ;\n"
        << "        pg:group " << uri(output) << " ;\n"
        << "        lv2:designation pg:left\n"
        << "    ] , [\n"
        << "        a lv2:OutputPort , lv2:AudioPort ;\n"
        << "        lv2:index " << RIGHT_OUTPUT_PORT << " ;\n"
        << "        lv2:symbol \"out_right\" ;\n"
        << "        lv2:name \"Right\" ;\n"
        << "        pg:group " << uri(output) << " ;\n"
        << "        lv2:designation pg:right\n"
        << "    ]";
    // The position in the list decides the port index: with FIRST_CONTROL_PORT at 3, controls[0]
    // is port 3 and controls[1] is port 4. The order must therefore match the one used when ports
    // are connected. The comma comes before each port, so an empty list still ends correctly.
    for (std::size_t k = 0; k < controls.size(); ++k) {
        out << " ,\n";
        writeControlPort(out, FIRST_CONTROL_PORT + std::uint32_t(k), controls[k]);
    }
    out << " .\n";
    return out.str();
}

std::string presetsTurtle(const std::vector<FactoryPreset>& presets) {
    std::ostringstream out;
    out << PREFIXES;
    for (const FactoryPreset& preset : presets) {
        out << uri(presetUri(preset.name)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << uri(PLUGIN_URI) << " ;\n"
            << "    rdfs:label " << quoted(preset.name) << " ;\n";
        // Symbols have to equal those written by pluginTurtle, as a host matches preset values to
        // ports by symbol.
        for (const auto& [symbol, value] : preset.portValues) {
            out << "    lv2:port [ lv2:symbol " << quoted(symbol) << " ; pset:value " << number(value) << " ] ;\n";
        }
        // Closes the subject with the full stop, so a preset without port values is still a
        // complete statement.
        out << "    state:state [ " << uri(FACTORY_PRESET_URI) << " " << quoted(preset.name) << " ] .\n\n";
    }
    return out.str();
}

}  // namespace Drevik::Lv2
