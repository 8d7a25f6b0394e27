#ifndef DREVIK_PLATFORM_FOUNDATION_NSOBJECT_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSOBJECT_HPP

#include <memory>
#include <type_traits>

namespace Drevik::Foundation {

// The root of the toolkit's objects: views, controllers, recognisers and whatever an interface
// file makes or an action is sent to. Objects usually live in shared pointers (shared_from_this
// works then), but every object also carries a lifetime token of its own, so a Weak reference to it
// works from the first line of its constructor and for objects that no shared pointer holds, as
// the platform's zeroing weak references do. Not copyable. Main thread only.
class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    NSObject() : lifetime_(std::make_shared<char>()) {}
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    // Sent to every object an interface file made, once the file's objects are all connected.
    virtual void awakeFromNib() {}

    // The shared pointer that owns this object as T, or none when no shared pointer does (yet).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

private:
    template <class T>
    friend class Weak;
    std::shared_ptr<char> lifetime_;  // expires with the object
};

// A non-owning reference that reads as null once its object is gone: the delegates, outlets,
// targets and back references of the toolkit. T may be a protocol (an interface class) as long
// as the object behind it is an NSObject; anything else is held as null.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) { reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const std::shared_ptr<U>& object) {
        reset(object.get());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) {
        reset(other.get());
    }

    // The object, or null once it is gone.
    T* get() const { return lifetime_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The owning shared pointer, to keep the object alive across a call that might release it;
    // null when the object is gone or no shared pointer owns it.
    std::shared_ptr<T> lock() const {
        T* object = get();
        if (!object) return nullptr;
        const std::shared_ptr<const NSObject> owner = root_->weak_from_this().lock();
        return owner ? std::shared_ptr<T>(owner, object) : nullptr;
    }

    bool operator==(const Weak& other) const { return get() == other.get(); }
    bool operator==(const T* object) const { return get() == object; }

private:
    void reset(T* object) {
        object_ = object;
        if constexpr (std::is_base_of_v<NSObject, T>) {
            root_ = object;
        } else {
            root_ = dynamic_cast<const NSObject*>(object);
        }
        if (root_) {
            lifetime_ = root_->lifetime_;
        } else {
            object_ = nullptr;
        }
    }

    T* object_ = nullptr;
    const NSObject* root_ = nullptr;
    std::weak_ptr<char> lifetime_;
};

}  // namespace Drevik::Foundation

#endif
