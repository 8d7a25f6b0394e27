#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYCONTAINERVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYCONTAINERVIEW_HPP

#include <functional>
#include <memory>
#include <vector>

#include "controls/keyboard/Drevik_KeyView.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

class Drevik_KeyContainerView;

// Told of every press and release of a single key by a touch. The object behind it must be an
// NSObject (a view or a controller): the container holds it weakly.
class Drevik_KeyViewDelegate {
public:
    virtual ~Drevik_KeyViewDelegate() = default;
    virtual void keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& container) = 0;
    virtual void keyUp(Drevik_KeyView& key, Drevik_KeyContainerView& container) = 0;
};

// A touch that holds a key now; the touch is compared by identity.
struct TouchedKeyInfo {
    std::shared_ptr<UIKit::UITouch> touch;
    std::shared_ptr<Drevik_KeyView> touchedKey;
};

// The first key view with the tag among the view's descendants, depth first in subview order, or
// none. A key view is a leaf: keys inside another key are not reached.
Drevik_KeyView* findKeyViewWithTag(const UIKit::UIView& view, int tag);
// The action on every key view among the view's descendants, in the same order.
void forEachKeyView(const UIKit::UIView& view, const std::function<void(Drevik_KeyView&)>& action);

// The view itself when it is a scroll view, else the nearest scroll view above it; none at the top.
UIKit::UIScrollView* findAncestorScrollView(UIKit::UIView* view);

// A row of keys anywhere among its descendants, played with any number of fingers. Each touch
// presses the key under it (the topmost, so later keys win); gliding to another key releases the
// old one and presses the new one; every press a touch makes is matched by one release of the same
// key. In toggled mode a press flips the key's on flag and a release leaves it. While a key is
// held the nearest enclosing scroll view does not scroll. The container handles every touch that
// reaches it and passes none on.
class Drevik_KeyContainerView : public UIKit::UIView {
public:
    Drevik_KeyContainerView();
    explicit Drevik_KeyContainerView(const UIKit::CGRect& frame);
    explicit Drevik_KeyContainerView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool toggled() const { return toggled_; }
    void setToggled(bool toggled) { toggled_ = toggled; }
    Drevik_KeyViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_KeyViewDelegate* delegate) { delegate_ = delegate; }
    const std::vector<TouchedKeyInfo>& touchedKeyInfos() const { return touchedKeyInfos_; }
    TouchedKeyInfo* findTouchedKeyInfo(const UIKit::UITouch* touch);

    // ---- Keys by tag: the flag of the first key with the tag (false when none has it), or set on
    // every key with it.
    bool isPressed(int tag) const;
    bool isDisabled(int tag) const;
    bool isOn(int tag) const;
    bool isLighted(int tag) const;
    using UIView::setAlpha;
    void setAlpha(double alpha, int tag);
    void setDisabled(bool disabled, int tag);
    void setOn(bool on, int tag);
    void setLighted(bool lighted, int tag);
    void setAllDisabled(bool disabled);
    void setAllOn(bool on);
    void setAllLighted(bool lighted);
    // One-hot: the keys with the tag get the flag, all others lose it.
    void toggleDisabled(int tag);
    void toggleOn(int tag);
    void toggleLighted(int tag);

    // Releases every key a touch holds (keyUp for each), forgets the touches and lets the
    // enclosing scroll view scroll again; on flags and touch points stay.
    void allKeyOff();

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

private:
    void initialization();
    // The key under the touch, or none (another view or nothing there).
    std::shared_ptr<Drevik_KeyView> keyUnderTouch(const UIKit::UITouch& touch, UIKit::UIEvent* event);
    void pressKey(Drevik_KeyView& key, const UIKit::UITouch& touch);
    void releaseKey(Drevik_KeyView& key, const UIKit::UITouch& touch);
    void removeTouchedKeyInfo(const UIKit::UITouch* touch);
    void updateScrolling();

    bool toggled_ = false;
    UIKit::Weak<Drevik_KeyViewDelegate> delegate_;
    std::vector<TouchedKeyInfo> touchedKeyInfos_;
};

}  // namespace Drevik

#endif
