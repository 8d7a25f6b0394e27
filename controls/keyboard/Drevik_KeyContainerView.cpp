/*
 * Turns touches into key presses and releases, and reads or sets key flags by tag.
 * touchedKeyInfos_ pairs a touch with the key it holds: beginning on or moving onto a key adds an
 * entry, gliding to another key swaps the key in it, and leaving, lifting or cancelling removes
 * it. A release goes to the recorded key, wherever the finger is by then. The key changes first
 * and the delegate is told afterwards, so it reads the new state. The tag methods search the view
 * tree at each call and leave the touch list alone.
 */
#include "controls/keyboard/Drevik_KeyContainerView.hpp"

#include <algorithm>
#include <utility>

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::UITouch;
using UIKit::UITouchSet;
using UIKit::UIView;

namespace {

bool hasTag(const UIView& view, int tag) { return static_cast<int>(view.tag()) == tag; }

}  // namespace

Drevik_KeyView* findKeyViewWithTag(const UIView& view, int tag) {
    for (const auto& subview : view.subviews()) {
        // The else below belongs to the cast, not to the tag test, so a key with another tag ends
        // its branch and the search moves on to the next sibling.
        if (auto* key = dynamic_cast<Drevik_KeyView*>(subview.get())) {
            if (hasTag(*key, tag)) return key;
        } else if (Drevik_KeyView* found = findKeyViewWithTag(*subview, tag)) {
            return found;
        }
    }
    return nullptr;
}

void forEachKeyView(const UIView& view, const std::function<void(Drevik_KeyView&)>& action) {
    for (const auto& subview : view.subviews()) {
        if (auto* key = dynamic_cast<Drevik_KeyView*>(subview.get())) {
            action(*key);
        } else {
            forEachKeyView(*subview, action);
        }
    }
}

UIKit::UIScrollView* findAncestorScrollView(UIView* view) {
    for (; view; view = view->superview()) {
        if (auto* scrollView = dynamic_cast<UIKit::UIScrollView*>(view)) return scrollView;
    }
    return nullptr;
}

Drevik_KeyContainerView::Drevik_KeyContainerView() { initialization(); }

Drevik_KeyContainerView::Drevik_KeyContainerView(const UIKit::CGRect& frame) : UIView(frame) { initialization(); }

Drevik_KeyContainerView::Drevik_KeyContainerView(UIKit::NSCoder& coder) : UIView(coder) { initialization(); }

void Drevik_KeyContainerView::initialization() {
    touchedKeyInfos_.clear();
    // All three constructors come here; without this a view gets just the first finger of a chord.
    setMultipleTouchEnabled(true);
}

void Drevik_KeyContainerView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_KeyContainerView>("Drevik_KeyContainerView", "UIView")
        .property("toggled", &Drevik_KeyContainerView::setToggled);
}

// The result points into the vector, so adding or removing an entry can make it invalid; callers
// here copy the key out before a removal.
TouchedKeyInfo* Drevik_KeyContainerView::findTouchedKeyInfo(const UITouch* touch) {
    const auto found = std::find_if(touchedKeyInfos_.begin(), touchedKeyInfos_.end(),
                                    [touch](const TouchedKeyInfo& info) { return info.touch.get() == touch; });
    return found == touchedKeyInfos_.end() ? nullptr : &*found;
}

void Drevik_KeyContainerView::removeTouchedKeyInfo(const UITouch* touch) {
    std::erase_if(touchedKeyInfos_, [touch](const TouchedKeyInfo& info) { return info.touch.get() == touch; });
}

// ---- Keys by tag

namespace {

bool flagOfFirstKey(const UIView& view, int tag, bool (Drevik_KeyView::*flag)() const) {
    const Drevik_KeyView* key = findKeyViewWithTag(view, tag);
    return key && (key->*flag)();
}

void forEachKeyWithTag(const UIView& view, int tag, const std::function<void(Drevik_KeyView&)>& action) {
    forEachKeyView(view, [&](Drevik_KeyView& key) {
        if (hasTag(key, tag)) action(key);
    });
}

}  // namespace

bool Drevik_KeyContainerView::isPressed(int tag) const { return flagOfFirstKey(*this, tag, &Drevik_KeyView::pressed); }
bool Drevik_KeyContainerView::isDisabled(int tag) const {
    return flagOfFirstKey(*this, tag, &Drevik_KeyView::disabled);
}
bool Drevik_KeyContainerView::isOn(int tag) const { return flagOfFirstKey(*this, tag, &Drevik_KeyView::on); }
bool Drevik_KeyContainerView::isLighted(int tag) const { return flagOfFirstKey(*this, tag, &Drevik_KeyView::lighted); }

void Drevik_KeyContainerView::setAlpha(double alpha, int tag) {
    forEachKeyWithTag(*this, tag, [alpha](Drevik_KeyView& key) { key.setAlpha(alpha); });
}

void Drevik_KeyContainerView::setDisabled(bool disabled, int tag) {
    forEachKeyWithTag(*this, tag, [disabled](Drevik_KeyView& key) { key.setDisabled(disabled); });
}

void Drevik_KeyContainerView::setOn(bool on, int tag) {
    forEachKeyWithTag(*this, tag, [on](Drevik_KeyView& key) { key.setOn(on); });
}

void Drevik_KeyContainerView::setLighted(bool lighted, int tag) {
    forEachKeyWithTag(*this, tag, [lighted](Drevik_KeyView& key) { key.setLighted(lighted); });
}

void Drevik_KeyContainerView::setAllDisabled(bool disabled) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setDisabled(disabled); });
}

void Drevik_KeyContainerView::setAllOn(bool on) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setOn(on); });
}

void Drevik_KeyContainerView::setAllLighted(bool lighted) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setLighted(lighted); });
}

void Drevik_KeyContainerView::toggleDisabled(int tag) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setDisabled(hasTag(key, tag)); });
}

// With keys 60, 62 and 64, toggleOn(62) leaves on as false, true, false. A tag that no key has
// turns the flag off everywhere.
void Drevik_KeyContainerView::toggleOn(int tag) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setOn(hasTag(key, tag)); });
}

void Drevik_KeyContainerView::toggleLighted(int tag) {
    forEachKeyView(*this, [&](Drevik_KeyView& key) { key.setLighted(hasTag(key, tag)); });
}

// ---- Touches

std::shared_ptr<Drevik_KeyView> Drevik_KeyContainerView::keyUnderTouch(const UITouch& touch, UIKit::UIEvent* event) {
    // The hit view itself must be a key: a plain view that takes the hit, over a key or inside it,
    // gives none. The shared pointer keeps the key alive through the handler even if the delegate
    // removes it from its parent.
    auto* key = dynamic_cast<Drevik_KeyView*>(hitTest(touch.locationInView(this), event));
    return key ? key->sharedAs<Drevik_KeyView>() : nullptr;
}

void Drevik_KeyContainerView::pressKey(Drevik_KeyView& key, const UITouch& touch) {
    key.setPressed(true);
    // Toggled, two taps take on from false to true and back to false, as releaseKey() then leaves
    // the flag alone.
    key.setOn(toggled_ ? !key.on() : true);
    key.setTouchedPoint(touch.locationInView(&key));
}

void Drevik_KeyContainerView::releaseKey(Drevik_KeyView& key, const UITouch& touch) {
    key.setPressed(false);
    if (!toggled_) key.setOn(!key.on());
    key.setTouchedPoint(touch.locationInView(&key));
}

void Drevik_KeyContainerView::touchesBegan(const UITouchSet& touches, UIKit::UIEvent* event) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        if (findTouchedKeyInfo(touch.get())) continue;
        const std::shared_ptr<Drevik_KeyView> key = keyUnderTouch(*touch, event);
        // A touch that starts off the keys is not recorded, but touchesMoved() presses a key once
        // it slides onto one.
        if (!key) continue;
        pressKey(*key, *touch);
        // Fetched anew for each message, since the weakly held delegate may have gone after the
        // last one.
        if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyDown(*key, *this);
        touchedKeyInfos_.push_back({touch, key});
    }
    updateScrolling();
}

void Drevik_KeyContainerView::touchesMoved(const UITouchSet& touches, UIKit::UIEvent* event) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        const std::shared_ptr<Drevik_KeyView> key = keyUnderTouch(*touch, event);
        TouchedKeyInfo* info = findTouchedKeyInfo(touch.get());
        if (key && info) {
            // Moving within one key changes nothing, so its touchedPoint stays where the press put
            // it.
            if (info->touchedKey == key) continue;
            // Both keys show their new state before either message goes out.
            const std::shared_ptr<Drevik_KeyView> old = std::exchange(info->touchedKey, key);
            // Gliding from key 60 to key 62 releases 60, presses 62, then sends keyUp for 60 and
            // keyDown for 62. info must not be used from here on: a delegate that calls
            // allKeyOff() empties the vector it points into.
            releaseKey(*old, *touch);
            pressKey(*key, *touch);
            if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyUp(*old, *this);
            if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyDown(*key, *this);
        } else if (key) {
            pressKey(*key, *touch);
            if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyDown(*key, *this);
            touchedKeyInfos_.push_back({touch, key});
        } else if (info) {
            // The key is copied out first, because the removal destroys the entry that info points
            // to.
            const std::shared_ptr<Drevik_KeyView> old = info->touchedKey;
            removeTouchedKeyInfo(touch.get());
            releaseKey(*old, *touch);
            if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyUp(*old, *this);
        }
    }
}

void Drevik_KeyContainerView::touchesEnded(const UITouchSet& touches, UIKit::UIEvent*) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        const TouchedKeyInfo* info = findTouchedKeyInfo(touch.get());
        if (!info) continue;
        const std::shared_ptr<Drevik_KeyView> key = info->touchedKey;
        removeTouchedKeyInfo(touch.get());
        releaseKey(*key, *touch);
        if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyUp(*key, *this);
    }
    // Runs once after the whole batch: with two keys held and one finger lifted, an entry remains
    // and scrolling stays off.
    updateScrolling();
}

void Drevik_KeyContainerView::touchesCancelled(const UITouchSet& touches, UIKit::UIEvent* event) {
    // A touch taken away by the system must still send its keyUp, or the key would stay pressed.
    touchesEnded(touches, event);
}

void Drevik_KeyContainerView::allKeyOff() {
    // The set is emptied first, so a delegate that reacts to a release meets a settled container.
    const std::vector<TouchedKeyInfo> infos = std::exchange(touchedKeyInfos_, {});
    for (const TouchedKeyInfo& info : infos) {
        if (!info.touchedKey) continue;
        // releaseKey() is not used, since it needs a touch position and may flip on. A finger that
        // is still down is now unknown: lifting it sends no second keyUp, but moving it over a key
        // presses that key anew.
        info.touchedKey->setPressed(false);
        if (Drevik_KeyViewDelegate* delegate = this->delegate()) delegate->keyUp(*info.touchedKey, *this);
    }
    updateScrolling();
}

// Playing never drags the keys sideways: the scroll view scrolls only while no key is held.
void Drevik_KeyContainerView::updateScrolling() {
    if (UIKit::UIScrollView* scrollView = findAncestorScrollView(this))
        scrollView->setScrollEnabled(touchedKeyInfos_.empty());
}

}  // namespace Drevik
