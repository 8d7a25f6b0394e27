#ifndef DREVIK_TESTS_SUPPORT_THREADIOCOUNT_HPP
#define DREVIK_TESTS_SUPPORT_THREADIOCOUNT_HPP

namespace Drevik::Test {

// The read- and write-family system calls of the thread that made it, as the kernel counts them
// for that thread (any file, pipe or socket read or written). Reading the count costs one such
// call itself, which is taken off.
class ThreadIoCount {
public:
    ThreadIoCount();
    ~ThreadIoCount();
    ThreadIoCount(const ThreadIoCount&) = delete;
    ThreadIoCount& operator=(const ThreadIoCount&) = delete;

    // False where the kernel keeps no count per thread.
    bool available() const { return descriptor_ >= 0; }
    // The calls made since construction, those of this counter aside.
    long callsSinceStart();

private:
    long readKernelCount();

    int descriptor_ = -1;
    long start_ = 0;
    long readings_ = 0;
};

}  // namespace Drevik::Test

#endif
