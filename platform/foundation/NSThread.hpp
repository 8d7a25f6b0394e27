#ifndef DREVIK_PLATFORM_FOUNDATION_NSTHREAD_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSTHREAD_HPP

namespace Drevik::Foundation {

class NSThread {
public:
    // The main thread is the thread that runs the main run loop: the process's initial thread,
    // unless a MainThreadScope lends the part to another thread for as long as it lives.
    static bool isMainThread();
};

// For an instrument loaded into a program whose own main thread it never gets (a plug-in in a
// host): while a scope lives, its thread is the main thread, and no other thread is, the
// process's initial thread included. Scopes on different threads wait for one another, so one
// thread at a time plays the part; scopes nest on one thread.
class MainThreadScope {
public:
    MainThreadScope();
    ~MainThreadScope();
    MainThreadScope(const MainThreadScope&) = delete;
    MainThreadScope& operator=(const MainThreadScope&) = delete;
};

}  // namespace Drevik::Foundation

#endif
