/*
 * Keeps the table of classes known by name and answers questions about them: which class an object
 * belongs to, what it and its bases offer, and how to call an action by its selector. Classes are
 * stored flat under their names and linked by base name alone, so a climb looks up each base in
 * the table as it goes. Questions about an object first pass through classOf, which turns its C++
 * type into a registered class and remembers the answer. A registration empties that memory, since
 * it can change what the right answer is.
 */
#include "platform/ui/UIClassRegistry.hpp"

#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICollectionView.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIGestureRecognizer.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UILongPressGestureRecognizer.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UIPanGestureRecognizer.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"
#include "platform/ui/UISwitch.hpp"
#include "platform/ui/UITableViewController.hpp"
#include "platform/ui/UITapGestureRecognizer.hpp"
#include "platform/ui/UITextField.hpp"
#include "platform/ui/UITextView.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

// The registry is built on the first call. Classes registered by its constructor must use the
// registry passed to them: calling shared() from there would re-enter the initialisation of the
// static, which C++ leaves undefined.
UIClassRegistry& UIClassRegistry::shared() {
    static UIClassRegistry registry;
    return registry;
}

// Bases are found by name when a lookup needs them, not when a class is added, so with distinct
// names the order of these calls does not affect the result.
UIClassRegistry::UIClassRegistry() {
    add<NSObject>("NSObject", "");
    add<UIResponder>("UIResponder", "NSObject");
    UIView::registerClass(*this);
    add<UIWindow>("UIWindow", "UIView");
    UIControl::registerClass(*this);
    UIButton::registerClass(*this);
    UILabel::registerClass(*this);
    UIImageView::registerClass(*this);
    UIViewController::registerClass(*this);
    UINavigationController::registerClass(*this);
    add<UIAlertController>("UIAlertController", "UIViewController");
    add<UITableViewController>("UITableViewController", "UIViewController");
    UIScrollView::registerClass(*this);
    UIGestureRecognizer::registerClass(*this);
    UIPanGestureRecognizer::registerClass(*this);
    UISwipeGestureRecognizer::registerClass(*this);
    UILongPressGestureRecognizer::registerClass(*this);
    UITapGestureRecognizer::registerClass(*this);
    UITextField::registerClass(*this);
    UITableView::registerClass(*this);
    UITableViewCell::registerClass(*this);
    UICollectionView::registerClass(*this);
    UICollectionViewCell::registerClass(*this);
    UISlider::registerClass(*this);
    UIStepper::registerClass(*this);
    UISwitch::registerClass(*this);
    UISegmentedControl::registerClass(*this);
    UITextView::registerClass(*this);
    NSLayoutConstraint::registerClass(*this);
}

UIClassRegistry::Class& UIClassRegistry::insert(Class type) {
    // Cached answers point at Class objects, and one that is replaced below is destroyed. A wholly
    // new name matters too, as it may be a closer match than the class cached for some type.
    classOfType_.clear();
    // The Class lives on the heap, so the reference handed to the Builder stays good while other
    // names are added. Registering the same name again ends it.
    auto& slot = classes_[type.name];
    slot = std::make_unique<Class>(std::move(type));
    return *slot;
}

const UIClassRegistry::Class* UIClassRegistry::classNamed(std::string_view name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

// A base name that is not in the table ends a climb just as a root's empty one does.
const UIClassRegistry::Class* UIClassRegistry::baseOf(const Class& type) const {
    return type.baseName.empty() ? nullptr : classNamed(type.baseName);
}

// Each registered class the object is an instance of is a candidate, and the one with the longest
// chain of bases wins. A plain UIResponder matches NSObject at depth 0 and UIResponder at depth 1,
// so it is a UIResponder. On equal depth the first in name order stays.
const UIClassRegistry::Class* UIClassRegistry::classOf(const NSObject& object) const {
    const std::type_index typeIndex(typeid(object));
    if (const auto cached = classOfType_.find(typeIndex); cached != classOfType_.end()) return cached->second;
    const Class* best = nullptr;
    int bestDepth = -1;
    for (const auto& [name, type] : classes_) {
        if (!type->isInstance(object)) continue;
        int depth = 0;
        // The limit ends the count should base names form a ring.
        for (const Class* base = baseOf(*type); base && depth < 64; base = baseOf(*base)) ++depth;
        if (depth > bestDepth) {
            best = type.get();
            bestDepth = depth;
        }
    }
    // An answer of none is remembered as well, until the next registration.
    classOfType_[typeIndex] = best;
    return best;
}

std::string UIClassRegistry::classNameOf(const NSObject& object) const {
    const Class* type = classOf(object);
    return type ? type->name : "an unregistered class";
}

// The class itself counts, so a class inherits from its own name.
bool UIClassRegistry::inheritsFrom(const Class& type, std::string_view name) const {
    int steps = 0;
    for (const Class* walk = &type; walk && steps < 64; walk = baseOf(*walk), ++steps) {
        if (walk->name == name) return true;
    }
    return false;
}

namespace {

// The entry of the name in the class's map or in one of its bases', or none.
template <class Entry>
const Entry* findUp(const UIClassRegistry& registry, const UIClassRegistry::Class& type, std::string_view name,
                    std::map<std::string, Entry, std::less<>> UIClassRegistry::Class::*map) {
    // The nearest class wins: an entry in a derived class hides one of the same name in its bases.
    // The pointer returned leads into that class's map, so it must not be kept across a new
    // registration of the class.
    int steps = 0;
    for (const UIClassRegistry::Class* walk = &type; walk && steps < 64; walk = registry.baseOf(*walk), ++steps) {
        const auto& entries = walk->*map;
        if (const auto found = entries.find(name); found != entries.end()) return &found->second;
    }
    return nullptr;
}

}  // namespace

const UIClassRegistry::Property* UIClassRegistry::findProperty(const Class& type, std::string_view name) const {
    return findUp(*this, type, name, &Class::properties);
}

const UIClassRegistry::Outlet* UIClassRegistry::findOutlet(const Class& type, std::string_view name) const {
    return findUp(*this, type, name, &Class::outlets);
}

const UIClassRegistry::ActionMethod* UIClassRegistry::findAction(const Class& type, std::string_view selector) const {
    return findUp(*this, type, selector, &Class::actions);
}

// No climb is needed here, since a registered base is visited in its own turn.
bool UIClassRegistry::anyClassHasAction(std::string_view selector) const {
    for (const auto& [name, type] : classes_) {
        if (type->actions.contains(selector)) return true;
    }
    return false;
}

bool UIClassRegistry::respondsToSelector(const NSObject& object, std::string_view selector) const {
    const Class* type = classOf(object);
    return type && findAction(*type, selector);
}

// True says that the action was found and called, not that the method received the sender: an
// action added through Builder turns a sender of the wrong class into none.
bool UIClassRegistry::performAction(NSObject& object, std::string_view selector, NSObject* sender,
                                    UIEvent* event) const {
    const Class* type = classOf(object);
    const ActionMethod* method = type ? findAction(*type, selector) : nullptr;
    if (!method) return false;
    // The method may be replaced while it runs (a registration from inside an action).
    const ActionMethod call = *method;
    call(object, sender, event);
    return true;
}

namespace Registry {

// The returned setter holds its own copy of the function, so it does not depend on the caller's
// staying alive.
UIClassRegistry::PropertySetter imageSetter(std::function<void(NSObject&, std::shared_ptr<UIImage>)> set) {
    return [set](NSObject& object, std::string_view text, const Foundation::NSBundle* bundle) {
        std::shared_ptr<UIImage> image = UIImage::imageNamed(std::string(text), bundle);
        // Without a picture the object keeps the value it had.
        if (!image) return false;
        set(object, std::move(image));
        return true;
    };
}

}  // namespace Registry

}  // namespace Drevik::UIKit
