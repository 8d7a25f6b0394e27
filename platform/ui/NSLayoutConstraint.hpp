#ifndef DREVIK_PLATFORM_UI_NSLAYOUTCONSTRAINT_HPP
#define DREVIK_PLATFORM_UI_NSLAYOUTCONSTRAINT_HPP

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class NSCoder;
class UIClassRegistry;
class UIView;

enum class NSLayoutAttribute : int {
    NotAnAttribute = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    Leading = 5,   // left to right, so Left
    Trailing = 6,  // and Right
    Width = 7,
    Height = 8,
    CenterX = 9,
    CenterY = 10,
};

enum class NSLayoutRelation : int { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

// One rule of layout: an attribute of the first item is (at most, at least) the second item's
// attribute times the multiplier plus the constant, or the constant alone without a second item.
// The second item may stand for its safe area (its bounds less its safe-area insets); a view's
// superview is measured by its own bounds from (0, 0), any other view by its frame in the
// superview's coordinates.
//
// Constraints are resolved one by one, not solved together: when the first item's superview lays
// out, before its layoutSubviews, every active constraint on its subviews is applied in the order
// it was made active. Applying one sets its attribute and keeps the one set before it on the same
// axis in the same pass (so leading and trailing give a width, width and centre a place), or else
// the current size (the current left edge for a width or height). A relation that already holds
// changes nothing. Changing the constant or the activity lays the superview out again.
//
// Active constraints are held by a view (constraints()): by the first item when it is alone or
// related to itself (a width, an aspect ratio), else by the first item's superview; outlets refer
// to them weakly. Main thread only.
class NSLayoutConstraint : public NSObject {
public:
    static std::shared_ptr<NSLayoutConstraint> constraintWithItem(UIView* first, NSLayoutAttribute firstAttribute,
                                                                  NSLayoutRelation relation, UIView* second,
                                                                  NSLayoutAttribute secondAttribute, CGFloat multiplier,
                                                                  CGFloat constant);
    // Makes every constraint active, in order.
    static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    NSLayoutConstraint() = default;
    // From an interface file, inside the view that is its first item: attribute, relation
    // ("equal", "lessThanOrEqual", "greaterThanOrEqual"), to ("superview", "safeArea" for the
    // superview's safe area, or "self"; a view of the file comes through the outlet secondItem),
    // toAttribute (the attribute for none), multiplier, constant, active (true for none).
    explicit NSLayoutConstraint(NSCoder& coder);
    ~NSLayoutConstraint() override;

    static void registerClass(UIClassRegistry& registry);

    UIView* firstItem() const { return firstItem_.get(); }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    UIView* secondItem() const { return secondItem_.get(); }
    void setSecondItem(UIView* item) { secondItem_ = item; }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    CGFloat multiplier() const { return multiplier_; }
    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    bool relatesToSafeArea() const { return toSafeArea_; }
    void setRelatesToSafeArea(bool safeArea);

    bool isActive() const { return holder_.get() != nullptr; }
    // Holds the constraint in its view (see above), or lets it go; a constraint without a first
    // item cannot be active.
    void setActive(bool active);

    // ---- For interface files
    // What the file relates the view to, before the view is known.
    enum class FileTarget : std::uint8_t { None, Superview, SuperviewSafeArea, Self };
    FileTarget fileTarget() const { return fileTarget_; }
    bool activeInFile() const { return activeInFile_; }
    // Makes the view the first item, relates it as the file says, and makes the constraint active
    // when the file does.
    void attachFromFile(UIView& view);

    // ---- For layout: the view whose layout applies the constraint (the first item's superview,
    // or the first item itself at the top of a tree), and the order it was made active in.
    UIView* resolvingView() const;
    std::uint64_t activationOrder() const { return activationOrder_; }
    // Applies, in order, the active constraints the view's layout resolves (held by the view or
    // its subviews).
    static void applyConstraintsOfSubviews(UIView& view);

private:
    friend class UIView;
    class Placements;

    void layoutAgain() const;
    // The view now holds it (none: it is no longer held).
    void heldBy(UIView* holder);
    void apply(UIView& within, Placements& placements) const;

    Weak<UIView> firstItem_;
    NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::NotAnAttribute;
    NSLayoutRelation relation_ = NSLayoutRelation::Equal;
    Weak<UIView> secondItem_;
    NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::NotAnAttribute;
    CGFloat multiplier_ = 1.0;
    CGFloat constant_ = 0.0;
    bool toSafeArea_ = false;
    FileTarget fileTarget_ = FileTarget::None;
    bool activeInFile_ = true;
    Weak<UIView> holder_;
    std::uint64_t activationOrder_ = 0;
};

}  // namespace Drevik::UIKit

#endif
