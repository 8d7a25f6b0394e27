#ifndef DREVIK_PLATFORM_UI_UICLASSREGISTRY_HPP
#define DREVIK_PLATFORM_UI_UICLASSREGISTRY_HPP

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ui/InterfaceValues.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIEvent;
class UIImage;

// The classes the toolkit knows by name, as the platform's runtime knows them: what interface
// files make and connect, and where actions named by selector strings ("knobValueChanged:") are
// found. Each class registers its name, its base's name and what it adds: properties (settable by
// name with a value written as in an interface file), outlets (references an interface file
// connects) and actions (methods called with the sender and the event). A class can be made from
// an interface file when it has a decoding constructor, T(NSCoder&). Lookups walk from a class to
// its bases; an object's class is the most derived registered class it is an instance of, so an
// unregistered subclass answers as its registered base does.
//
// The toolkit's own classes are registered on first use of the registry; each library above
// registers its classes once at start-up, before it loads interface files. Registering a name
// again replaces the earlier entry. Main thread only.
class UIClassRegistry {
public:
    // Sets the property on the object from its text; false when the text is no valid value.
    using PropertySetter =
        std::function<bool(NSObject& object, std::string_view text, const Foundation::NSBundle* bundle)>;
    // Connects the destination to the object; false when it is not of the outlet's class.
    using OutletConnector = std::function<bool(NSObject& object, const std::shared_ptr<NSObject>& destination)>;
    using ActionMethod = std::function<void(NSObject& target, NSObject* sender, UIEvent* event)>;

    struct Property {
        PropertySetter set;
        const char* expected;  // what the value is written as
    };
    struct Outlet {
        OutletConnector connect;
        std::function<bool(const NSObject&)> accepts;
    };
    struct Class {
        std::string name;
        std::string baseName;
        std::function<bool(const NSObject&)> isInstance;
        std::function<std::shared_ptr<NSObject>(NSCoder&)> decode;  // empty when not decodable
        std::map<std::string, Property, std::less<>> properties;
        std::map<std::string, Outlet, std::less<>> outlets;
        std::map<std::string, ActionMethod, std::less<>> actions;
    };

    template <class T>
    class Builder;

    static UIClassRegistry& shared();

    // Registers T under the name, below the base's name (empty for a root).
    template <class T>
    Builder<T> add(const std::string& name, const std::string& baseName);

    const Class* classNamed(std::string_view name) const;
    const Class* baseOf(const Class& type) const;
    // The most derived registered class of the object, or none.
    const Class* classOf(const NSObject& object) const;
    // Its registered class's name, or "an unregistered class".
    std::string classNameOf(const NSObject& object) const;
    // Whether the class is the named one or below it.
    bool inheritsFrom(const Class& type, std::string_view name) const;

    // Looked up from the class through its bases.
    const Property* findProperty(const Class& type, std::string_view name) const;
    const Outlet* findOutlet(const Class& type, std::string_view name) const;
    const ActionMethod* findAction(const Class& type, std::string_view selector) const;
    // Whether any registered class has the action.
    bool anyClassHasAction(std::string_view selector) const;

    bool respondsToSelector(const NSObject& object, std::string_view selector) const;
    // Calls the action on the object; false, calling nothing, when its class has none such.
    bool performAction(NSObject& object, std::string_view selector, NSObject* sender, UIEvent* event) const;

private:
    UIClassRegistry();
    Class& insert(Class type);

    std::map<std::string, std::unique_ptr<Class>, std::less<>> classes_;
    mutable std::unordered_map<std::type_index, const Class*> classOfType_;
};

namespace Registry {

template <class F>
struct Signature;
template <class C, class R, class A>
struct Signature<R (C::*)(A)> {
    using Class = C;
    using Argument = A;
};
template <class C, class R, class A>
struct Signature<R (C::*)(A) const> {
    using Class = C;
    using Argument = A;
};
// A lambda taking (T&, value).
template <class L, class R, class O, class A>
struct Signature<R (L::*)(O&, A) const> {
    using Class = O;
    using Argument = A;
};

// The class an outlet's field or setter argument refers to: X of std::shared_ptr<X>, Weak<X>, X*.
template <class V>
struct Pointee {
    using type = std::remove_pointer_t<decltype(std::declval<V>().get())>;
};
template <class X>
struct Pointee<X*> {
    using type = X;
};

template <class T, class Member>
struct OutletValue {
    using type = std::remove_cvref_t<typename Signature<Member>::Argument>;
};
template <class T, class Member>
requires std::is_member_object_pointer_v<Member>
struct OutletValue<T, Member> {
    using type = std::remove_cvref_t<decltype(std::declval<T&>().*std::declval<Member>())>;
};

// Connects an outlet held as a Weak or shared pointer field, or set by a setter taking either a
// shared pointer or a plain pointer.
template <class T, class Member>
UIClassRegistry::Outlet makeOutlet(Member member) {
    using Value = typename OutletValue<T, Member>::type;
    using Destination = typename Pointee<Value>::type;
    UIClassRegistry::Outlet outlet;
    outlet.accepts = [](const NSObject& object) { return dynamic_cast<const Destination*>(&object) != nullptr; };
    outlet.connect = [member](NSObject& object, const std::shared_ptr<NSObject>& destination) {
        const std::shared_ptr<Destination> cast = std::dynamic_pointer_cast<Destination>(destination);
        if (!cast) return false;
        T& source = static_cast<T&>(object);
        if constexpr (std::is_member_object_pointer_v<Member>) {
            source.*member = cast;
        } else if constexpr (std::is_pointer_v<Value>) {
            (source.*member)(cast.get());
        } else {
            (source.*member)(cast);
        }
        return true;
    };
    return outlet;
}

UIClassRegistry::PropertySetter imageSetter(std::function<void(NSObject&, std::shared_ptr<UIImage>)> set);

}  // namespace Registry

template <class T>
class UIClassRegistry::Builder {
public:
    explicit Builder(Class& type) : type_(type) {}

    // A setter member function or a lambda taking (T&, value); the value's type decides how its
    // text is read (InterfaceValues).
    template <class Setter>
    Builder& property(const std::string& name, Setter setter) {
        using Value = std::remove_cvref_t<typename Registry::Signature<decltype(resolve(setter))>::Argument>;
        auto apply = [setter](NSObject& object, Value value) {
            if constexpr (std::is_member_function_pointer_v<Setter>) {
                (static_cast<T&>(object).*setter)(std::move(value));
            } else {
                setter(static_cast<T&>(object), std::move(value));
            }
        };
        Property property{{}, interfaceValueDescription<Value>()};
        if constexpr (std::is_same_v<Value, std::shared_ptr<UIImage>>) {
            property.set = Registry::imageSetter(apply);
        } else if constexpr (std::is_same_v<Value, UIFont>) {
            property.set = [apply](NSObject& object, std::string_view text, const Foundation::NSBundle*) {
                std::optional<UIFont> font;
                if (!parseInterfaceValue(text, font) || !font) return false;
                apply(object, *font);
                return true;
            };
        } else {
            property.set = [apply](NSObject& object, std::string_view text, const Foundation::NSBundle*) {
                Value value{};
                if (!parseInterfaceValue(text, value)) return false;
                apply(object, std::move(value));
                return true;
            };
        }
        type_.properties[name] = std::move(property);
        return *this;
    }

    // A field (Weak<D> or std::shared_ptr<D>) or a setter taking std::shared_ptr<D> or D*.
    template <class Member>
    Builder& outlet(const std::string& name, Member member) {
        type_.outlets[name] = Registry::makeOutlet<T>(member);
        return *this;
    }

    // A member function taking nothing, the sender, or the sender and the event; a sender of
    // another class than the one the method takes is passed as none.
    template <class C, class R>
    Builder& action(const std::string& selector, R (C::*method)()) {
        type_.actions[selector] = [method](NSObject& target, NSObject*, UIEvent*) {
            (static_cast<T&>(target).*method)();
        };
        return *this;
    }
    template <class C, class R, class Sender>
    Builder& action(const std::string& selector, R (C::*method)(Sender*)) {
        type_.actions[selector] = [method](NSObject& target, NSObject* sender, UIEvent*) {
            (static_cast<T&>(target).*method)(dynamic_cast<Sender*>(sender));
        };
        return *this;
    }
    template <class C, class R, class Sender>
    Builder& action(const std::string& selector, R (C::*method)(Sender*, UIEvent*)) {
        type_.actions[selector] = [method](NSObject& target, NSObject* sender, UIEvent* event) {
            (static_cast<T&>(target).*method)(dynamic_cast<Sender*>(sender), event);
        };
        return *this;
    }

private:
    template <class Setter>
    static auto resolve(Setter setter) {
        if constexpr (std::is_member_function_pointer_v<Setter>) {
            return setter;
        } else {
            return &Setter::operator();
        }
    }

    Class& type_;
};

template <class T>
UIClassRegistry::Builder<T> UIClassRegistry::add(const std::string& name, const std::string& baseName) {
    Class type;
    type.name = name;
    type.baseName = baseName;
    type.isInstance = [](const NSObject& object) {
        if constexpr (std::is_same_v<T, NSObject>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    };
    if constexpr (std::is_constructible_v<T, NSCoder&> && !std::is_abstract_v<T>) {
        type.decode = [](NSCoder& coder) -> std::shared_ptr<NSObject> { return std::make_shared<T>(coder); };
    }
    return Builder<T>(insert(std::move(type)));
}

}  // namespace Drevik::UIKit

#endif
