/*
 * Loads the editor surface from an interface file and keeps its type-dependent displays in step.
 * The factory picks the file by idiom and layout, takes the first object in it as the surface,
 * then hands each panel the parameter manager and a module tag, in that order. Afterwards the
 * panels' own tags are the only record of which module of a pair is shown; no copy is kept here.
 * The update methods take engine data as arguments and write to labels and knobs, and they do
 * nothing when their panel is missing, so a layout may leave panels out.
 */
#include "screens/EditorSurfaceView.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "controls/ControlArithmetic.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/NumberText.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr NSInteger IDIOM_PAD = 1;
// The comb filters' type ids.
constexpr std::uint32_t COMB_POSITIVE = 5, COMB_NEGATIVE = 6;

// Detents that catch the knob: a whole-number set of positions, or none.
void setDetents(Drevik_Ctrl_RotaryKnob* knob, int positions, float snap, int options) {
    if (knob == nullptr) return;
    // Zero positions means no detents: the knob keeps its earlier count, and it is the options of
    // 0 passed with it that turn the catching off.
    if (positions > 0) knob->setNumOfSwitches(positions);
    knob->setSnap(snap);
    knob->setSnapOptions(options);
    knob->setNeedsDisplay();
}

constexpr int EVERY_POSITION = SnapOptionInner | SnapOptionFirst | SnapOptionLast;

void setText(UILabel* label, const std::string& text) {
    if (label != nullptr) label->setText(text);
}

// 0 stands for a missing panel, so a caller that compares the result with a module's tag finds no
// match.
int tagOf(const UIView* panel) { return panel ? static_cast<int>(panel->tag()) : 0; }

void setTagOf(UIView* panel, int tag) {
    if (panel != nullptr) panel->setTag(tag);
}

}  // namespace

EditorSurfaceView::EditorSurfaceView(NSCoder& coder) : Drevik_SynthFrmwrk_EdtrVw(coder) {
    originalSize_ = frame().size;
}

void EditorSurfaceView::registerClass(UIClassRegistry& registry) {
    // The strings are the outlet names that the interface files connect by; renaming one here
    // without changing the files breaks the connection.
    registry.add<EditorSurfaceView>("EditorSurfaceView", "Drevik_SynthFrmwrk_EdtrVw")
        .outlet("backgroundImageView", &EditorSurfaceView::backgroundImageView_)
        .outlet("oscContainerVw", &EditorSurfaceView::oscContainerVw_)
        .outlet("noiseContainerVw", &EditorSurfaceView::noiseContainerVw_)
        .outlet("envContainerVw", &EditorSurfaceView::envContainerVw_)
        .outlet("lfoContainerVw", &EditorSurfaceView::lfoContainerVw_)
        .outlet("filterContainerVw", &EditorSurfaceView::filterContainerVw_)
        .outlet("ampContainerVw", &EditorSurfaceView::ampContainerVw_)
        .outlet("delayContainerVw", &EditorSurfaceView::delayContainerVw_)
        .outlet("oscSelectorCtrl", &EditorSurfaceView::oscSelectorCtrl_)
        .outlet("envSelectorCtrl", &EditorSurfaceView::envSelectorCtrl_)
        .outlet("lfoSelectorCtrl", &EditorSurfaceView::lfoSelectorCtrl_)
        .outlet("filterSelectorCtrl", &EditorSurfaceView::filterSelectorCtrl_);
}

std::string EditorSurfaceView::interfaceFileNameFor(NSInteger idiom, bool isPlugin) {
    // The plug-in flag matters on a pad only; a phone has one layout for both cases.
    if (idiom != IDIOM_PAD) return "EditorSurface_iPhone";
    return isPlugin ? "EditorSurface_iPad_Plugin" : "EditorSurface_iPad_App";
}

std::shared_ptr<EditorSurfaceView> EditorSurfaceView::createInstanceFor(NSInteger idiom, bool isPlugin,
                                                                        const Drevik_Core& core) {
    const std::string name = interfaceFileNameFor(idiom, isPlugin);
    const std::shared_ptr<const Foundation::NSBundle> bundle = Shared_Information::frameworkBundle();
    NibError error;
    // Loaded without an owner, so the outlets have to be connected to the surface itself.
    const std::vector<std::shared_ptr<NSObject>> objects =
        UINib::nibWithNibName(name, bundle)->instantiateWithOwner(nullptr, &error);
    if (!error.message.empty()) std::fprintf(stderr, "%s\n", error.description().c_str());
    // Only the first top-level object counts. If it is of another class the cast gives null and
    // the load is treated as failed, even if a surface follows later in the file.
    auto surface = objects.empty() ? nullptr : std::dynamic_pointer_cast<EditorSurfaceView>(objects.front());
    if (!surface) {
        // The loader's own message was printed above, so this line speaks up only when the file
        // loaded but held the wrong thing.
        if (error.message.empty()) std::fprintf(stderr, "%s: no editor surface first\n", name.c_str());
        return nullptr;
    }
    // The constructor took the size while decoding; it is taken again now that the whole file has
    // been loaded, and this is the value originalSize() answers from here on.
    surface->originalSize_ = surface->frame().size;

    if (UIImageView* background = surface->backgroundImageView()) {
        // The picture is named after the interface file, for example
        // "EditorSurface_iPad_App_background", so a new layout needs a picture of the matching
        // name.
        background->setImage(UIImage::imageNamed(name + "_background", bundle.get()));
        background->setBackgroundColor(UIColor::blackColor());
        background->setHighlighted(false);
    }

    // The manager first: the tag then binds every control of the panel.
    ParameterManager* parameters = core.audioEngine() ? &core.audioEngine()->parameterManager() : nullptr;
    const std::pair<ControlContainerView*, int> panels[] = {
        {surface->oscContainerVw(), OSC_A},       {surface->noiseContainerVw(), NOISE},
        {surface->envContainerVw(), ENV_A},       {surface->lfoContainerVw(), LFO_A},
        {surface->filterContainerVw(), FILTER_A}, {surface->ampContainerVw(), AMP},
        {surface->delayContainerVw(), DELAY},
    };
    // Without an engine the manager is null, yet the panels still get their tags, so the tag
    // getters answer module A either way.
    for (const auto& [panel, tag] : panels) {
        if (panel == nullptr) continue;
        panel->setParameterManager(parameters);
        panel->setTag(tag);
    }
    return surface;
}

int EditorSurfaceView::oscTag() const { return tagOf(oscContainerVw()); }
void EditorSurfaceView::setOscTag(int tag) { setTagOf(oscContainerVw(), tag); }
int EditorSurfaceView::envTag() const { return tagOf(envContainerVw()); }
void EditorSurfaceView::setEnvTag(int tag) { setTagOf(envContainerVw(), tag); }
int EditorSurfaceView::lfoTag() const { return tagOf(lfoContainerVw()); }
void EditorSurfaceView::setLfoTag(int tag) { setTagOf(lfoContainerVw(), tag); }
int EditorSurfaceView::filterTag() const { return tagOf(filterContainerVw()); }
void EditorSurfaceView::setFilterTag(int tag) { setTagOf(filterContainerVw(), tag); }

void EditorSurfaceView::updateOscPitchWithParameter(const Cendrova::Parameters::Oscillator& oscillator) {
    const OSC_ControlContainerView* panel = oscContainerVw();
    if (panel == nullptr) return;
    namespace CA = ControlArithmetic;
    // Worked example: an octave of 1, 0 semitones and a normalized fine tune of 0.75 give 2 * 0.75
    // - 1 = 0.5, then 0.5 + 12 * 1 + 0 = 12.5, shown as "+12.50".
    const int octave = CA::signedIntegerFromNormalized(oscillator.PITCH_OCT.normalizedValue());
    const int semitones = CA::signedIntegerFromNormalized(oscillator.PITCH_SEM.normalizedValue());
    // Maps 0..1 to -1..+1 semitone, with 0.5 as the centre; clamping first keeps a stray value
    // from going beyond a semitone.
    const float fine = 2.0f * static_cast<float>(CA::clampedToUnit(oscillator.PITCH_CNT.normalizedValue())) - 1.0f;
    const float pitch = fine + static_cast<float>(12 * octave + semitones);
    // printf's "%+2.2f": the sign always shown.
    const std::string number = NumberText::fixed(pitch, 2);
    // The formatted text carries a sign only when negative, so the plus is added by hand; a pitch
    // of zero reads "+0.00".
    setText(panel->labelPitch(), number.front() == '-' ? number : "+" + number);
}

void EditorSurfaceView::updateOscTypeWithDeviceItem(const Cendrova::DeviceItem& item) {
    const OSC_ControlContainerView* panel = oscContainerVw();
    if (item.isNull || panel == nullptr) return;
    setText(panel->labelParam1(), item.firstLabel);
    setText(panel->labelParam2(), item.secondLabel);
}

void EditorSurfaceView::updateNoiseTypeWithDeviceItem(const Cendrova::DeviceItem& item) {
    const Noise_ControlContainerView* panel = noiseContainerVw();
    if (item.isNull || panel == nullptr) return;
    setText(panel->labelParam1(), item.firstLabel);
}

void EditorSurfaceView::updateFilterTypeWithDeviceItem(const Cendrova::DeviceItem& item) {
    const Filter_ControlContainerView* panel = filterContainerVw();
    if (item.isNull || panel == nullptr) return;
    // Both branches set the snap and its options, so leaving a comb type undoes what entering it
    // did. The knob's value is not touched here.
    if (item.id == COMB_POSITIVE || item.id == COMB_NEGATIVE) {
        setDetents(panel->knobFreq(), 11, 0.08f, EVERY_POSITION);
    } else {
        setDetents(panel->knobFreq(), 0, 0.05f, 0);
    }
}

void EditorSurfaceView::updateLfoViewWithTempoSynced(bool synced) {
    const LFO_ControlContainerView* panel = lfoContainerVw();
    if (panel == nullptr) return;
    if (synced) {
        // The snap is much wider than the comb filters' 0.08, which is why this knob steps from
        // position to position while the frequency knob is merely caught near its detents.
        setDetents(panel->knobRate(), 11, 0.5f, EVERY_POSITION);
    } else {
        setDetents(panel->knobRate(), 0, 0.05f, 0);
    }
}

}  // namespace Drevik
