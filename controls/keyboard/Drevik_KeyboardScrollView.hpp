#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYBOARDSCROLLVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYBOARDSCROLLVIEW_HPP

#include <memory>

#include "controls/keyboard/Drevik_KeyboardView.hpp"
#include "platform/ui/UIScrollView.hpp"

namespace Drevik {

// The on-screen keyboard as screens use it: a keyboard view of white keys whiteKeyWidth points
// wide (in the even layout every key is that wide) that scrolls sideways under a thin scroll bar of
// its own, above or below the keys. It reports the notes its keys play to its keybordDelegate,
// shows notes played and held elsewhere, and scrolls by key positions: a white key's width in the
// piano layout, a key's otherwise, counted from the keyboard's left end. Fingers on the keys play
// at once and never scroll; the bar scrolls while no key is held. Changing the key width, the
// layout or the bar's place keeps the key at the left edge.
class Drevik_KeyboardScrollView : public UIKit::UIScrollView,
                                  public UIKit::UIScrollViewDelegate,
                                  public Drevik_KeybordDelegate {
public:
    Drevik_KeyboardScrollView(const UIKit::CGRect& frame, int octaves, int lowestOctave, double whiteKeyWidth,
                              bool isPianoLayout, double scrollBarHeight, bool scrollBarOnBottom,
                              const CreateMusicalKeyViewBlock& createKey = nullptr);
    // From an interface file: without keys until set up.
    explicit Drevik_KeyboardScrollView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // Builds the keyboard anew (releasing keys that fingers hold on the old one) and shows its
    // left end.
    void setupWithOtaves(int octaves, int lowestOctave, double whiteKeyWidth, bool isPianoLayout,
                         double scrollBarHeight, bool scrollBarOnBottom, const CreateMusicalKeyViewBlock& createKey);

    const std::shared_ptr<Drevik_KeyboardView>& keyboardView() const { return keyboardView_; }
    Drevik_KeybordDelegate* keybordDelegate() const { return keybordDelegate_.get(); }
    void setKeybordDelegate(Drevik_KeybordDelegate* delegate) { keybordDelegate_ = delegate; }

    double whiteKeyWidth() const { return whiteKeyWidth_; }
    void resizeKeyboard(double whiteKeyWidth);
    bool isPianoLayout() const;
    void setIsPianoLayout(bool pianoLayout);
    double scrollBarHeight() const { return scrollBarHeight_; }
    bool scrollBarOnBottom() const { return scrollBarOnBottom_; }
    void moveScrollBarToBottom(bool onBottom);
    // Where the keys begin: below the bar, or at the top when the bar is at the bottom.
    double keyboardY() const { return scrollBarOnBottom_ ? 0.0 : scrollBarHeight_; }
    int octaves() const;
    int lowestOctave() const;

    // The key position at the left edge, and scrolling to one (held within the keyboard).
    double keyPosition() const;
    void scrollToKeyPosition(double position, bool animated);
    // Puts the note's key (for a black key the white key below it) at the left edge.
    void scrollToNoteNumber(int note, bool animated);

    // Show a note played or held elsewhere; notes without a key are ignored.
    void noteOn(int note, int velocity);
    void noteOff(int note, int velocity);
    void hold(int note, bool isHeld);

    void keyDown(int note, int velocity) override;
    void keyUp(int note, int velocity) override;

    // The bar's views, made on the first refresh with content to scroll.
    const std::shared_ptr<UIKit::UIView>& barKnobView() const { return barKnobView_; }
    const std::shared_ptr<UIKit::UIView>& barGkgndView() const { return barGkgndView_; }
    // Lays the bar out for the frame, content and offset; hides the knob of a bottom bar on a
    // device with a home indicator.
    void setBar();
    bool isHomeIndicator() const;

    void setFrame(const UIKit::CGRect& frame) override;
    void setContentSize(UIKit::CGSize size) override;
    void addSubview(const std::shared_ptr<UIKit::UIView>& view) override;
    void layoutSubviews() override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

private:
    void initialization();
    // Keys per octave in the current layout.
    int keysPerOctave() const;
    // The width of one key position in points; 0 for a keyboard without keys or width.
    double unit() const;
    UIKit::CGRect keyboardFrame() const;
    double knobX() const;

    std::shared_ptr<Drevik_KeyboardView> keyboardView_;
    std::shared_ptr<UIKit::UIView> barKnobView_;
    std::shared_ptr<UIKit::UIView> barGkgndView_;
    double whiteKeyWidth_ = 0.0;
    double scrollBarHeight_ = 0.0;
    bool scrollBarOnBottom_ = false;
    UIKit::Weak<Drevik_KeybordDelegate> keybordDelegate_;
};

}  // namespace Drevik

#endif
