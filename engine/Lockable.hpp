#ifndef DREVIK_ENGINE_LOCKABLE_HPP
#define DREVIK_ENGINE_LOCKABLE_HPP

#include <mutex>

namespace Drevik {

// One recursive mutex for a class to take around its own operations; derive privately and
// lock with std::lock_guard<Lockable> or std::scoped_lock on *this.
class Lockable {
public:
    Lockable() = default;
    Lockable(const Lockable&) = delete;
    Lockable& operator=(const Lockable&) = delete;

    void lock() const { mutex_.lock(); }
    void unlock() const { mutex_.unlock(); }
    bool try_lock() const { return mutex_.try_lock(); }

protected:
    ~Lockable() = default;

private:
    mutable std::recursive_mutex mutex_;
};

}  // namespace Drevik

#endif
