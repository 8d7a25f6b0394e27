#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIKOCTKEYVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIKOCTKEYVIEW_HPP

#include "controls/keyboard/Drevik_MusicalKeyView.hpp"

namespace Drevik {

// One octave of musical keys: the seven white keys, then the five black keys above them (so a
// black key wins the hit test where it covers a white one), tagged octave × 12 + semitone. The keys
// lay themselves out in the octave's bounds.
class DrevikOctKeyView : public UIKit::UIView {
public:
    DrevikOctKeyView();
    explicit DrevikOctKeyView(const UIKit::CGRect& frame);
    explicit DrevikOctKeyView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    int octave() const { return octave_; }
    bool isPianoLayout() const { return isPianoLayout_; }
    // Passed on to the keys, which place themselves anew.
    void setIsPianoLayout(bool pianoLayout);

    // Removes the keys and makes the octave's twelve anew.
    void setupWithOctave(int octave, const CreateMusicalKeyViewBlock& createKey);
    void createSubviewsWithOctave(int octave, const CreateMusicalKeyViewBlock& createKey);
    void removeSubKeyViews();

    // Show a note played or held elsewhere on its key; the velocity is not shown.
    void noteOn(int note, int velocity);
    void noteOff(int note, int velocity);
    void hold(int note, bool isHeld);

    void layoutSubviews() override;

private:
    void initialization();

    int octave_ = 0;
    bool isPianoLayout_ = true;
};

}  // namespace Drevik

#endif
