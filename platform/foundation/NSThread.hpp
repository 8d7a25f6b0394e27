#ifndef DREVIK_PLATFORM_FOUNDATION_NSTHREAD_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSTHREAD_HPP

namespace Drevik::Foundation {

class NSThread {
public:
    // The main thread is the process's initial thread: the one that runs the main run loop.
    static bool isMainThread();
};

}  // namespace Drevik::Foundation

#endif
