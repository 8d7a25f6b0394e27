/*
 * Keeps two tallies per thread. Operator new goes through countedNew, which raises operatorNew and
 * then calls malloc; that malloc raises heap, so one new adds one to each. The heap side is fed by
 * the runtime's allocation hook under a sanitizer, and otherwise by C allocator functions that
 * count and forward to glibc's __libc_ entry points. The tallies only grow, so a stretch of work
 * is measured by subtracting two snapshots from threadAllocations. Everything on the counting path
 * runs inside the allocator and therefore must not allocate.
 */
#include "tests/support/AllocationCount.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of a sanitizer through __has_feature and GCC through the __SANITIZE_ macros; both
// routes set the same two switches. The test is nested because a preprocessor without
// __has_feature could not parse the call form.
#define DREVIK_SANITIZER_ALLOCATOR 1
#endif
#if __has_feature(thread_sanitizer)
#define DREVIK_SANITIZER_OWNS_OPERATOR_NEW 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DREVIK_SANITIZER_ALLOCATOR 1
#endif
#if defined(__SANITIZE_THREAD__)
#define DREVIK_SANITIZER_OWNS_OPERATOR_NEW 1
#endif

#if defined(DREVIK_SANITIZER_ALLOCATOR)
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Per thread, so a thread's count never includes what other threads do meanwhile. Plain
// initial-exec thread-locals: reading them allocates nothing, even inside the allocator.
[[gnu::tls_model("initial-exec")]] constinit thread_local Drevik::Test::AllocationTally tally{};
[[gnu::tls_model("initial-exec")]] constinit thread_local int stacksToPrint = 0;
#if defined(DREVIK_SANITIZER_ALLOCATOR)
// Set while a stack is being printed, so an allocation made meanwhile is still counted but does
// not start a second print inside the first.
[[gnu::tls_model("initial-exec")]] constinit thread_local bool printing = false;
#endif

void countHeapAllocation() {
    ++tally.heap;
#if defined(DREVIK_SANITIZER_ALLOCATOR)
    if (stacksToPrint > 0 && !printing) {
        printing = true;
        // Taken off before printing, so a limit of 8 gives at most eight stacks.
        --stacksToPrint;
        static const char header[] = "---- heap allocation on a watched thread:\n";
        // Goes straight to the descriptor, since stdio might allocate; the minus one leaves out
        // the terminating null.
        [[maybe_unused]] const auto written = ::write(2, header, sizeof header - 1);
        __sanitizer_print_stack_trace();
        printing = false;
    }
#endif
}

#if !defined(DREVIK_SANITIZER_OWNS_OPERATOR_NEW)
// A size of zero asks malloc for one byte, because malloc(0) may answer null, which would be taken
// for exhausted memory here. The tally rises before the attempt, so a failed request counts too.
void* countedNew(std::size_t size) {
    ++tally.operatorNew;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
#endif

#if defined(DREVIK_SANITIZER_ALLOCATOR)
void onMalloc(const volatile void* /*memory*/, std::size_t /*size*/) { countHeapAllocation(); }
void onFree(const volatile void* /*memory*/) {}

// Initialising this constant is what installs the hooks, so allocations made earlier in static
// initialisation are missing from the heap tally.
[[maybe_unused]] const int HOOKS_INSTALLED = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif

}  // namespace

#if !defined(DREVIK_SANITIZER_OWNS_OPERATOR_NEW)
// New and delete are replaced as a pair over malloc and free.
[[gnu::noinline]] void* operator new(std::size_t size) { return countedNew(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return countedNew(size); }
// countedNew reports failure only by throwing; the nothrow forms must answer null instead, and an
// exception leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedNew(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#endif

#if !defined(DREVIK_SANITIZER_ALLOCATOR)
// Without a sanitizer the C allocator itself is taken over, over the C library's own entry points.
extern "C" {
// The replacements below have to forward to these names: calling malloc from malloc would recurse
// without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void __libc_free(void* memory);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_malloc(size);
}
// One call is one block, whatever the count: calloc(100, 8) adds one.
void* calloc(std::size_t count, std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    // A resize counts as a block handed out even when it stays in place. With size zero glibc
    // frees the block, so nothing is counted.
    if (size != 0) countHeapAllocation();
    return __libc_realloc(memory, size);
}
void free(void* memory) noexcept { __libc_free(memory); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    // The alignment must be a multiple of the pointer size and a power of two: 24 passes the first
    // test with 8-byte pointers, but 24 & 23 is 16, so it is refused. Refused calls are not
    // counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    countHeapAllocation();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *memory = block;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    countHeapAllocation();
    return __libc_pvalloc(size);
}
}
#endif

namespace Drevik::Test {

// Returns a copy, so a snapshot stays as it was while the thread allocates on.
AllocationTally threadAllocations() { return tally; }

bool countsOperatorNew() {
#if defined(DREVIK_SANITIZER_OWNS_OPERATOR_NEW)
    return false;
#else
    return true;
#endif
}

// The count is thread-local, so a printer has to be destroyed on the thread that made it.
AllocationStackPrinter::AllocationStackPrinter(int limit) { stacksToPrint = limit; }

AllocationStackPrinter::~AllocationStackPrinter() { stacksToPrint = 0; }

}  // namespace Drevik::Test
