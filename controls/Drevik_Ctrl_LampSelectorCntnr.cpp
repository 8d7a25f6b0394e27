/*
 * Lets a finger choose among child lamps whose tags are the selectable values. The lamps are
 * gathered afresh, sorted by tag, whenever they are needed. A pan lights lamps as it moves,
 * keeping its travel in lastPoint_ and distance_, and stores a value only on lifting; a swipe or a
 * button moves to the neighbouring lamp and stores it at once. Both end in setValue followed by
 * the change action.
 */
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"

#include <cmath>

#include "controls/TaggedChildren.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_LampSelectorCntnr::Drevik_Ctrl_LampSelectorCntnr(const CGRect& frame) : Drevik_Ctrl_SelectorCntnr(frame) {
    initialize_LampSelectorContainer();
}

Drevik_Ctrl_LampSelectorCntnr::Drevik_Ctrl_LampSelectorCntnr(NSCoder& coder) : Drevik_Ctrl_SelectorCntnr(coder) {
    initialize_LampSelectorContainer();
}

void Drevik_Ctrl_LampSelectorCntnr::registerClass(UIClassRegistry& registry) {
    // Gesture targets are given by name, so these strings must match those used when recognisers
    // are made, as for the pan below.
    registerSelector<Drevik_Ctrl_LampSelectorCntnr>(registry, "Drevik_Ctrl_LampSelectorCntnr")
        .property("inverseSwipe", &Drevik_Ctrl_LampSelectorCntnr::setInverseSwipe)
        .action("handlePanGesture:", &Drevik_Ctrl_LampSelectorCntnr::handlePanGesture)
        .action("handleSwipeRightGesture:", &Drevik_Ctrl_LampSelectorCntnr::handleSwipeRightGesture)
        .action("handleSwipeLeftGesture:", &Drevik_Ctrl_LampSelectorCntnr::handleSwipeLeftGesture)
        .action("handleSwipeUpGesture:", &Drevik_Ctrl_LampSelectorCntnr::handleSwipeUpGesture)
        .action("handleSwipeDownGesture:", &Drevik_Ctrl_LampSelectorCntnr::handleSwipeDownGesture);
}

void Drevik_Ctrl_LampSelectorCntnr::initialize_LampSelectorContainer() {
    const std::vector<Drevik_Ctrl_Lamp*> lamps = sortedLamps();
    // The lamps are sorted, so the front one has the lowest tag and gives the starting value;
    // without lamps it is 0.
    initializeSelector(lamps.empty() ? 0 : lamps.front()->tag());
    auto pan = std::make_shared<UIPanGestureRecognizer>(this, "handlePanGesture:");
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    // As the delegate, this view gets asked whether the pan may run alongside another recogniser.
    pan->setDelegate(this);
    pan_ = pan;
    addGestureRecognizer(pan);
    update();
}

std::vector<Drevik_Ctrl_Lamp*> Drevik_Ctrl_LampSelectorCntnr::sortedLamps() const {
    return childrenSortedByTag<Drevik_Ctrl_Lamp>(*this);
}

Drevik_Ctrl_Lamp* Drevik_Ctrl_LampSelectorCntnr::findLampByTag(long long tag) const {
    return lastChildWithTagNotAbove(sortedLamps(), tag);
}

void Drevik_Ctrl_LampSelectorCntnr::update() {
    if (Drevik_Ctrl_Lamp* lamp = findLampByTag(wholeValue())) lamp->setSelected(true);
}

void Drevik_Ctrl_LampSelectorCntnr::selectAllLamps(bool selected) {
    for (Drevik_Ctrl_Lamp* lamp : sortedLamps()) lamp->setSelected(selected);
}

void Drevik_Ctrl_LampSelectorCntnr::turnOnLamp(long long tag) {
    // Looked up before anything is put out, so a tag that finds no lamp leaves the lighting as it
    // was.
    Drevik_Ctrl_Lamp* lamp = findLampByTag(tag);
    if (!lamp) return;
    selectAllLamps(false);
    lamp->setSelected(true);
}

// Counts in lamps, not in values, from the stored value, which a pan leaves alone until it ends;
// so the steps must be the pan's whole travel. With tags 0, 10, 20 and value 10, one step gives
// 20, or 0 when inverted.
long long Drevik_Ctrl_LampSelectorCntnr::valueFromDistance(long long steps) const {
    const long long current = wholeValue();
    const std::vector<Drevik_Ctrl_Lamp*> lamps = sortedLamps();
    if (lamps.size() < 2) return current;
    long long index = static_cast<long long>(lamps.size());
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        if (lamps[i]->tag() == current) {
            index = static_cast<long long>(i);
            break;
        }
    }
    const long long last = static_cast<long long>(lamps.size()) - 1;
    // Clamping keeps the index valid and makes a pan stop at the end lamps, where switchLamp wraps
    // round.
    const long long target = std::clamp(inverseSwipe_ ? index - steps : index + steps, 0LL, last);
    return lamps[static_cast<std::size_t>(target)]->tag();
}

void Drevik_Ctrl_LampSelectorCntnr::switchLamp(bool up) {
    const std::vector<Drevik_Ctrl_Lamp*> lamps = sortedLamps();
    if (lamps.empty()) return;
    const long long wanted = wholeValue() + (up ? 1 : -1);
    // Used when the search finds nothing, which makes the choice wrap. With tags 0, 10, 20, going
    // up from 10 finds 20, up from 20 falls back to 0, and down from 0 falls back to 20.
    const Drevik_Ctrl_Lamp* chosen = up ? lamps.front() : lamps.back();
    if (up) {
        for (const Drevik_Ctrl_Lamp* lamp : lamps) {
            if (lamp->tag() >= wanted) {
                chosen = lamp;
                break;
            }
        }
    } else {
        for (auto lamp = lamps.rbegin(); lamp != lamps.rend(); ++lamp) {
            if ((*lamp)->tag() <= wanted) {
                chosen = *lamp;
                break;
            }
        }
    }
    setValue(static_cast<float>(chosen->tag()));
    sendActions_SetValue();
}

void Drevik_Ctrl_LampSelectorCntnr::handlePanGesture(UIPanGestureRecognizer* recognizer) {
    if (!recognizer) return;
    const UIGestureRecognizerState state = recognizer->state();
    // The recogniser's translation counts from where the finger came down, so the travel before
    // the pan began counts as well.
    if (state == UIGestureRecognizerState::Began) {
        // Cleared so that the travel of an earlier pan does not count in this one.
        lastPoint_ = {0, 0};
        distance_ = 0;
    }
    const CGPoint translation = recognizer->translationInView(this);
    const double dx = translation.x - lastPoint_.x, dy = translation.y - lastPoint_.y;
    // Each movement counts along its larger axis only. Right and up are positive; dy is negated
    // because y grows downwards. A move of 12 right and 5 down adds 12, one of 3 right and 8 up
    // adds 8.
    distance_ += std::abs(dx) >= std::abs(dy) ? dx : -dy;
    // Divided anew from the full travel, so parts of a step are not lost between events: two moves
    // of half a step make one step.
    const long long target = valueFromDistance(saturatingTruncate<long long>(distance_ / kPointsPerStep));
    switch (state) {
        case UIGestureRecognizerState::Began:
            lastPoint_ = translation;
            break;
        case UIGestureRecognizerState::Changed:
            // Only lights the lamp as a preview; the selector's value waits for the finger to
            // lift.
            turnOnLamp(target);
            lastPoint_ = translation;
            break;
        case UIGestureRecognizerState::Ended:
            setValue(static_cast<float>(target));
            sendActions_SetValue();
            break;
        // A cancelled pan ends here, so it stores and reports nothing.
        default:
            break;
    }
}

void Drevik_Ctrl_LampSelectorCntnr::swiped(bool up) {
    // The pan that saw the same finger ends here, choosing nothing.
    if (UIPanGestureRecognizer* pan = pan_.get(); pan && pan->state() != UIGestureRecognizerState::Possible) {
        // Disabling a recogniser cancels its gesture in UIKit, and enabling it readies it for the
        // next touch. Done before the switch, so the pan cannot later replace the swiped value
        // with its own.
        pan->setEnabled(false);
        pan->setEnabled(true);
    }
    switchLamp(up);
}

// Right and up go together, as in the pan's travel, and inversion swaps them with left and down.
void Drevik_Ctrl_LampSelectorCntnr::handleSwipeRightGesture(UIGestureRecognizer*) { swiped(!inverseSwipe_); }
void Drevik_Ctrl_LampSelectorCntnr::handleSwipeUpGesture(UIGestureRecognizer*) { swiped(!inverseSwipe_); }
void Drevik_Ctrl_LampSelectorCntnr::handleSwipeLeftGesture(UIGestureRecognizer*) { swiped(inverseSwipe_); }
void Drevik_Ctrl_LampSelectorCntnr::handleSwipeDownGesture(UIGestureRecognizer*) { swiped(inverseSwipe_); }

void Drevik_Ctrl_LampSelectorCntnr::actionButtonTouchUpInside(UIButton* button) {
    // The sign of the button's tag is the direction: 0 or more goes up, -1 goes down.
    if (button) switchLamp(button->tag() >= 0);
}

bool Drevik_Ctrl_LampSelectorCntnr::gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& recognizer,
                                                                                   UIGestureRecognizer& other) {
    // UIKit by default lets one recogniser block another. Only this view's pan paired with a swipe
    // is allowed through, so a swipe can still be recognised after the pan has begun.
    return &recognizer == pan_.get() && dynamic_cast<UISwipeGestureRecognizer*>(&other) != nullptr;
}

}  // namespace Drevik
