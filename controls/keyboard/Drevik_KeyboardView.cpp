/*
 * Builds a row of octave views and carries notes both ways between their keys and the
 * keybordDelegate. A finger's press or release reaches keyDown or keyUp through the container
 * delegate, which is this view itself, and leaves as the key's tag and a velocity. Notes from
 * elsewhere go the other way, through octaveViewForNote to the octave that has the key. Each
 * octave view's tag is its index in the row, from which layoutSubviews places it.
 */
#include "controls/keyboard/Drevik_KeyboardView.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::CGFloat;
using UIKit::UIView;

namespace {

constexpr int DEFAULT_OCTAVES = 2;
constexpr int DEFAULT_LOWEST_OCTAVE = 4;

// Rounds down where C++ division rounds toward zero, so notes below 0 find their octave: -1 / 12
// is 0 with remainder -1 and becomes -1, while -12 has no remainder and stays -1.
int floorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Searches depth first through nested views, but doesn't look inside an octave view whose number
// differs.
DrevikOctKeyView* findOctaveView(const UIView& view, int octave) {
    for (const auto& subview : view.subviews()) {
        if (auto* octaveView = dynamic_cast<DrevikOctKeyView*>(subview.get())) {
            if (octaveView->octave() == octave) return octaveView;
        } else if (DrevikOctKeyView* found = findOctaveView(*subview, octave)) {
            return found;
        }
    }
    return nullptr;
}

// Gathers the octaves into a list of their own, so removeSubOctViews can take views out without
// changing the list it is walking.
std::vector<DrevikOctKeyView*> directOctaveViews(const UIView& view) {
    std::vector<DrevikOctKeyView*> octaves;
    for (const auto& subview : view.subviews()) {
        if (auto* octave = dynamic_cast<DrevikOctKeyView*>(subview.get())) octaves.push_back(octave);
    }
    return octaves;
}

}  // namespace

int velocity(const Drevik_KeyView& key) {
    const CGFloat height = key.bounds().size.height;
    // Written as a negated comparison so that a NaN height also ends here.
    if (!(height > 0)) return 127;
    CGFloat v = key.touchedPoint().y / height;
    if (!(v > 0)) v = 0;
    if (v > 1) v = 1;
    // Truncates: a touch halfway down gives 63.5 and so 63, and only the bottom edge reaches 127.
    return static_cast<int>(v * 127);
}

Drevik_KeyboardView::Drevik_KeyboardView() { initialization(); }

Drevik_KeyboardView::Drevik_KeyboardView(const UIKit::CGRect& frame) : Drevik_KeyContainerView(frame) {
    initialization();
}

Drevik_KeyboardView::Drevik_KeyboardView(UIKit::NSCoder& coder) : Drevik_KeyContainerView(coder) { initialization(); }

void Drevik_KeyboardView::initialization() { setBackgroundColor(UIKit::UIColor::darkGrayColor()); }

void Drevik_KeyboardView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_KeyboardView>("Drevik_KeyboardView", "Drevik_KeyContainerView")
        .property("createDefaultWithNib", &Drevik_KeyboardView::setCreateDefaultWithNib)
        .property("isPianoLayout", &Drevik_KeyboardView::setIsPianoLayout);
}

void Drevik_KeyboardView::setIsPianoLayout(bool pianoLayout) {
    // Kept for octaves built later; the loop below changes the ones already there.
    isPianoLayout_ = pianoLayout;
    for (DrevikOctKeyView* octave : directOctaveViews(*this)) octave->setIsPianoLayout(pianoLayout);
}

void Drevik_KeyboardView::setupOtaves(int octaves, int lowestOctave, const CreateMusicalKeyViewBlock& createKey) {
    removeSubOctViews();
    createSubviewsWithOctaves(octaves, lowestOctave, createKey);
}

// Adds to the octaves already present, so setupOtaves clears them first.
void Drevik_KeyboardView::createSubviewsWithOctaves(int octaves, int lowestOctave,
                                                    const CreateMusicalKeyViewBlock& createKey) {
    octaves_ = octaves;
    lowestOctave_ = lowestOctave;
    setDelegate(this);
    for (int index = 0; index < octaves; ++index) {
        auto octave = std::make_shared<DrevikOctKeyView>();
        octave->setIsPianoLayout(isPianoLayout_);
        octave->setupWithOctave(lowestOctave + index, createKey);
        octave->setTag(index);
        addSubview(octave);
    }
    // Set even when no octave was asked for, so awakeFromNib won't put the default keyboard in its
    // place.
    built_ = true;
}

void Drevik_KeyboardView::removeSubOctViews() {
    // Comes before the removal, while the held keys are still in the view tree.
    allKeyOff();
    for (DrevikOctKeyView* octave : directOctaveViews(*this)) octave->removeFromSuperview();
    built_ = false;
}

bool Drevik_KeyboardView::isMyNoteNumber(int note) const {
    // Widened so that large octave numbers can't overflow int. Two octaves from octave 4 cover
    // notes 48 to 71.
    const long long first = static_cast<long long>(lowestOctave_) * 12;
    return first <= note && note < first + static_cast<long long>(octaves_) * 12;
}

DrevikOctKeyView* Drevik_KeyboardView::octaveViewForNote(int note) const {
    if (!isMyNoteNumber(note)) return nullptr;
    return findOctaveView(*this, floorDivide(note, 12));
}

void Drevik_KeyboardView::noteOn(int note, int velocity) {
    if (DrevikOctKeyView* octave = octaveViewForNote(note)) octave->noteOn(note, velocity);
}

void Drevik_KeyboardView::noteOff(int note, int velocity) {
    if (DrevikOctKeyView* octave = octaveViewForNote(note)) octave->noteOff(note, velocity);
}

void Drevik_KeyboardView::hold(int note, bool isHeld) {
    if (DrevikOctKeyView* octave = octaveViewForNote(note)) octave->hold(note, isHeld);
}

void Drevik_KeyboardView::keyDown(Drevik_KeyView& key, Drevik_KeyContainerView&) {
    if (Drevik_KeybordDelegate* delegate = keybordDelegate()) {
        delegate->keyDown(static_cast<int>(key.tag()), velocity(key));
    }
}

void Drevik_KeyboardView::keyUp(Drevik_KeyView& key, Drevik_KeyContainerView&) {
    if (Drevik_KeybordDelegate* delegate = keybordDelegate())
        delegate->keyUp(static_cast<int>(key.tag()), velocity(key));
}

void Drevik_KeyboardView::layoutSubviews() {
    Drevik_KeyContainerView::layoutSubviews();
    // Without octaves the width below would divide by zero.
    if (octaves_ <= 0) return;
    const UIKit::CGSize size = bounds().size;
    // At 700 points and two octaves each is 350 wide, and the one tagged 1 begins at 350.
    const CGFloat width = size.width / octaves_;
    for (DrevikOctKeyView* octave : directOctaveViews(*this)) {
        octave->setFrame({width * static_cast<CGFloat>(octave->tag()), 0, width, size.height});
    }
}

void Drevik_KeyboardView::awakeFromNib() {
    Drevik_KeyContainerView::awakeFromNib();
    if (!built_ && createDefaultWithNib_) setupOtaves(DEFAULT_OCTAVES, DEFAULT_LOWEST_OCTAVE, nullptr);
}

}  // namespace Drevik
