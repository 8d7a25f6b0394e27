/*
 * Shows a keyboard in a scroll view, with a bar and a knob drawn as extra subviews. Setup builds
 * the keyboard; after that resizeKeyboard() is the common path for a new key width, layout or bar
 * place, and it keeps the scroll position counted in keys. Changes of frame, content size or
 * subviews end in setBar(), which makes the bar when first needed and then keeps it on top. The
 * view is its own scroll delegate, to move the knob, and the keyboard's delegate, to pass key
 * presses on.
 */
#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::CGSize;
using UIKit::UIColor;
using UIKit::UIView;

namespace {

constexpr int WHITE_KEYS_PER_OCTAVE = 7;
constexpr int KEYS_PER_OCTAVE = 12;
// The white key at or below each semitone.
constexpr std::array<int, 12> WHITE_INDEX = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr float KNOB_HEIGHT_RATIO = 0.3f;

UIColor barColor() { return UIColor::colorWithWhite(1.0, 0.2); }

}  // namespace

Drevik_KeyboardScrollView::Drevik_KeyboardScrollView(const CGRect& frame, int octaves, int lowestOctave,
                                                     double whiteKeyWidth, bool isPianoLayout, double scrollBarHeight,
                                                     bool scrollBarOnBottom, const CreateMusicalKeyViewBlock& createKey)
    : UIScrollView(frame) {
    initialization();
    setupWithOtaves(octaves, lowestOctave, whiteKeyWidth, isPianoLayout, scrollBarHeight, scrollBarOnBottom, createKey);
}

Drevik_KeyboardScrollView::Drevik_KeyboardScrollView(UIKit::NSCoder& coder) : UIScrollView(coder) { initialization(); }

// Being its own delegate is what makes scrollViewDidScroll() run; with another one set, the knob
// would stop following.
void Drevik_KeyboardScrollView::initialization() { setDelegate(this); }

void Drevik_KeyboardScrollView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_KeyboardScrollView>("Drevik_KeyboardScrollView", "UIScrollView");
}

void Drevik_KeyboardScrollView::setupWithOtaves(int octaves, int lowestOctave, double whiteKeyWidth, bool isPianoLayout,
                                                double scrollBarHeight, bool scrollBarOnBottom,
                                                const CreateMusicalKeyViewBlock& createKey) {
    if (keyboardView_) {
        keyboardView_->allKeyOff();
        keyboardView_->removeFromSuperview();
        keyboardView_.reset();
    }
    scrollBarOnBottom_ = scrollBarOnBottom;
    whiteKeyWidth_ = whiteKeyWidth;
    scrollBarHeight_ = scrollBarHeight;

    auto keyboard = std::make_shared<Drevik_KeyboardView>();
    keyboard->setupOtaves(octaves, lowestOctave, createKey);
    keyboard->setIsPianoLayout(isPianoLayout);
    keyboard->setKeybordDelegate(this);
    // Must come before keyboardFrame(), which asks keyboardView_ for the octaves and the layout;
    // without it the width would be 0.
    keyboardView_ = keyboard;
    keyboard->setFrame(keyboardFrame());
    addSubview(keyboard);

    // This also places the bar: the setBar() call made by addSubview() above does nothing while
    // the content has no width.
    setContentSize(keyboard->frame().size);
    setMultipleTouchEnabled(true);
    setScrollEnabled(true);
    // Touches reach the keys at once and are never taken back for scrolling.
    setCanCancelContentTouches(false);
    setDelaysContentTouches(false);
    setClipsToBounds(true);
}

int Drevik_KeyboardScrollView::octaves() const { return keyboardView_ ? keyboardView_->octaves() : 0; }

int Drevik_KeyboardScrollView::lowestOctave() const { return keyboardView_ ? keyboardView_->lowestOctave() : 0; }

bool Drevik_KeyboardScrollView::isPianoLayout() const { return !keyboardView_ || keyboardView_->isPianoLayout(); }

int Drevik_KeyboardScrollView::keysPerOctave() const {
    return isPianoLayout() ? WHITE_KEYS_PER_OCTAVE : KEYS_PER_OCTAVE;
}

CGRect Drevik_KeyboardScrollView::keyboardFrame() const {
    // Three octaves of keys 40 wide give 7 × 40 × 3 = 840 in piano layout and 12 × 40 × 3 = 1440
    // otherwise; a negative octave count gives 0.
    const double width = keysPerOctave() * whiteKeyWidth_ * std::max(octaves(), 0);
    const double height = std::max(bounds().size.height - scrollBarHeight_, 0.0);
    return {0, keyboardY(), width, height};
}

double Drevik_KeyboardScrollView::unit() const {
    if (!keyboardView_ || octaves() <= 0) return 0.0;
    return keyboardView_->frame().size.width / octaves() / keysPerOctave();
}

// ---- Key positions

double Drevik_KeyboardScrollView::keyPosition() const {
    const double width = unit();
    return width > 0 ? bounds().origin.x / width : 0.0;
}

void Drevik_KeyboardScrollView::scrollToKeyPosition(double position, bool) {
    double x = unit() * position;
    if (!std::isfinite(x) || x < 0) x = 0;
    // An 840 wide keyboard in a 320 wide view stops at 520; one 200 wide ends at -120.
    const double keyboardWidth = keyboardView_ ? keyboardView_->frame().size.width : 0.0;
    // Applied second: a keyboard narrower than the view ends at a negative offset.
    x = std::min(x, keyboardWidth - bounds().size.width);
    CGRect rect = bounds();
    rect.origin.x = x;
    setBounds(rect);
}

void Drevik_KeyboardScrollView::scrollToNoteNumber(int note, bool animated) {
    // Adding 12 keeps the remainder from going below 0 for negative notes: -1 gives semitone 11 in
    // octave -1.
    const int semitone = ((note % 12) + 12) % 12;
    const int octave = (note - semitone) / 12;
    // With lowest octave 3, note 61 is semitone 1 of octave 5: 0 + 7 × 2 = 14 in piano layout, the
    // white key just below it, and 61 - 36 = 25 otherwise.
    const double position = isPianoLayout() ? WHITE_INDEX[static_cast<std::size_t>(semitone)] +
                                                  WHITE_KEYS_PER_OCTAVE * (octave - lowestOctave())
                                            : note - KEYS_PER_OCTAVE * lowestOctave();
    scrollToKeyPosition(position, animated);
}

// ---- Size, layout and bar place

void Drevik_KeyboardScrollView::resizeKeyboard(double whiteKeyWidth) {
    // Read before anything changes, as it depends on the old frame. At 40 per key an offset of 100
    // is 2.5 keys; at 50 per key that becomes 125, so the same key stays at the left edge.
    const double position = keyPosition();
    whiteKeyWidth_ = whiteKeyWidth;
    if (!keyboardView_) return;
    keyboardView_->setFrame(keyboardFrame());
    setContentSize(keyboardView_->frame().size);
    scrollToKeyPosition(position, false);
}

void Drevik_KeyboardScrollView::setIsPianoLayout(bool pianoLayout) {
    // The layout changes before the position is read, so a frame that still has the old width is
    // counted in the new number of keys: 280 of 840 reads as 12 keys and lands at 480 of 1440, a
    // third of the way in both.
    if (keyboardView_) keyboardView_->setIsPianoLayout(pianoLayout);
    resizeKeyboard(whiteKeyWidth_);
}

void Drevik_KeyboardScrollView::moveScrollBarToBottom(bool onBottom) {
    scrollBarOnBottom_ = onBottom;
    resizeKeyboard(whiteKeyWidth_);
}

void Drevik_KeyboardScrollView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    resizeKeyboard(whiteKeyWidth_);
}

// ---- Notes

void Drevik_KeyboardScrollView::noteOn(int note, int velocity) {
    // Notes from outside go down to the keys here, while keyDown() and keyUp() below bring the
    // player's own presses up to keybordDelegate().
    if (keyboardView_) keyboardView_->noteOn(note, velocity);
}

void Drevik_KeyboardScrollView::noteOff(int note, int velocity) {
    if (keyboardView_) keyboardView_->noteOff(note, velocity);
}

void Drevik_KeyboardScrollView::hold(int note, bool isHeld) {
    if (keyboardView_) keyboardView_->hold(note, isHeld);
}

void Drevik_KeyboardScrollView::keyDown(int note, int velocity) {
    if (Drevik_KeybordDelegate* delegate = keybordDelegate()) delegate->keyDown(note, velocity);
}

void Drevik_KeyboardScrollView::keyUp(int note, int velocity) {
    if (Drevik_KeybordDelegate* delegate = keybordDelegate()) delegate->keyUp(note, velocity);
}

// ---- The scroll bar

void Drevik_KeyboardScrollView::setFrame(const CGRect& frame) {
    UIScrollView::setFrame(frame);
    setBar();
}

void Drevik_KeyboardScrollView::setContentSize(CGSize size) {
    UIScrollView::setContentSize(size);
    setBar();
}

void Drevik_KeyboardScrollView::addSubview(const std::shared_ptr<UIView>& view) {
    UIScrollView::addSubview(view);
    setBar();
}

bool Drevik_KeyboardScrollView::isHomeIndicator() const { return safeAreaInsets().bottom > 0; }

// The knob scrolls with the content: the offset keeps it in view, the second term places it.
double Drevik_KeyboardScrollView::knobX() const {
    // View 320, content 840: at offset 210 the knob lies at 210 + 80 = 290, so 80 from the left on
    // screen; at the last offset, 520, its right edge meets the view's. Callers first check that
    // the content width, the divisor, is above 0.
    const double offset = contentOffset().x;
    return offset + offset * frame().size.width / contentSize().width;
}

void Drevik_KeyboardScrollView::setBar() {
    const CGSize content = contentSize();
    if (!(content.width > 0)) return;
    setShowsHorizontalScrollIndicator(false);

    const CGFloat frameHeight = frame().size.height;
    const CGFloat knobHeight = KNOB_HEIGHT_RATIO * scrollBarHeight_;
    const CGFloat barY = scrollBarOnBottom_ ? frameHeight - scrollBarHeight_ : 0.0;
    const CGFloat knobY = (scrollBarHeight_ - knobHeight) * 0.5 + barY;

    // Background first, knob second, so the knob ends up above it and both above the keys.
    if (barGkgndView_) {
        bringSubviewToFront(barGkgndView_.get());
    } else {
        barGkgndView_ = std::make_shared<UIView>();
        barGkgndView_->setBackgroundColor(barColor());
        barGkgndView_->setUserInteractionEnabled(false);
        // The base addSubview() is used, as the override here would call setBar() again from
        // within itself.
        UIScrollView::addSubview(barGkgndView_);
    }
    if (barKnobView_) {
        bringSubviewToFront(barKnobView_.get());
    } else {
        barKnobView_ = std::make_shared<UIView>();
        barKnobView_->setBackgroundColor(barColor());
        barKnobView_->layer().setCornerRadius(knobHeight);
        barKnobView_->setClipsToBounds(true);
        barKnobView_->setUserInteractionEnabled(false);
        UIScrollView::addSubview(barKnobView_);
    }

    const CGFloat width = frame().size.width;
    barKnobView_->setFrame({knobX(), knobY, width * width / content.width, knobHeight});
    // The background spans the whole content, so scrolling has to move the knob alone.
    barGkgndView_->setFrame({0, barY, content.width, scrollBarHeight_});
    barKnobView_->setHidden(isHomeIndicator() && scrollBarOnBottom_);
}

void Drevik_KeyboardScrollView::scrollViewDidScroll(UIKit::UIScrollView&) {
    if (!barKnobView_ || !(contentSize().width > 0)) return;
    CGRect knob = barKnobView_->frame();
    knob.origin.x = knobX();
    barKnobView_->setFrame(knob);
}

}  // namespace Drevik
