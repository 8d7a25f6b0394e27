/*
 * Resolves layout constraints one after another by rewriting the frames of their first items. A
 * constraint is built in code or from an interface file, and setActive hands it to a holding view,
 * which numbers it through heldBy. During layout applyConstraintsOfSubviews gathers the
 * constraints that the view resolves, sorts them by that number and calls apply on each. The
 * Placements object shared by one such pass remembers what earlier constraints fixed, so that a
 * later one on the same axis can keep it.
 */
#include "platform/ui/NSLayoutConstraint.hpp"

#include <algorithm>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, NSLayoutAttribute>> kAttributes = {
    {"left", NSLayoutAttribute::Left},       {"right", NSLayoutAttribute::Right},
    {"top", NSLayoutAttribute::Top},         {"bottom", NSLayoutAttribute::Bottom},
    {"leading", NSLayoutAttribute::Leading}, {"trailing", NSLayoutAttribute::Trailing},
    {"width", NSLayoutAttribute::Width},     {"height", NSLayoutAttribute::Height},
    {"centerX", NSLayoutAttribute::CenterX}, {"centerY", NSLayoutAttribute::CenterY},
};

const std::vector<std::pair<const char*, NSLayoutRelation>> kRelations = {
    {"equal", NSLayoutRelation::Equal},
    {"lessThanOrEqual", NSLayoutRelation::LessThanOrEqual},
    {"greaterThanOrEqual", NSLayoutRelation::GreaterThanOrEqual},
};

// None has no name here: it is what stays when the key is absent, as for a constraint whose second
// item comes through the outlet.
const std::vector<std::pair<const char*, NSLayoutConstraint::FileTarget>> kFileTargets = {
    {"superview", NSLayoutConstraint::FileTarget::Superview},
    {"safeArea", NSLayoutConstraint::FileTarget::SuperviewSafeArea},
    {"self", NSLayoutConstraint::FileTarget::Self},
};

// Numbers start at 1, so an activation order of 0 means the constraint has not been held yet.
std::uint64_t& activationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// What an attribute fixes along its axis.
enum class Quantity { Start, Middle, End, Length };

struct AxisQuantity {
    bool horizontal = true;
    Quantity quantity = Quantity::Start;
};

// NotAnAttribute shares the result of Height, so callers have to rule it out first, as apply does
// for both of its attributes.
AxisQuantity axisQuantityOf(NSLayoutAttribute attribute) {
    switch (attribute) {
        case NSLayoutAttribute::Left:
        case NSLayoutAttribute::Leading:
            return {true, Quantity::Start};
        case NSLayoutAttribute::Right:
        case NSLayoutAttribute::Trailing:
            return {true, Quantity::End};
        case NSLayoutAttribute::CenterX:
            return {true, Quantity::Middle};
        case NSLayoutAttribute::Width:
            return {true, Quantity::Length};
        case NSLayoutAttribute::Top:
            return {false, Quantity::Start};
        case NSLayoutAttribute::Bottom:
            return {false, Quantity::End};
        case NSLayoutAttribute::CenterY:
            return {false, Quantity::Middle};
        case NSLayoutAttribute::Height:
        case NSLayoutAttribute::NotAnAttribute:
            break;
    }
    return {false, Quantity::Length};
}

// For a rectangle with x 10 and width 100, the horizontal quantities are Start 10, Middle 60, End
// 110 and Length 100.
CGFloat quantityOf(const CGRect& rect, AxisQuantity which) {
    const CGFloat start = which.horizontal ? CGRectGetMinX(rect) : CGRectGetMinY(rect);
    const CGFloat length = which.horizontal ? CGRectGetWidth(rect) : CGRectGetHeight(rect);
    switch (which.quantity) {
        case Quantity::Start:
            return start;
        case Quantity::Middle:
            return start + length / 2.0;
        case Quantity::End:
            return start + length;
        case Quantity::Length:
            break;
    }
    return length;
}

// The start and length along an axis that two different quantities fix.
std::pair<CGFloat, CGFloat> placeAlong(Quantity a, CGFloat valueA, Quantity b, CGFloat valueB) {
    // The swap leaves fewer pairs to handle below and relies on the declaration order of Quantity.
    // The two quantities must differ, as one alone cannot give both a start and a length.
    if (a > b) {
        std::swap(a, b);
        std::swap(valueA, valueB);
    }
    // Now a < b in the order Start, Middle, End, Length.
    CGFloat start = 0.0, length = 0.0;
    // With length 20, a Start of 50 stays 50, a Middle of 50 gives start 40, and an End of 50
    // gives start 30.
    if (b == Quantity::Length) {
        length = valueB;
        start = a == Quantity::Start ? valueA : a == Quantity::Middle ? valueA - length / 2.0 : valueA - length;
    } else if (a == Quantity::Start) {
        // Half the length lies between Start and Middle: 10 and 60 give length 100, while Start 10
        // and End 60 give 50.
        start = valueA;
        length = b == Quantity::Middle ? 2.0 * (valueB - valueA) : valueB - valueA;
    } else {  // Middle and End
        // Middle 50 and End 80 are 30 apart, so the length is 60 and the start 20.
        length = 2.0 * (valueB - valueA);
        start = valueB - length;
    }
    return {start, std::max(length, 0.0)};
}

}  // namespace

// What the constraints applied so far in one layout have fixed, per view and axis, latest last.
class NSLayoutConstraint::Placements {
public:
    // Finds the view's entry or adds an empty one. The reference points into entries_, so a call
    // for another view may invalidate it; finish with one list before asking for the next.
    std::vector<std::pair<Quantity, CGFloat>>& fixed(const UIView* view, bool horizontal) {
        auto found =
            std::find_if(entries_.begin(), entries_.end(), [view](const Entry& entry) { return entry.view == view; });
        if (found == entries_.end()) {
            entries_.push_back({view, {}, {}});
            found = entries_.end() - 1;
        }
        return horizontal ? found->horizontal : found->vertical;
    }

private:
    struct Entry {
        const UIView* view;
        std::vector<std::pair<Quantity, CGFloat>> horizontal;
        std::vector<std::pair<Quantity, CGFloat>> vertical;
    };
    std::vector<Entry> entries_;
};

namespace {

// The item's rectangle in the view's coordinates: the view itself from (0, 0), others by their
// frame; the safe area is the bounds less the safe-area insets.
CGRect rectOf(const UIView& item, const UIView& within, bool safeArea) {
    CGRect bounds = item.bounds();
    if (&item == &within) bounds.origin = CGPointZero;
    if (safeArea) bounds = UIEdgeInsetsInsetRect(bounds, item.safeAreaInsets());
    return &item == &within ? bounds : item.convertRectToView(bounds, &within);
}

}  // namespace

// The result is not active yet. Without a second item the second attribute is dropped, and apply
// then uses the constant alone, ignoring the multiplier.
std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(UIView* first,
                                                                           NSLayoutAttribute firstAttribute,
                                                                           NSLayoutRelation relation, UIView* second,
                                                                           NSLayoutAttribute secondAttribute,
                                                                           CGFloat multiplier, CGFloat constant) {
    auto constraint = std::make_shared<NSLayoutConstraint>();
    constraint->firstItem_ = first;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    constraint->secondItem_ = second;
    constraint->secondAttribute_ = second ? secondAttribute : NSLayoutAttribute::NotAnAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    return constraint;
}

// The order of the list matters, as each activation takes the next number and layout applies by
// number. The pointers must not be null.
void NSLayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) constraint->setActive(true);
}

// Absent keys leave the member defaults. The attribute is decoded before toAttribute because it is
// the fallback: attribute "leading" with to "superview" relates leading to leading. The active
// flag is just stored, since there is no first item to activate on until attachFromFile.
NSLayoutConstraint::NSLayoutConstraint(NSCoder& coder) {
    coder.decodeEnum("attribute", firstAttribute_, kAttributes);
    coder.decodeEnum("relation", relation_, kRelations);
    coder.decodeEnum("to", fileTarget_, kFileTargets);
    if (!coder.decodeEnum("toAttribute", secondAttribute_, kAttributes)) secondAttribute_ = firstAttribute_;
    coder.decode("multiplier", multiplier_);
    coder.decode("constant", constant_);
    coder.decode("active", activeInFile_);
}

NSLayoutConstraint::~NSLayoutConstraint() = default;

void NSLayoutConstraint::registerClass(UIClassRegistry& registry) {
    registry.add<NSLayoutConstraint>("NSLayoutConstraint", "NSObject")
        .property("constant", &NSLayoutConstraint::setConstant)
        .property("active", &NSLayoutConstraint::setActive)
        .outlet("secondItem", &NSLayoutConstraint::setSecondItem);
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
    constant_ = constant;
    layoutAgain();
}

void NSLayoutConstraint::setRelatesToSafeArea(bool safeArea) {
    toSafeArea_ = safeArea;
    layoutAgain();
}

void NSLayoutConstraint::layoutAgain() const {
    if (UIView* view = resolvingView()) view->setNeedsLayout();
}

// Worked out anew at each call, so it follows the first item when that moves to another superview.
UIView* NSLayoutConstraint::resolvingView() const {
    UIView* const first = firstItem_.get();
    if (!first) return nullptr;
    return first->superview() ? first->superview() : first;
}

void NSLayoutConstraint::setActive(bool active) {
    // Activating an active constraint changes nothing, its place in the order included. To make it
    // apply last, deactivate it and activate it again.
    if (active == isActive()) return;
    UIView* const first = firstItem_.get();
    if (!active) {
        // The view may hold the last reference to this constraint, so no member is used after the
        // removal.
        holder_->removeConstraint(this);
        return;
    }
    // The holder takes a shared pointer, so a constraint that is not owned by one stays inactive.
    const std::shared_ptr<NSLayoutConstraint> self = sharedAs<NSLayoutConstraint>();
    if (!first || !self) return;
    UIView* const second = secondItem_.get();
    // A width of 100 is held by the view itself, while a leading edge tied to the superview is
    // held by the superview. A first item without a superview holds its constraints itself.
    UIView* const holder = !second || second == first || !first->superview() ? first : first->superview();
    holder->addConstraint(self);
}

// The view must already be in its superview for the superview targets to resolve. An outlet's
// second item must be set before this call, because without one the second attribute is cleared,
// and apply skips a constraint that has a second item but no second attribute.
void NSLayoutConstraint::attachFromFile(UIView& view) {
    firstItem_ = &view;
    switch (fileTarget_) {
        case FileTarget::Superview:
            secondItem_ = view.superview();
            break;
        case FileTarget::SuperviewSafeArea:
            secondItem_ = view.superview();
            toSafeArea_ = true;
            break;
        case FileTarget::Self:
            secondItem_ = &view;
            break;
        case FileTarget::None:
            break;
    }
    if (!secondItem_) secondAttribute_ = NSLayoutAttribute::NotAnAttribute;
    // Comes last because setActive chooses the holder from the second item.
    if (activeInFile_) setActive(true);
}

void NSLayoutConstraint::heldBy(UIView* holder) {
    holder_ = holder;
    // Each new holding takes a fresh number; being let go keeps the old one, which has no effect
    // while inactive.
    if (holder) activationOrder_ = ++activationCounter();
}

void NSLayoutConstraint::applyConstraintsOfSubviews(UIView& view) {
    // The copies keep the constraints alive and the iteration independent of the views' own lists
    // while frames change.
    std::vector<std::shared_ptr<NSLayoutConstraint>> applying;
    auto collect = [&view, &applying](const UIView& holder) {
        for (const auto& constraint : holder.constraints()) {
            // A constraint may be held by its first item or by that item's superview, so both
            // places are searched. The test drops those meant for another pass, such as this
            // view's own width, which its superview resolves.
            if (constraint->resolvingView() == &view) applying.push_back(constraint);
        }
    };
    collect(view);
    for (const auto& subview : view.subviews()) collect(*subview);
    std::stable_sort(applying.begin(), applying.end(),
                     [](const auto& a, const auto& b) { return a->activationOrder_ < b->activationOrder_; });
    Placements placements;
    for (const auto& constraint : applying) constraint->apply(view, placements);
}

void NSLayoutConstraint::apply(UIView& within, Placements& placements) const {
    UIView* const first = firstItem_.get();
    if (!first || firstAttribute_ == NSLayoutAttribute::NotAnAttribute) return;
    const AxisQuantity target = axisQuantityOf(firstAttribute_);
    CGFloat value = constant_;
    if (UIView* const second = secondItem_.get()) {
        if (secondAttribute_ == NSLayoutAttribute::NotAnAttribute) return;
        // The other view's rectangle is read now, so it shows the changes of constraints applied
        // earlier in the pass.
        value += multiplier_ * quantityOf(rectOf(*second, within, toSafeArea_), axisQuantityOf(secondAttribute_));
    }
    CGRect frame = first->frame();
    const CGFloat current = quantityOf(frame, target);
    // A width of at least 44 leaves a width of 60 alone and raises 30 to 44. When the relation
    // already holds, nothing is recorded in the placements either.
    if ((relation_ == NSLayoutRelation::GreaterThanOrEqual && current >= value) ||
        (relation_ == NSLayoutRelation::LessThanOrEqual && current <= value)) {
        return;
    }
    auto& fixed = placements.fixed(first, target.horizontal);
    // Removing an older value for the same quantity makes sure that the kept one differs from the
    // target, as placeAlong needs.
    std::erase_if(fixed, [&target](const auto& entry) { return entry.first == target.quantity; });
    // Kept: what the latest constraint on this axis fixed, else the length (the start for a length).
    std::pair<Quantity, CGFloat> kept =
        fixed.empty() ? std::pair{target.quantity == Quantity::Length ? Quantity::Start : Quantity::Length, 0.0}
                      : fixed.back();
    if (fixed.empty()) kept.second = quantityOf(frame, {target.horizontal, kept.first});
    // For a view at x 20 with width 100, trailing 300 keeps the width and gives x 200. Leading 16
    // then keeps the trailing edge and gives width 284. A width of 50 after that keeps the leading
    // edge, so the trailing edge moves to 66.
    fixed.emplace_back(target.quantity, value);
    const auto [start, length] = placeAlong(target.quantity, value, kept.first, kept.second);
    if (target.horizontal) {
        frame.origin.x = start;
        frame.size.width = length;
    } else {
        frame.origin.y = start;
        frame.size.height = length;
    }
    // Set at once rather than after the pass, because later constraints read this frame.
    first->setFrame(frame);
}

}  // namespace Drevik::UIKit
