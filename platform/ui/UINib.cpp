/*
 * Turns an interface XML file into live objects connected to each other and to an owner. Each
 * instantiation reads the file again and hands the text to a Loader, which parses it into flat
 * records, resolves classes and names through the class registry, builds the objects children
 * first, and connects them last. Records refer to each other by index into one vector in document
 * order. Every step that can fail comes before the first connection, so a refused file leaves the
 * owner's outlets as they were. The first problem stops the load and is reported with its line.
 */
#include "platform/ui/UINib.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIGestureRecognizer.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

namespace {

// A function-local static exists from its first use, whatever order the program's files are
// initialised in. The setter and the getter both go through this reference.
std::shared_ptr<const Foundation::NSBundle>& defaultBundleReference() {
    static std::shared_ptr<const Foundation::NSBundle> bundle;
    return bundle;
}

// Read in both directions: parseEvents looks up masks by name, and controlEventName looks up names
// by mask. A new event needs an entry here to be usable in a file.
const std::vector<std::pair<std::string_view, UIControlEvents>> kControlEvents = {
    {"touchDown", UIControlEventTouchDown},
    {"touchDownRepeat", UIControlEventTouchDownRepeat},
    {"touchDragInside", UIControlEventTouchDragInside},
    {"touchDragOutside", UIControlEventTouchDragOutside},
    {"touchDragEnter", UIControlEventTouchDragEnter},
    {"touchDragExit", UIControlEventTouchDragExit},
    {"touchUpInside", UIControlEventTouchUpInside},
    {"touchUpOutside", UIControlEventTouchUpOutside},
    {"touchCancel", UIControlEventTouchCancel},
    {"valueChanged", UIControlEventValueChanged},
    {"editingDidBegin", UIControlEventEditingDidBegin},
    {"editingChanged", UIControlEventEditingChanged},
    {"editingDidEnd", UIControlEventEditingDidEnd},
    {"editingDidEndOnExit", UIControlEventEditingDidEndOnExit},
    {"allTouchEvents", UIControlEventAllTouchEvents},
    {"allEditingEvents", UIControlEventAllEditingEvents},
    {"allEvents", UIControlEventAllEvents},
};

}  // namespace

// Matches the whole mask, so a union of events with no entry of its own gives an empty name. The
// views returned point at string literals and stay valid.
std::string_view controlEventName(UIControlEvents event) {
    for (const auto& [name, events] : kControlEvents) {
        if (events == event) return name;
    }
    return {};
}

namespace {

// This and firstResponder are destinations with a meaning of their own. readObject refuses them as
// object ids, so a connection to either is never ambiguous.
constexpr std::string_view kOwner = "owner";
// Deeper nesting than any screen needs is refused, so a broken file cannot exhaust the stack.
constexpr int kMaximumDepth = 128;
constexpr std::string_view kFirstResponder = "firstResponder";
// What an object element of a view may attach to it, besides its subviews.
constexpr std::string_view kRecognizerElement = "gestureRecognizer";
// These element names also decide which base class the attached object must have, see check().
constexpr std::string_view kConstraintElement = "constraint";

// Events named in the text, separated by spaces; none for an unknown name or no name at all.
std::optional<UIControlEvents> parseEvents(std::string_view text) {
    UIControlEvents events = 0;
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        const auto named = std::find_if(kControlEvents.begin(), kControlEvents.end(),
                                        [&word](const auto& entry) { return entry.first == word; });
        if (named == kControlEvents.end()) return std::nullopt;
        // Several names add up: "touchDown touchUpInside" gives a mask with both events, and a
        // repeated name changes nothing.
        events |= named->second;
    }
    // Text made only of spaces gives the loop no word at all and is refused here.
    if (events == 0) return std::nullopt;
    return events;
}

// One interface file being loaded: read, checked, built, connected, woken.
class Loader {
public:
    // The bundle and the owner are borrowed, so both must outlive the loader; the owner may be
    // null.
    Loader(std::string path, const Foundation::NSBundle* bundle, NSObject* owner)
        : path_(std::move(path)), bundle_(bundle), owner_(owner), registry_(UIClassRegistry::shared()) {}

    // The order matters: each step relies on what the ones before it stored in the records. The
    // steps joined by || are those that can fail; the calls after them report no errors. The
    // caller's vector is filled only on success.
    bool load(std::string_view text, std::vector<std::shared_ptr<NSObject>>& topLevel) {
        if (!read(text) || !check() || !buildAll() || !checkConstraints() || !checkOutletClasses() ||
            !setAttributes()) {
            return false;
        }
        connectOutlets();
        connectActions();
        attach();
        // Objects wake only after all outlets, actions and attachments are in place, so
        // awakeFromNib can use them. They wake in document order, which puts a parent before its
        // children.
        for (const ObjectRecord& object : objects_) object.object->awakeFromNib();
        for (const std::size_t index : topLevel_) topLevel.push_back(objects_[index].object);
        return true;
    }

    const NibError& error() const { return error_; }

private:
    // The largest size_t, which no index reaches. As the source of an outlet it stands for the
    // owner.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // What is known of one element, filled in stages: read() sets the text and the indices,
    // check() the type, build() the object. Indices are used instead of pointers because objects_
    // moves its records as it grows during reading.
    struct ObjectRecord {
        int line = 0;
        std::string className;
        std::string id;
        const UIClassRegistry::Class* type = nullptr;
        std::vector<std::pair<std::string, std::string>> values;  // archived properties
        std::vector<std::size_t> children;
        std::string element;                   // "object", or what it attaches to its view
        std::vector<std::size_t> attachments;  // gesture recognisers and constraints of a view
        std::shared_ptr<NSObject> object;
    };
    // A connection by name. The destination stays an id, since it may name an object further down
    // the file; checkOutlets verifies it and fills in the outlet.
    struct OutletSpec {
        int line = 0;
        std::size_t source = kNone;  // none: the owner
        std::string name;
        std::string destination;
        const UIClassRegistry::Outlet* outlet = nullptr;
    };
    // An action of a control or a gesture recogniser. For a recogniser the events stay 0 and are
    // not used.
    struct ActionSpec {
        int line = 0;
        std::size_t control = kNone;
        std::string selector;
        UIControlEvents events = 0;
        std::string target;
    };
    // A value to set on an object once it is built; checkAttributes fills in the property that
    // parses and stores it.
    struct AttributeSpec {
        int line = 0;
        std::size_t object = kNone;
        std::string name;
        std::string value;
        const UIClassRegistry::Property* property = nullptr;
    };

    // Returns false so that a check can record its problem and give up in one statement.
    bool fail(int line, std::string message) {
        error_ = {path_, line, std::move(message)};
        return false;
    }

    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        return static_cast<int>(std::upper_bound(newlines_.begin(), newlines_.end(), offset) - newlines_.begin()) + 1;
    }

    // ---- Reading

    bool read(std::string_view text) {
        // The offsets are gathered before parsing, because a parse error needs them for its line,
        // and in ascending order, which the binary search in lineAt relies on.
        for (std::size_t position = 0; position < text.size(); ++position) {
            if (text[position] == '\n') newlines_.push_back(static_cast<std::ptrdiff_t>(position));
        }
        const pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size());
        if (!result) return fail(lineAt(result.offset), std::string("malformed XML: ") + result.description());
        const pugi::xml_node root = document_.document_element();
        if (std::string_view(root.name()) != "interface") {
            return fail(lineOf(root), "the file's element is <" + std::string(root.name()) + ">, not <interface>");
        }
        for (const pugi::xml_node& node : root.children()) {
            // Text and other nodes that are not elements are passed over, here and in the loops
            // below.
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = node.name();
            if (name == "object") {
                std::size_t index = kNone;
                // Top-level objects have depth 1, so depth 128 is still accepted and 129 is
                // refused.
                if (!readObject(node, 1, index)) return false;
                topLevel_.push_back(index);
            } else if (name == "owner") {
                if (!readOwner(node)) return false;
            } else {
                return fail(lineOf(node), "unknown element <" + std::string(name) + "> in <interface>");
            }
        }
        return true;
    }

    bool readOwner(const pugi::xml_node& node) {
        // The line doubles as the mark that an owner was read: 0 means none so far, and lines of
        // parsed nodes start at 1.
        if (ownerLine_ != 0) return fail(lineOf(node), "a second <owner>");
        ownerLine_ = lineOf(node);
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (std::string_view(attribute.name()) != "class") {
                return fail(ownerLine_, "unknown attribute '" + std::string(attribute.name()) + "' of <owner>");
            }
            ownerClassName_ = attribute.value();
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "outlet") {
                return fail(lineOf(child), "unknown element <" + std::string(child.name()) + "> in <owner>");
            }
            // kNone as the source makes this an outlet of the owner.
            if (!readOutlet(child, kNone)) return false;
        }
        return true;
    }

    bool readObject(const pugi::xml_node& node, int depth, std::size_t& index) {
        if (depth > kMaximumDepth) {
            return fail(lineOf(node), "objects nested more than " + std::to_string(kMaximumDepth) + " deep");
        }
        // The record takes its place before its children are read, which puts objects_ in document
        // order. Reading a child can reallocate the vector, so the record is reached through
        // objects_[index] each time and no reference to it may be held across the recursion.
        index = objects_.size();
        objects_.emplace_back();
        objects_[index].line = lineOf(node);
        objects_[index].element = node.name();
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "class") {
                objects_[index].className = attribute.value();
            } else if (name == "id") {
                objects_[index].id = attribute.value();
            } else {
                // Any other attribute is kept as an archived property for the coder; its name is
                // not checked at this point.
                objects_[index].values.emplace_back(attribute.name(), attribute.value());
            }
        }
        // Only a constraint has a default class. An object or a gesture recogniser must name its
        // own.
        if (objects_[index].className.empty() && objects_[index].element == kConstraintElement) {
            objects_[index].className = "NSLayoutConstraint";
        }
        if (objects_[index].className.empty()) return fail(objects_[index].line, "an object without a class");
        if (const std::string& id = objects_[index].id; !id.empty()) {
            if (id == kOwner || id == kFirstResponder)
                return fail(objects_[index].line, "the id '" + id + "' is reserved");
            // The insertion itself detects a duplicate: the map keeps the first object, and the
            // load fails at the line of the second.
            if (!ids_.emplace(id, index).second)
                return fail(objects_[index].line, "a second object with the id '" + id + "'");
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = child.name();
            bool read = true;
            if (name == "object") {
                std::size_t childIndex = kNone;
                read = readObject(child, depth + 1, childIndex);
                if (read) objects_[index].children.push_back(childIndex);
            } else if (name == kRecognizerElement || name == kConstraintElement) {
                std::size_t attachment = kNone;
                // Attached elements are read as full objects, so they can have ids, outlets and
                // attributes of their own. They are listed apart from the children because they
                // must not become subviews.
                read = readObject(child, depth + 1, attachment);
                if (read) objects_[index].attachments.push_back(attachment);
            } else if (name == "outlet") {
                read = readOutlet(child, index);
            } else if (name == "action") {
                read = readAction(child, index);
            } else if (name == "attribute") {
                read = readAttribute(child, index);
            } else {
                read = fail(lineOf(child), "unknown element <" + std::string(name) + "> in an object");
            }
            if (!read) return false;
        }
        return true;
    }

    // The values of the element's attributes of those names, every other attribute refused.
    bool readAttributes(const pugi::xml_node& node,
                        std::initializer_list<std::pair<const char*, std::string*>> fields) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const auto field = std::find_if(fields.begin(), fields.end(), [&attribute](const auto& f) {
                return std::string_view(f.first) == attribute.name();
            });
            if (field == fields.end()) {
                return fail(lineOf(node),
                            "unknown attribute '" + std::string(attribute.name()) + "' of <" + node.name() + ">");
            }
            *field->second = attribute.value();
        }
        for (const auto& [name, value] : fields) {
            // The strings start out empty, so a missing attribute and one written with an empty
            // value are refused alike.
            if (value->empty()) return fail(lineOf(node), std::string("<") + node.name() + "> without " + name);
        }
        return true;
    }

    bool readOutlet(const pugi::xml_node& node, std::size_t source) {
        OutletSpec outlet{lineOf(node), source, {}, {}, nullptr};
        if (!readAttributes(node, {{"name", &outlet.name}, {"destination", &outlet.destination}})) return false;
        outlets_.push_back(std::move(outlet));
        return true;
    }

    bool readAction(const pugi::xml_node& node, std::size_t control) {
        ActionSpec action{lineOf(node), control, {}, 0, {}};
        // A recogniser's action has no event field, so an event attribute on it is refused as
        // unknown.
        if (objects_[control].element == kRecognizerElement) {
            // A recogniser sends its action on every change of its gesture.
            if (!readAttributes(node, {{"selector", &action.selector}, {"target", &action.target}})) return false;
            actions_.push_back(std::move(action));
            return true;
        }
        std::string events;
        if (!readAttributes(node, {{"event", &events}, {"selector", &action.selector}, {"target", &action.target}})) {
            return false;
        }
        const std::optional<UIControlEvents> parsed = parseEvents(events);
        // One unknown word refuses the whole list: "touchDown foo" does not fall back to
        // touchDown.
        if (!parsed) return fail(action.line, "unknown control event in '" + events + "'");
        action.events = *parsed;
        actions_.push_back(std::move(action));
        return true;
    }

    bool readAttribute(const pugi::xml_node& node, std::size_t object) {
        AttributeSpec attribute{lineOf(node), object, {}, {}, nullptr};
        if (!readAttributes(node, {{"name", &attribute.name}, {"value", &attribute.value}})) return false;
        attributes_.push_back(std::move(attribute));
        return true;
    }

    // ---- Checking what can be checked before anything is built

    bool check() {
        // Types are resolved for all records first, because the next loop looks at children and
        // attachments, which come later in the vector than their parent.
        for (ObjectRecord& object : objects_) {
            object.type = registry_.classNamed(object.className);
            if (!object.type) return fail(object.line, "unknown class '" + object.className + "'");
            // A class can be registered without a decoder; it can then serve as a base class or as
            // the owner's class, but not as an object in a file.
            if (!object.type->decode) {
                return fail(object.line, "the class '" + object.className + "' cannot be made from an interface file");
            }
        }
        for (const ObjectRecord& object : objects_) {
            for (const std::size_t child : object.children) {
                // Both sides must be views, as the built children are handed to the parent's coder
                // as subviews.
                if (!registry_.inheritsFrom(*object.type, "UIView") ||
                    !registry_.inheritsFrom(*objects_[child].type, "UIView")) {
                    return fail(objects_[child].line, "a " + objects_[child].className + " inside a " +
                                                          object.className + ": only views hold other views");
                }
            }
            for (const std::size_t index : object.attachments) {
                const ObjectRecord& attachment = objects_[index];
                const bool recognizer = attachment.element == kRecognizerElement;
                const std::string kind = recognizer ? "gesture recogniser" : "layout constraint";
                // The element name sets the base class required, so a recogniser class inside a
                // <constraint> is refused, and the reverse too.
                if (!registry_.inheritsFrom(*attachment.type,
                                            recognizer ? "UIGestureRecognizer" : "NSLayoutConstraint")) {
                    return fail(attachment.line, "a <" + attachment.element + "> of the class " + attachment.className +
                                                     ", which is no " + kind);
                }
                if (!registry_.inheritsFrom(*object.type, "UIView")) {
                    return fail(attachment.line, "a " + kind + " on a " + object.className + ": only views take them");
                }
            }
        }
        // The owner goes first: the outlet and action checks use the owner type it finds.
        return checkOwner() && checkOutlets() && checkActions() && checkAttributes();
    }

    bool checkOwner() {
        if (!ownerClassName_.empty()) {
            // A class named in the file is what the connections are checked against, even with no
            // owner present, so a file can be verified without one. An owner that is present must
            // be an instance of that class.
            ownerType_ = registry_.classNamed(ownerClassName_);
            if (!ownerType_) return fail(ownerLine_, "unknown class '" + ownerClassName_ + "' of the owner");
            if (owner_ && !ownerType_->isInstance(*owner_)) {
                return fail(ownerLine_, "the owner is " + registry_.classNameOf(*owner_) + ", not " + ownerClassName_);
            }
        } else if (owner_) {
            // Without a named class, the registered class of the actual owner is used. With
            // neither, the type stays null, which matters only once a connection needs it.
            ownerType_ = registry_.classOf(*owner_);
        }
        return true;
    }

    // The class connections to the owner are checked against; fails when there is none.
    bool ownerTypeFor(int line, const UIClassRegistry::Class*& type) {
        type = ownerType_;
        // The type has already been stored when this runs, so on success the caller finds a
        // non-null class in it.
        return type || fail(line, "the file connects its owner but names no class for it (<owner class=...>)");
    }

    bool checkOutlets() {
        for (OutletSpec& outlet : outlets_) {
            const UIClassRegistry::Class* type = nullptr;
            if (outlet.source == kNone) {
                if (!ownerTypeFor(outlet.line, type)) return false;
            } else {
                type = objects_[outlet.source].type;
            }
            // The outlet is looked up on the class of its source. Whether it can hold the
            // destination is decided later by checkOutletClasses, which needs the built object.
            outlet.outlet = registry_.findOutlet(*type, outlet.name);
            if (!outlet.outlet) return fail(outlet.line, "unknown outlet '" + outlet.name + "' of " + type->name);
            if (outlet.destination == kOwner) {
                // Only the check counts here: an outlet pointing at the owner also requires a
                // known owner class.
                const UIClassRegistry::Class* unused = nullptr;
                if (!ownerTypeFor(outlet.line, unused)) return false;
            } else if (!ids_.contains(outlet.destination)) {
                return fail(outlet.line, "no object with the id '" + outlet.destination + "'");
            }
        }
        return true;
    }

    bool checkActions() {
        for (const ActionSpec& action : actions_) {
            const ObjectRecord& control = objects_[action.control];
            const bool recognizer = control.element == kRecognizerElement;
            // A recogniser was already checked against its base class in check(), so only other
            // sources have to prove they are controls.
            if (!recognizer && !registry_.inheritsFrom(*control.type, "UIControl")) {
                return fail(action.line, "a " + control.className + " sends no actions: it is no control");
            }
            const UIClassRegistry::Class* type = nullptr;
            if (recognizer && action.target == kFirstResponder) {
                return fail(action.line, "a gesture recogniser's action goes to a target, not up the responder chain");
            }
            if (action.target == kFirstResponder) {
                // The receiver is not known while loading, so it is enough that some registered
                // class has the action. This still catches a misspelt selector.
                if (!registry_.anyClassHasAction(action.selector)) {
                    return fail(action.line, "unknown action '" + action.selector + "': no class has it");
                }
                continue;
            }
            if (action.target == kOwner) {
                if (!ownerTypeFor(action.line, type)) return false;
            } else if (const auto found = ids_.find(action.target); found != ids_.end()) {
                type = objects_[found->second].type;
            } else {
                return fail(action.line, "no object with the id '" + action.target + "'");
            }
            // With a fixed target the action must exist on that object's class or on the owner's.
            if (!registry_.findAction(*type, action.selector)) {
                return fail(action.line, "unknown action '" + action.selector + "' of " + type->name);
            }
        }
        return true;
    }

    bool checkAttributes() {
        for (AttributeSpec& attribute : attributes_) {
            const UIClassRegistry::Class& type = *objects_[attribute.object].type;
            // The property found is kept for setAttributes, which then needs no second lookup.
            attribute.property = registry_.findProperty(type, attribute.name);
            if (!attribute.property) {
                return fail(attribute.line, "unknown attribute '" + attribute.name + "' of " + type.name);
            }
        }
        return true;
    }

    // ---- Building, children first

    bool buildAll() {
        for (const std::size_t index : topLevel_) {
            if (!build(index)) return false;
        }
        return true;
    }

    bool build(std::size_t index) {
        // This reference may be held across the recursion, unlike in readObject, because objects_
        // no longer grows once reading is done.
        ObjectRecord& record = objects_[index];
        std::vector<std::shared_ptr<UIView>> subviews;
        // Children are built before their parent because its decoder receives the finished
        // subviews through the coder. For A containing B containing C the order is C, B, A.
        for (const std::size_t child : record.children) {
            if (!build(child)) return false;
            subviews.push_back(std::dynamic_pointer_cast<UIView>(objects_[child].object));
        }
        for (const std::size_t attachment : record.attachments) {
            // Attachments are only built here. attach() adds them to the view after everything is
            // connected.
            if (!build(attachment)) return false;
        }
        NSCoder coder(record.className, bundle_);
        for (const auto& [key, text] : record.values) coder.addValue(key, text);
        coder.setSubviews(std::move(subviews));
        std::shared_ptr<NSObject> object = record.type->decode(coder);
        // The coder's problem is looked at before the missing object, so a decoder that recorded a
        // reason and returned nothing is reported with that reason.
        if (const std::string problem = coder.problem(); !problem.empty()) return fail(record.line, problem);
        if (!object) return fail(record.line, "the class '" + record.className + "' made no object");
        record.object = std::move(object);
        return true;
    }

    // ---- Checking what needs the built objects, then connecting

    bool checkConstraints() {
        for (std::size_t index = 0; index < objects_.size(); ++index) {
            // A top-level view has no parent in the file, so a constraint of its own to the
            // superview has nothing to refer to. The same constraint on a nested view is accepted.
            const bool topLevel = std::find(topLevel_.begin(), topLevel_.end(), index) != topLevel_.end();
            for (const std::size_t attachment : objects_[index].attachments) {
                const auto* constraint = dynamic_cast<const NSLayoutConstraint*>(objects_[attachment].object.get());
                // Gesture recognisers share the attachment list and are skipped.
                if (!constraint) continue;
                const int line = objects_[attachment].line;
                if (constraint->firstAttribute() == NSLayoutAttribute::NotAnAttribute) {
                    return fail(line, "a constraint without an attribute");
                }
                const NSLayoutConstraint::FileTarget target = constraint->fileTarget();
                if (topLevel && (target == NSLayoutConstraint::FileTarget::Superview ||
                                 target == NSLayoutConstraint::FileTarget::SuperviewSafeArea)) {
                    return fail(line, "a constraint to the superview of a view that has none in the file");
                }
            }
        }
        return true;
    }

    // Null when the source is the owner and there is none; callers then skip the connection.
    NSObject* sourceOf(std::size_t index) const { return index == kNone ? owner_ : objects_[index].object.get(); }

    std::shared_ptr<NSObject> destinationOf(const std::string& name) const {
        if (name == kOwner) {
            // A null result marks a connection to an absent owner, which is skipped and not
            // treated as an error.
            if (!owner_) return nullptr;
            // An owner already managed by a shared pointer shares that ownership with whatever
            // holds the destination.
            if (std::shared_ptr<NSObject> shared = owner_->sharedAs<NSObject>()) return shared;
            // The aliasing constructor gives a pointer that is not null yet keeps nothing alive
            // and deletes nothing, so the owner must outlive every use of it.
            return std::shared_ptr<NSObject>(std::shared_ptr<NSObject>(), owner_);  // not owned by anyone
        }
        // The lookup cannot throw: checkOutlets and checkActions have verified the ids, and
        // firstResponder is handled before this is called.
        return objects_[ids_.at(name)].object;
    }

    bool checkOutletClasses() {
        for (const OutletSpec& outlet : outlets_) {
            const std::shared_ptr<NSObject> destination = destinationOf(outlet.destination);
            if (!destination || !sourceOf(outlet.source)) continue;  // a connection of an absent owner
            // Asked of the actual object, and for all outlets before the first is connected, so a
            // mismatch in the last one leaves none of them half done.
            if (!outlet.outlet->accepts(*destination)) {
                return fail(outlet.line,
                            "the outlet '" + outlet.name + "' cannot hold " + registry_.classNameOf(*destination));
            }
        }
        return true;
    }

    // Runtime attributes touch only the file's own objects, which a bad value throws away.
    bool setAttributes() {
        for (const AttributeSpec& attribute : attributes_) {
            // Runs after decoding, so an attribute can replace a value the decoder set. Attributes
            // are applied in document order, and the last of two with the same name is the one set
            // last.
            if (!attribute.property->set(*objects_[attribute.object].object, attribute.value, bundle_)) {
                return fail(attribute.line, "attribute '" + attribute.name + "' takes " + attribute.property->expected +
                                                ", not '" + attribute.value + "'");
            }
        }
        return true;
    }

    void connectOutlets() {
        for (const OutletSpec& outlet : outlets_) {
            NSObject* const source = sourceOf(outlet.source);
            const std::shared_ptr<NSObject> destination = destinationOf(outlet.destination);
            // Either end is null only for an owner that was not given; such a file loads with
            // those outlets left alone.
            if (source && destination) outlet.outlet->connect(*source, destination);
        }
    }

    void connectActions() {
        for (const ActionSpec& action : actions_) {
            NSObject* const source = objects_[action.control].object.get();
            // Recognisers are handled first, since they take a target and a selector but no
            // events.
            if (auto* recognizer = dynamic_cast<UIGestureRecognizer*>(source)) {
                if (const std::shared_ptr<NSObject> target = destinationOf(action.target)) {
                    recognizer->addTarget(target.get(), action.selector);
                }
                continue;
            }
            auto* control = dynamic_cast<UIControl*>(source);
            if (!control) continue;
            if (action.target == kFirstResponder) {
                // A null target leaves the receiver open, for the responder chain to find when the
                // event happens.
                control->addTarget(nullptr, action.selector, action.events);
            } else if (const std::shared_ptr<NSObject> target = destinationOf(action.target)) {
                // Only a raw pointer is passed, so the registration by itself does not share
                // ownership of the target.
                control->addTarget(target.get(), action.selector, action.events);
            }
        }
    }

    // Gives each view what the file attaches to it, in document order.
    void attach() {
        for (const ObjectRecord& record : objects_) {
            auto* const view = dynamic_cast<UIView*>(record.object.get());
            // Only views take attachments; check() has refused them on anything else.
            if (!view) continue;
            for (const std::size_t index : record.attachments) {
                const std::shared_ptr<NSObject>& attachment = objects_[index].object;
                // The recogniser is handed over as a shared pointer, as the loader's own reference
                // goes away with the loader.
                if (const auto recognizer = std::dynamic_pointer_cast<UIGestureRecognizer>(attachment)) {
                    view->addGestureRecognizer(recognizer);
                } else if (auto* constraint = dynamic_cast<NSLayoutConstraint*>(attachment.get())) {
                    constraint->attachFromFile(*view);
                }
            }
        }
    }

    std::string path_;
    const Foundation::NSBundle* bundle_;
    NSObject* owner_;
    // The shared registry must have the file's classes registered before loading, as an unknown
    // class is an error.
    const UIClassRegistry& registry_;
    NibError error_;
    std::vector<std::ptrdiff_t> newlines_;
    // The parsed nodes are handles into this document, so it has to live as long as they are read.
    // The records copy their strings out of it.
    pugi::xml_document document_;
    // Holds a reference to every built object while loading. Afterwards the caller keeps only the
    // top-level ones; the others live on through whatever they were given to.
    std::vector<ObjectRecord> objects_;  // in document order
    std::vector<std::size_t> topLevel_;
    // Maps each id to the index of its object. Objects without an id are not in it and cannot be a
    // destination.
    std::map<std::string, std::size_t, std::less<>> ids_;
    std::vector<OutletSpec> outlets_;
    std::vector<ActionSpec> actions_;
    std::vector<AttributeSpec> attributes_;
    int ownerLine_ = 0;
    std::string ownerClassName_;
    // Null until checkOwner finds a class, and still null after it if there is none.
    const UIClassRegistry::Class* ownerType_ = nullptr;
};

}  // namespace

std::string NibError::description() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

std::shared_ptr<UINib> UINib::nibWithNibName(const std::string& name,
                                             std::shared_ptr<const Foundation::NSBundle> bundle) {
    if (!bundle) bundle = defaultBundle();
    const std::optional<std::string> path = bundle ? bundle->pathForResource(name, "xml", "Interface") : std::nullopt;
    // A missing resource still gives a nib, never null. It remembers that it was not found, with
    // the path it was expected at, and the error comes out on instantiation.
    if (!path) return std::shared_ptr<UINib>(new UINib("Interface/" + name + ".xml", false, std::move(bundle)));
    return std::shared_ptr<UINib>(new UINib(*path, true, std::move(bundle)));
}

std::shared_ptr<UINib> UINib::nibWithContentsOfFile(const std::string& path,
                                                    std::shared_ptr<const Foundation::NSBundle> bundle) {
    // The path is taken as given, and a file that is not there shows up as unreadable when it is
    // instantiated.
    return std::shared_ptr<UINib>(new UINib(path, true, std::move(bundle)));
}

void UINib::setDefaultBundle(std::shared_ptr<const Foundation::NSBundle> bundle) {
    // Replaces the bundle for later calls only; a nib made earlier keeps the one it was given.
    defaultBundleReference() = std::move(bundle);
}

std::shared_ptr<const Foundation::NSBundle> UINib::defaultBundle() { return defaultBundleReference(); }

std::vector<std::shared_ptr<NSObject>> UINib::instantiateWithOwner(NSObject* owner, NibError* error) const {
    NibError problem;
    std::vector<std::shared_ptr<NSObject>> topLevel;
    // Opened on each call, so every instantiation builds new objects and sees the file as it is
    // now.
    std::ifstream file(path_, std::ios::binary);
    if (!found_ || !file) {
        problem = {path_, 0, found_ ? "cannot be read" : "no such interface file in the bundle"};
    } else {
        // The parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Loader loader(path_, bundle_.get(), owner);
        if (!loader.load(text, topLevel)) {
            problem = loader.error();
            topLevel.clear();
        }
    }
    // Written on success too, which clears an error left from an earlier call. A file with no
    // top-level objects also gives an empty result, so the error is what tells it from a failure.
    if (error) *error = problem;
    return topLevel;
}

}  // namespace Drevik::UIKit
