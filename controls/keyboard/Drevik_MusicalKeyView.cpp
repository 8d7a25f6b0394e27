/*
 * Places and draws one piano key according to its semitone, which comes from the tag. The lookup
 * tables below give its colour and its place among the white keys. On layout a key inside an
 * octave view sets its own frame from the octave's bounds and asks to be redrawn; drawRect then
 * picks the painter's white or black routine.
 */
#include "controls/keyboard/Drevik_MusicalKeyView.hpp"

#include <array>

#include "controls/keyboard/DrevikOctKeyView.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::CGSize;

namespace {

// Over the semitone: a white key's index 0..6 from the left, or a black key's number b as -b - 1.
constexpr std::array<int, 12> PIANO_INDEX = {0, -1, 1, -2, 2, 3, -3, 4, -4, 5, -5, 6};
// Bit s is set when semitone s is a black key; isBlackKey shifts that bit down to bit 0.
constexpr unsigned BLACK_SEMITONES = (1u << 1) | (1u << 3) | (1u << 6) | (1u << 8) | (1u << 10);
constexpr std::array<float, 5> BLACK_KEY_POSITIONS = {0.6f, 0.7f, 0.6f, 0.65f, 0.7f};
constexpr float BLACK_KEY_WIDTH_RATIO = 0.7f;
constexpr float BLACK_KEY_HEIGHT_RATIO = 0.6f;

// C++ remainders take the dividend's sign: -1 % 12 is -1, and adding 12 before the second modulo
// makes it 11.
int positiveModulo(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

Drevik_MusicalKeyView::Drevik_MusicalKeyView() { initialization(); }

Drevik_MusicalKeyView::Drevik_MusicalKeyView(const CGRect& frame) : Drevik_KeyView(frame) { initialization(); }

Drevik_MusicalKeyView::Drevik_MusicalKeyView(UIKit::NSCoder& coder) : Drevik_KeyView(coder) { initialization(); }

void Drevik_MusicalKeyView::initialization() {
    setBackgroundColor(std::nullopt);
    setOpaque(false);
}

void Drevik_MusicalKeyView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_MusicalKeyView>("Drevik_MusicalKeyView", "Drevik_KeyView");
}

void Drevik_MusicalKeyView::setIsHeld(bool held) {
    if (held == isHeld_) return;
    isHeld_ = held;
    setNeedsDisplay();
}

int Drevik_MusicalKeyView::semitone() const { return positiveModulo(keyNumber(), 12); }

bool Drevik_MusicalKeyView::isBlackKey() const { return (BLACK_SEMITONES >> semitone()) & 1u; }

// The cast of a null superview is null too, so a key outside the view tree gives false.
bool Drevik_MusicalKeyView::isInOctaveView() const { return dynamic_cast<const DrevikOctKeyView*>(superview()); }

CGSize Drevik_MusicalKeyView::blackKeySizeRatio() { return {BLACK_KEY_WIDTH_RATIO, BLACK_KEY_HEIGHT_RATIO}; }

CGSize Drevik_MusicalKeyView::blackKeyPositionRatio(int index) {
    if (index < 0 || index >= static_cast<int>(BLACK_KEY_POSITIONS.size())) return {0, 0};
    return {BLACK_KEY_POSITIONS[static_cast<std::size_t>(index)], 0};
}

// In a piano layout octave of 700 by 200, white keys are 100 wide. Semitone 6 has index -3, so it
// is black key 2; the white key below has index 3, and the frame begins at 100 * (3 + 0.6) = 360,
// 70 wide and 120 high.
CGRect Drevik_MusicalKeyView::frameInOctave(CGSize octave) const {
    const int s = semitone();
    if (!isPianoLayout_) {
        const CGFloat width = octave.width / 12;
        return {width * s, 0, width, octave.height};
    }
    const CGFloat width = octave.width / 7;
    const int index = PIANO_INDEX[static_cast<std::size_t>(s)];
    if (index >= 0) return {width * index, 0, width, octave.height};
    // The semitone below a black key is a white one, so this index is never negative.
    const int whiteBelow = PIANO_INDEX[static_cast<std::size_t>(positiveModulo(s - 1, 12))];
    const CGSize size = blackKeySizeRatio();
    return {width * (whiteBelow + blackKeyPositionRatio(-index - 1).width), 0, size.width * width,
            size.height * octave.height};
}

void Drevik_MusicalKeyView::layoutSubviews() {
    Drevik_KeyView::layoutSubviews();
    if (!isInOctaveView()) return;
    // The check above guarantees a superview here.
    setFrame(frameInOctave(superview()->bounds().size));
    setNeedsDisplay();
}

void Drevik_MusicalKeyView::drawRect(const CGRect& rect) {
    if (!isInOctaveView()) {
        Drevik_KeyView::drawRect(rect);
        return;
    }
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (isWhiteKey()) {
        painter.drawKeyWhiteWithFrame(rect, pressed(), isHeld_);
    } else {
        painter.drawKeyBlackWithFrame(rect, pressed(), isHeld_);
    }
}

}  // namespace Drevik
