#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIK_MUSICALKEYVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIK_MUSICALKEYVIEW_HPP

#include <functional>
#include <memory>

#include "controls/keyboard/Drevik_KeyView.hpp"

namespace Drevik {

class Drevik_MusicalKeyView;

// Makes one key for an octave; called once per key. An empty function makes plain musical keys.
using CreateMusicalKeyViewBlock = std::function<std::shared_ptr<Drevik_MusicalKeyView>()>;

// One piano key; its tag is its note number, octave × 12 + semitone. Inside an octave view
// (DrevikOctKeyView) it places itself in the octave, as a piano's keys lie or, in the even layout,
// as one of twelve equal strips, and draws through the painter as a white or black key, pressed
// and held as its flags say. Anywhere else it keeps its frame and draws as a plain key.
class Drevik_MusicalKeyView : public Drevik_KeyView {
public:
    Drevik_MusicalKeyView();
    explicit Drevik_MusicalKeyView(const UIKit::CGRect& frame);
    explicit Drevik_MusicalKeyView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // Held by the keyboard-hold function.
    bool isHeld() const { return isHeld_; }
    void setIsHeld(bool held);
    bool isPianoLayout() const { return isPianoLayout_; }
    void setIsPianoLayout(bool pianoLayout) { isPianoLayout_ = pianoLayout; }

    int keyNumber() const { return static_cast<int>(tag()); }
    // The key's place in its octave, 0..11 (also for negative key numbers).
    int semitone() const;
    bool isBlackKey() const;
    bool isWhiteKey() const { return !isBlackKey(); }
    bool isInOctaveView() const;

    // A black key's width as a fraction of a white key's, and its height as a fraction of the
    // octave's.
    static UIKit::CGSize blackKeySizeRatio();
    // Where black key 0..4 (C#, D#, F#, G#, A#) begins, in white-key widths from the left edge of
    // the white key below it; zero for any other index.
    static UIKit::CGSize blackKeyPositionRatio(int index);

    void layoutSubviews() override;
    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialization();
    UIKit::CGRect frameInOctave(UIKit::CGSize octaveSize) const;

    bool isHeld_ = false;
    bool isPianoLayout_ = true;
};

}  // namespace Drevik

#endif
