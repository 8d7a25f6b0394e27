// The editor surfaces as data: what each module panel holds, and where the panels lie on each of
// the three surfaces. Changing the layout is changing these tables; drevik-make-surfaces writes
// the interface files from them and drevik-make-images draws the backgrounds from them, and both
// refuse a design that does not fit.
#include <algorithm>
#include <stdexcept>

#include "host/surface/SurfaceDesign.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"

namespace Drevik::Host::Surface {
namespace {

using Kind = Item::Kind;
using Caption = Item::Caption;

// An item holds only an offset, not a parameter id. The id is the module's base plus the offset,
// so the filter's cutoff at offset 10 stands for 15110 in module A and 15210 in module B.
Item knob(int offset, Role role, std::string caption) {
    return {Kind::Knob, offset, role, Caption::Text, std::move(caption), "", 0};
}
// A knob whose caption is the module type's parameter label.
Item typeKnob(int offset, Role role, Caption caption) { return {Kind::Knob, offset, role, caption, "", "", 0}; }
// A knob whose caption shows its value.
Item valueKnob(int offset, Role role, std::string prefix, std::string suffix, float valueOffset) {
    // With prefix "L ", suffix "/16" and value offset 1, a parameter value of 2 reads "L 3/16".
    // The value offset belongs to the caption, not to the parameter.
    return {Kind::Knob, offset, role, Caption::Value, std::move(prefix), std::move(suffix), valueOffset};
}
Item amount(int offset, std::string caption) { return knob(offset, Role::Amount, std::move(caption)); }
// One kind covers both an on/off parameter and an integer of two values; the interface writer
// picks the control class from the parameter's type.
Item toggle(int offset, std::string caption) {
    return {Kind::Switch, offset, Role::Secondary, Caption::Text, std::move(caption), "", 0};
}
// Offset 0 makes the id the group's base itself, such as 11100, the parameter that chooses the
// module's type.
Item picture(std::string caption = "") {
    return {Kind::TypePicture, 0, Role::Primary, Caption::Text, std::move(caption), "", 0};
}
// The offset 0 here names no parameter. Code that walks the items has to pass over this kind, or
// it would take the readout for the type parameter at the same offset.
Item pitchReadout() { return {Kind::PitchReadout, 0, Role::Secondary, Caption::Text, "Pitch", "", 0}; }

}  // namespace

// Finds the row by its module field, so the order of the rows is free. The reference points into a
// static table and stays valid for the rest of the run.
const ModuleFacts& moduleFacts(Module module) {
    // The bases of a pair lie 100 apart, so offsets must stay below 100: offset 93 is 11193 in
    // oscillator A and 11293 in B, while 100 would land on B's own base, 11200. The routing's null
    // class must not reach code that creates a panel object.
    static const ModuleFacts facts[] = {
        {Module::Oscillator, 11100, 11200, "OSC_ControlContainerView", "oscContainerVw", "oscSelectorCtrl",
         "actionToggleOsc:", "actionCopyOscParam:", "actionShowOscItemSelector:", 0},
        {Module::Noise, 12100, 0, "Noise_ControlContainerView", "noiseContainerVw", "", "", "",
         "actionShowNoiseItemSelector:", 1},
        {Module::Envelope, 13100, 13200, "ControlContainerView", "envContainerVw", "envSelectorCtrl",
         "actionToggleEnv:", "actionCopyEnvParam:", "", -1},
        {Module::LFO, 14100, 14200, "LFO_ControlContainerView", "lfoContainerVw", "lfoSelectorCtrl",
         "actionToggleLfo:", "actionCopyLfoParam:", "", -1},
        {Module::Filter, 15100, 15200, "Filter_ControlContainerView", "filterContainerVw", "filterSelectorCtrl",
         "actionToggleFilter:", "actionCopyFilterParam:", "actionShowFilterItemSelector:", 2},
        {Module::Amp, 16100, 0, "ControlContainerView", "ampContainerVw", "", "", "", "", -1},
        {Module::Delay, 20100, 0, "ControlContainerView", "delayContainerVw", "", "", "", "", -1},
        {Module::Routing, 10100, 0, nullptr, "", "", "", "", "actionShowRouterItemSelector:", 3},
    };
    for (const ModuleFacts& entry : facts) {
        if (entry.module == module) return entry;
    }
    // Reached when an enumerator has no row above, which is a mistake in the tables and not in any
    // input.
    throw std::logic_error("a module without facts");
}

// Only the oscillator and the noise have a catalog here. For the other modules the list is empty,
// and a width check that loops over it passes.
std::vector<std::string> typeCaptions(Module module, Item::Caption caption) {
    std::vector<std::string> labels;
    auto collect = [&](const Cendrova::DeviceItemCatalog& catalog) {
        for (unsigned index = 0; index < catalog.size(); ++index) {
            const Cendrova::DeviceItem& item = catalog.at(index);
            // Tests for TypeFirst alone, so callers should pass one of the two type captions;
            // another value yields the second labels.
            labels.push_back(caption == Caption::TypeFirst ? item.firstLabel : item.secondLabel);
        }
    };
    if (module == Module::Oscillator) collect(Cendrova::OscItemCatalog());
    if (module == Module::Noise) collect(Cendrova::NoiseItemCatalog());
    return labels;
}

// The two modules of a pair share one entry, so an offset listed for them must exist in both
// groups, with a type its control can show; otherwise writing the interface file throws
// LayoutError. A parameter left out is reported by checkEveryVoiceParameterHasAControl, unless it
// is hidden from the host.
const std::vector<PanelContent>& panelContents() {
    static const std::vector<PanelContent> contents = {
        {Module::Oscillator,
         "OSCILLATOR",
         {
             {"WAVE",
              {{picture(), typeKnob(10, Role::Primary, Caption::TypeFirst),
                typeKnob(20, Role::Primary, Caption::TypeSecond)},
               {amount(11, "ENV"), amount(12, "LFO"), amount(13, "VEL"), amount(14, "KEY")}}},
             {"PITCH",
              {{knob(80, Role::Secondary, "Octave"), knob(81, Role::Secondary, "Semi"),
                knob(82, Role::Secondary, "Fine")},
               {pitchReadout(), amount(83, "ENV"), amount(84, "LFO")}}},
             {"LEVEL",
              {{knob(90, Role::Primary, "Level")}, {amount(91, "VEL"), amount(92, "Attack"), amount(93, "Decay")}}},
         }},
        {Module::Noise,
         "NOISE",
         {
             {"COLOUR",
              {{picture(), typeKnob(10, Role::Primary, Caption::TypeFirst), amount(11, "ENV"), amount(12, "LFO"),
                amount(13, "VEL")}}},
             {"LEVEL",
              {{knob(90, Role::Primary, "Level"), amount(91, "VEL"), amount(92, "Attack"), amount(93, "Decay")}}},
         }},
        {Module::Routing, "ROUTING", {{"", {{picture()}}}}},
        {Module::Filter,
         "FILTER",
         {
             {"",
              {{picture(), knob(10, Role::Cutoff, "Cutoff"), knob(20, Role::Primary, "Resonance")},
               {amount(11, "ENV"), amount(12, "LFO"), amount(13, "VEL"), amount(14, "KEY"),
                knob(30, Role::Secondary, "Drive")}}},
             {"ENVELOPE",
              {{knob(50, Role::Secondary, "Attack"), knob(51, Role::Secondary, "Decay"),
                knob(52, Role::Secondary, "Sustain"), knob(53, Role::Secondary, "Release")}}},
         }},
        {Module::Amp,
         "AMPLIFIER",
         {
             {"",
              {{knob(10, Role::Primary, "Level"), knob(11, Role::Secondary, "Velocity"), amount(20, "LFO"),
                toggle(21, "Pan")},
               {knob(50, Role::Secondary, "Attack"), knob(51, Role::Secondary, "Decay"),
                knob(52, Role::Secondary, "Sustain"), knob(53, Role::Secondary, "Release")}}},
         }},
        {Module::Delay,
         "DELAY",
         {
             {"",
              {{knob(10, Role::Primary, "Send"), knob(30, Role::Secondary, "Feedback"), toggle(31, "Ping-Pong")},
               {valueKnob(20, Role::Secondary, "L ", "/16", 1), valueKnob(21, Role::Secondary, "R ", "/16", 1),
                knob(11, Role::Secondary, "Low Cut")},
               {knob(32, Role::Secondary, "Damp"), knob(22, Role::Secondary, "Depth"),
                knob(23, Role::Secondary, "Rate")}}},
         }},
        {Module::Envelope,
         "ENVELOPE",
         {
             {"",
              {{toggle(10, "Positive"), knob(40, Role::Secondary, "Delay"), knob(50, Role::Secondary, "Attack"),
                knob(51, Role::Secondary, "Decay"), knob(52, Role::Secondary, "Sustain"),
                knob(53, Role::Secondary, "Release")}}},
         }},
        {Module::LFO,
         "LFO",
         {
             {"",
              {{knob(10, Role::Primary, "Rate"), toggle(11, "Tempo"), knob(20, Role::Primary, "Wave"),
                knob(30, Role::Secondary, "Fall/Rise"), toggle(21, "Key Sync")}}},
         }},
    };
    return contents;
}

// Searches by module, so the entries can stand in any order. The result refers to the static
// table, which is why moduleTitle can hand out a pointer into its title.
const PanelContent& panelContent(Module module) {
    const std::vector<PanelContent>& contents = panelContents();
    const auto found = std::find_if(contents.begin(), contents.end(),
                                    [module](const PanelContent& content) { return content.module == module; });
    if (found == contents.end()) throw std::logic_error("a module without panel content");
    return *found;
}

// In padPanels, neighbours keep 6 points apart across and 4 down, with 4 at the edges: the
// oscillator ends at 4 + 470 = 474 and the routing starts at 480, and the amplifier ends at 824 +
// 196 = 1020 of 1024. A changed width has to be made up in the same row to keep this.
const std::vector<SurfaceDesign>& surfaceDesigns() {
    // The signal's way through the voice, the same on every surface.
    const std::vector<Flow> voiceFlow = {{Module::Oscillator, Module::Routing},
                                         {Module::Noise, Module::Routing},
                                         {Module::Routing, Module::Filter},
                                         {Module::Filter, Module::Amp},
                                         {Module::Amp, Module::Delay}};
    // Sources, routing, filter, then amplifier over delay, left to right; the modulators in a band
    // under the sources. The pad's plug-in and application layouts share it: a plug-in window
    // taller than the threshold of the main screen (the 1024 x 573 one among them) shows the
    // application's file in the same 1024 x 334 editor area.
    const std::vector<PanelPlacement> padPanels = {
        {Module::Oscillator, {4, 4, 470, 136}}, {Module::Noise, {4, 144, 470, 90}},
        {Module::Routing, {480, 4, 100, 230}},  {Module::Envelope, {4, 238, 290, 92}},
        {Module::LFO, {300, 238, 280, 92}},     {Module::Filter, {586, 4, 232, 326}},
        {Module::Amp, {824, 4, 196, 138}},      {Module::Delay, {824, 146, 196, 184}},
    };
    // The two locals above are copied into this table on the first call. The phone lists its own
    // flows without oscillator to routing, because the noise panel lies between those two and a
    // flow is drawn in the gap between panels. Its width follows from the strip: the last column
    // ends at 1390 + 272 = 1662, and the 4 points of margin make 1666.
    static const std::vector<SurfaceDesign> designs = {
        {"EditorSurface_iPad_Plugin", 1024, 334, padPanels, voiceFlow},
        {"EditorSurface_iPad_App", 1024, 334, padPanels, voiceFlow},
        // One strip in the signal's order with the modulators at its end, fitted to the phone's
        // height and scrolled sideways.
        {"EditorSurface_iPhone",
         1666,
         240,
         {
             {Module::Oscillator, {4, 4, 450, 232}},
             {Module::Noise, {460, 4, 230, 232}},
             {Module::Routing, {696, 4, 100, 232}},
             {Module::Filter, {802, 4, 210, 232}},
             {Module::Amp, {1018, 4, 190, 232}},
             {Module::Delay, {1214, 4, 170, 232}},
             {Module::Envelope, {1390, 4, 272, 114}},
             {Module::LFO, {1390, 122, 272, 114}},
         },
         {{Module::Noise, Module::Routing},
          {Module::Routing, Module::Filter},
          {Module::Filter, Module::Amp},
          {Module::Amp, Module::Delay}}},
    };
    return designs;
}

// Names are compared exactly, including case. An unknown one throws std::invalid_argument, which
// is also a std::logic_error, so a handler meant for the lookups by module catches it too.
const SurfaceDesign& surfaceDesign(const std::string& name) {
    const std::vector<SurfaceDesign>& designs = surfaceDesigns();
    const auto found = std::find_if(designs.begin(), designs.end(),
                                    [&name](const SurfaceDesign& design) { return design.name == name; });
    if (found == designs.end()) throw std::invalid_argument("no editor surface named " + name);
    return *found;
}

}  // namespace Drevik::Host::Surface
