/*
 * Decides which thread counts as the main one: a scope holds a recursive mutex for its lifetime
 * and publishes its thread id in an atomic that isMainThread() reads without locking.
 */
#include "platform/foundation/NSThread.hpp"

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace Drevik::Foundation {

namespace {

std::recursive_mutex& mainThreadPart() {
    static std::recursive_mutex part;
    return part;
}

// The thread a scope lends the part to, 0 while none does.
std::atomic<pid_t> lentMainThread{0};
thread_local int scopeDepth = 0;

}  // namespace

bool NSThread::isMainThread() {
    const pid_t lent = lentMainThread.load(std::memory_order_acquire);
    // On Linux the initial thread's id equals the process id.
    return lent != 0 ? ::gettid() == lent : ::gettid() == ::getpid();
}

MainThreadScope::MainThreadScope() {
    mainThreadPart().lock();
    if (scopeDepth++ == 0) lentMainThread.store(::gettid(), std::memory_order_release);
}

MainThreadScope::~MainThreadScope() {
    // Cleared before the unlock; afterwards it could wipe the id just stored by the next thread.
    if (--scopeDepth == 0) lentMainThread.store(0, std::memory_order_release);
    mainThreadPart().unlock();
}

}  // namespace Drevik::Foundation
