/*
 * Lets the user detune one pitch class of the instrument's tuning table by slider or stepper. The
 * outer view loads the row from an interface file while it is being constructed and then forwards
 * core, key number and refreshes to it. The row reads the table in updateUI and writes it in
 * actionValueChanged, which ends in updateUI so that both controls and the text agree with the
 * table. Setting the core does not refresh the row; setting the key number or calling updateUI
 * afterwards does.
 */
#include "screens/editors/MicroTuningEditorKeyVw.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/MicroTuning.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

struct PitchClassLook {
    const char* name;
    bool whiteKey;
};

// The index is the pitch class counted in semitones from C, so 0 is C and 10 is A#. pitchClass()
// supplies the index, and the order must match the tuning table's.
constexpr std::array<PitchClassLook, MicroTuning::PITCH_CLASSES> kPitchClasses{{
    {"C", true},
    {"C#", false},
    {"D", true},
    {"D#", false},
    {"E", true},
    {"F", true},
    {"F#", false},
    {"G", true},
    {"G#", false},
    {"A", true},
    {"A#", false},
    {"B", true},
}};

// The table holds detune in semitones and the controls work in cents: 0.25 is shown as 25.
constexpr float CENTS_PER_SEMITONE = 100.0f;

// "0", else the cents with their sign.
std::string centsText(long cents) {
    // The sign flag in the format below would print zero as "+0".
    if (cents == 0) return "0";
    // Room for the longest 64-bit value: 20 characters with its sign, plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%+ld", cents);
    return text;
}

}  // namespace

// ---- The row

MicroTuningEditorKeyContentVw::MicroTuningEditorKeyContentVw(const CGRect& frame) : UIView(frame) {}

MicroTuningEditorKeyContentVw::MicroTuningEditorKeyContentVw(NSCoder& coder) : UIView(coder) {}

void MicroTuningEditorKeyContentVw::registerClass(UIClassRegistry& registry) {
    using Row = MicroTuningEditorKeyContentVw;
    // The interface file refers to outlets, property and action by these strings, so they must
    // stay as the file has them even if a member is renamed.
    registry.add<Row>(kClassName, "UIView")
        .property("keyNumberOfOctave", &Row::setKeyNumberOfOctave)
        .outlet("name", &Row::name_)
        .outlet("label", &Row::label_)
        .outlet("slider", &Row::slider_)
        .outlet("stepper", &Row::stepper_)
        .action("actionValueChanged:", &Row::actionValueChanged);
}

int MicroTuningEditorKeyContentVw::pitchClass() const {
    const int classes = MicroTuning::PITCH_CLASSES;
    // In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1,
    // then 11, and 11 % 12 is 11. Key 61 gives 1, then 13, then 1. The result stays in 0..11 and
    // can index the table of names.
    return (keyNumberOfOctave_ % classes + classes) % classes;
}

void MicroTuningEditorKeyContentVw::setKeyNumberOfOctave(int keyNumber) {
    keyNumberOfOctave_ = keyNumber;
    updateUI();
}

MicroTuning* MicroTuningEditorKeyContentVw::microTuning() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    auto* engine = core ? dynamic_cast<iSynthAudioEngine*>(core->audioEngine()) : nullptr;
    return engine != nullptr ? engine->instrument().microTuning() : nullptr;
}

void MicroTuningEditorKeyContentVw::updateUI() {
    const PitchClassLook& look = kPitchClasses[pitchClass()];
    // Done before the engine is looked for, so a row without a tuning table still gets its name
    // and colours.
    setupAppearanceIsWhiteKey(look.whiteKey, look.name);
    const MicroTuning* tuning = microTuning();
    if (tuning == nullptr) return;
    // Rounds to the nearest cent, halves away from zero: a detune of -0.125 is -12.5 cents and
    // shows as -13.
    const long cents = std::lround(tuning->data(pitchClass()).detune * CENTS_PER_SEMITONE);
    // Each control is tested on its own, so a row lacking one still updates the others. Setting a
    // value in code sends no value-changed action in UIKit, so this does not loop back into
    // actionValueChanged.
    if (UISlider* slider = this->slider()) slider->setValue(static_cast<float>(cents));
    if (UIStepper* stepper = this->stepper()) stepper->setValue(static_cast<double>(cents));
    if (UILabel* label = this->label()) label->setText(centsText(cents));
}

void MicroTuningEditorKeyContentVw::setupAppearanceIsWhiteKey(bool isWhiteKey, const char* name) {
    const UIColor ground = isWhiteKey ? UIColor::whiteColor() : UIColor::darkGrayColor();
    const UIColor ink = isWhiteKey ? UIColor::blackColor() : UIColor::whiteColor();
    setBackgroundColor(ground);
    if (UILabel* label = this->name()) {
        label->setText(name);
        label->setTextColor(ink);
    }
    if (UILabel* label = this->label()) label->setTextColor(ink);
    if (UISlider* slider = this->slider()) slider->setTintColor(ink);
    if (UIStepper* stepper = this->stepper()) stepper->setTintColor(ink);
}

void MicroTuningEditorKeyContentVw::actionValueChanged(UIControl* sender) {
    UISlider* slider = this->slider();
    UIStepper* stepper = this->stepper();
    double value = 0.0;
    // The null test keeps a null sender from matching a missing slider, which would then be read.
    // Any sender other than the slider is taken to be the stepper.
    if (sender != nullptr && sender == slider) {
        value = slider->value();
    } else if (stepper != nullptr) {
        value = stepper->value();
    } else {
        return;
    }
    if (MicroTuning* tuning = microTuning()) {
        // A slider at 37.6 is rounded to 38 and stored as 0.38 semitones.
        tuning->setDetune(pitchClass(), static_cast<float>(std::round(value)) / CENTS_PER_SEMITONE);
    }
    updateUI();
}

// ---- The placeholder

MicroTuningEditorKeyVw::MicroTuningEditorKeyVw(const CGRect& frame) : UIView(frame) { loadNib(); }

MicroTuningEditorKeyVw::MicroTuningEditorKeyVw(NSCoder& coder) : UIView(coder) { loadNib(); }

void MicroTuningEditorKeyVw::registerClass(UIClassRegistry& registry) {
    registry.add<MicroTuningEditorKeyVw>("MicroTuningEditorKeyVw", "UIView")
        .property("keyNumberOfOctave", &MicroTuningEditorKeyVw::setKeyNumberOfOctave);
}

// Runs in both constructors, so the row is already there when the interface file's key number is
// set on the finished view.
void MicroTuningEditorKeyVw::loadNib() {
    NibError error;
    // No owner is passed, because the outlets belong to the row and not to this placeholder. The
    // first top-level object is taken as the row.
    const std::vector<std::shared_ptr<NSObject>> objects =
        UINib::nibWithNibName(kNibName, Shared_Information::frameworkBundle())->instantiateWithOwner(nullptr, &error);
    if (objects.empty()) {
        std::cerr << "MicroTuningEditorKeyVw: " << error.description() << '\n';
        return;
    }
    auto row = std::dynamic_pointer_cast<UIView>(objects.front());
    if (!row) return;
    const CGRect bounds = this->bounds();
    // A placeholder 44 high gives a row at y + 1 that is 42 high. The flexible width and height
    // set next keep these margins when the placeholder is resized.
    row->setFrame(CGRectMake(bounds.origin.x, bounds.origin.y + 1, bounds.size.width, bounds.size.height - 2));
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(row);
}

MicroTuningEditorKeyContentVw* MicroTuningEditorKeyVw::keyView() const {
    if (subviews().empty()) return nullptr;
    // Relies on the row being the first subview; a view placed beneath it would make this return
    // null and the forwarding methods do nothing.
    return dynamic_cast<MicroTuningEditorKeyContentVw*>(subviews().front().get());
}

void MicroTuningEditorKeyVw::setCore(const std::shared_ptr<Drevik_Core>& core) {
    core_ = core;
    // The row keeps its own weak reference, so both have to be given the new core.
    if (MicroTuningEditorKeyContentVw* row = keyView()) row->setCore(core);
}

int MicroTuningEditorKeyVw::keyNumberOfOctave() const {
    const MicroTuningEditorKeyContentVw* row = keyView();
    return row != nullptr ? row->keyNumberOfOctave() : 0;
}

// The number is kept only in the row, so without one it is dropped and keyNumberOfOctave() goes on
// returning 0.
void MicroTuningEditorKeyVw::setKeyNumberOfOctave(int keyNumber) {
    if (MicroTuningEditorKeyContentVw* row = keyView()) row->setKeyNumberOfOctave(keyNumber);
}

void MicroTuningEditorKeyVw::updateUI() {
    if (MicroTuningEditorKeyContentVw* row = keyView()) row->updateUI();
}

}  // namespace Drevik
