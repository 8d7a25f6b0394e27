/*
 * Builds the keys of one octave and shows notes on them. setupWithOctave() drops the old keys and
 * has a caller's factory make new ones; a key's tag is its note number, by which noteOn(),
 * noteOff() and hold() later find it. The subview list is the sole record of the keys, so work on
 * all of them walks it afresh through directKeys().
 */
#include "controls/keyboard/DrevikOctKeyView.hpp"

#include <array>

#include "controls/keyboard/Drevik_KeyContainerView.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

namespace {

// White keys first, so the black keys are added above them.
constexpr std::array<int, 12> SEMITONES_IN_ORDER = {0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10};

// Returns a separate list, so a caller can remove keys from the view while it loops over the
// result.
std::vector<Drevik_MusicalKeyView*> directKeys(const UIKit::UIView& view) {
    std::vector<Drevik_MusicalKeyView*> keys;
    for (const auto& subview : view.subviews()) {
        if (auto* key = dynamic_cast<Drevik_MusicalKeyView*>(subview.get())) keys.push_back(key);
    }
    return keys;
}

}  // namespace

DrevikOctKeyView::DrevikOctKeyView() { initialization(); }

DrevikOctKeyView::DrevikOctKeyView(const UIKit::CGRect& frame) : UIView(frame) { initialization(); }

DrevikOctKeyView::DrevikOctKeyView(UIKit::NSCoder& coder) : UIView(coder) { initialization(); }

void DrevikOctKeyView::initialization() { setMultipleTouchEnabled(true); }

void DrevikOctKeyView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<DrevikOctKeyView>("DrevikOctKeyView", "UIView");
}

void DrevikOctKeyView::setIsPianoLayout(bool pianoLayout) {
    isPianoLayout_ = pianoLayout;
    for (Drevik_MusicalKeyView* key : directKeys(*this)) key->setIsPianoLayout(pianoLayout);
    setNeedsLayout();
}

void DrevikOctKeyView::setupWithOctave(int octave, const CreateMusicalKeyViewBlock& createKey) {
    removeSubKeyViews();
    createSubviewsWithOctave(octave, createKey);
}

void DrevikOctKeyView::createSubviewsWithOctave(int octave, const CreateMusicalKeyViewBlock& createKey) {
    for (const int semitone : SEMITONES_IN_ORDER) {
        std::shared_ptr<Drevik_MusicalKeyView> key =
            createKey ? createKey() : std::make_shared<Drevik_MusicalKeyView>();
        // A factory that returns null leaves a gap: the octave then has fewer than twelve keys,
        // and notes on the gap are ignored.
        if (!key) continue;
        // Octave 5 and semitone 4 give tag 64.
        key->setTag(octave * 12 + semitone);
        key->setIsPianoLayout(isPianoLayout_);
        addSubview(key);
    }
    octave_ = octave;
}

void DrevikOctKeyView::removeSubKeyViews() {
    for (Drevik_MusicalKeyView* key : directKeys(*this)) key->removeFromSuperview();
}

void DrevikOctKeyView::noteOn(int note, int) {
    // Sets the pressed flag alone; on stays as it was, and a note outside this octave finds no key
    // and does nothing.
    if (Drevik_KeyView* key = findKeyViewWithTag(*this, note)) key->setPressed(true);
}

void DrevikOctKeyView::noteOff(int note, int) {
    if (Drevik_KeyView* key = findKeyViewWithTag(*this, note)) key->setPressed(false);
}

void DrevikOctKeyView::hold(int note, bool isHeld) {
    if (auto* key = dynamic_cast<Drevik_MusicalKeyView*>(findKeyViewWithTag(*this, note))) key->setIsHeld(isHeld);
}

void DrevikOctKeyView::layoutSubviews() {
    UIView::layoutSubviews();
    for (Drevik_MusicalKeyView* key : directKeys(*this)) key->setNeedsLayout();
}

}  // namespace Drevik
