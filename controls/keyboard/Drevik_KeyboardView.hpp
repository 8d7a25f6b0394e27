#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYBOARDVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYBOARDVIEW_HPP

#include "controls/keyboard/Drevik_KeyContainerView.hpp"
#include "controls/keyboard/DrevikOctKeyView.hpp"

namespace Drevik {

// Told of the notes a keyboard plays: note number and velocity 0..127. The object behind it must
// be an NSObject (a view or a controller): keyboards hold it weakly.
class Drevik_KeybordDelegate {
public:
    virtual ~Drevik_KeybordDelegate() = default;
    virtual void keyDown(int note, int velocity) = 0;
    virtual void keyUp(int note, int velocity) = 0;
};

// The velocity of the key's last touch: 0 at the key's top edge to 127 at its bottom (front) edge,
// held to that range, from the height alone; 127 for a key without height.
int velocity(const Drevik_KeyView& key);

// A row of octave views, side by side in equal widths, that plays notes: every key a finger
// presses or releases goes to the keyboard delegate as its note number with the velocity of where
// the finger touched it (on release, where it left it). Notes from elsewhere (MIDI, the hold
// function) are shown on the keys without being reported. From an interface file it builds two
// octaves from octave 4 when createDefaultWithNib is set.
class Drevik_KeyboardView : public Drevik_KeyContainerView, public Drevik_KeyViewDelegate {
public:
    Drevik_KeyboardView();
    explicit Drevik_KeyboardView(const UIKit::CGRect& frame);
    explicit Drevik_KeyboardView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    int octaves() const { return octaves_; }
    int lowestOctave() const { return lowestOctave_; }
    bool isPianoLayout() const { return isPianoLayout_; }
    // Passed on to the octaves.
    void setIsPianoLayout(bool pianoLayout);
    bool createDefaultWithNib() const { return createDefaultWithNib_; }
    void setCreateDefaultWithNib(bool create) { createDefaultWithNib_ = create; }
    Drevik_KeybordDelegate* keybordDelegate() const { return keybordDelegate_.get(); }
    void setKeybordDelegate(Drevik_KeybordDelegate* delegate) { keybordDelegate_ = delegate; }

    // Removes the octaves and builds the given ones anew (none for octaves <= 0). Keys that
    // fingers hold are released first, so no note is left sounding.
    void setupOtaves(int octaves, int lowestOctave, const CreateMusicalKeyViewBlock& createKey);
    void createSubviewsWithOctaves(int octaves, int lowestOctave, const CreateMusicalKeyViewBlock& createKey);
    void removeSubOctViews();

    // Whether the note has a key here.
    bool isMyNoteNumber(int note) const;
    // Show a note played or held elsewhere on its key; other notes are ignored.
    void noteOn(int note, int velocity);
    void noteOff(int note, int velocity);
    void hold(int note, bool isHeld);

    void keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& container) override;
    void keyUp(Drevik_KeyView& key, Drevik_KeyContainerView& container) override;

    void layoutSubviews() override;
    void awakeFromNib() override;

private:
    void initialization();
    DrevikOctKeyView* octaveViewForNote(int note) const;

    int octaves_ = 0;
    int lowestOctave_ = 0;
    bool isPianoLayout_ = true;
    bool createDefaultWithNib_ = false;
    bool built_ = false;
    UIKit::Weak<Drevik_KeybordDelegate> keybordDelegate_;
};

}  // namespace Drevik

#endif
