/*
 * Counts a thread's read and write calls as the difference of two kernel readings, less the reads
 * that the readings themselves cost.
 */
#include "tests/support/ThreadIoCount.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace Drevik::Test {

ThreadIoCount::ThreadIoCount() : descriptor_(::open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ >= 0) start_ = readKernelCount();
}

ThreadIoCount::~ThreadIoCount() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

long ThreadIoCount::callsSinceStart() {
    if (descriptor_ < 0) return 0;
    // Saved first, because readKernelCount raises readings_. With start_ at 10 and 3 calls by the
    // thread, the next reading shows 14, and 14 - 10 - 1 gives 3.
    const long earlierReadings = readings_;
    return readKernelCount() - start_ - earlierReadings;
}

// The kernel counts a read once it is done, so each reading shows all the earlier ones.
long ThreadIoCount::readKernelCount() {
    char text[512];
    // Reading at offset 0 leaves the file position alone, so one descriptor serves every reading.
    const ssize_t length = ::pread(descriptor_, text, sizeof text - 1, 0);
    ++readings_;
    if (length <= 0) return 0;
    text[length] = '\0';
    long calls = 0;
    for (const char* key : {"syscr:", "syscw:"}) {
        if (const char* field = std::strstr(text, key)) calls += std::strtol(field + std::strlen(key), nullptr, 10);
    }
    return calls;
}

}  // namespace Drevik::Test
