#ifndef DREVIK_TESTS_SUPPORT_ALLOCATIONCOUNT_HPP
#define DREVIK_TESTS_SUPPORT_ALLOCATIONCOUNT_HPP

namespace Drevik::Test {

// Counts the heap allocations of each thread. A program that links this replaces the global
// operator new and delete (over malloc and free) and hooks the C allocator: under a sanitizer
// through the runtime's allocation hooks, otherwise by taking over malloc, calloc, realloc and
// the aligned forms over the C library's own. Only the executables that count allocations link
// it (the benchmarks and the validation suite).
struct AllocationTally {
    long heap = 0;         // every block handed out, operator new's included
    long operatorNew = 0;  // of those, the ones that came through operator new

    friend AllocationTally operator-(const AllocationTally& a, const AllocationTally& b) {
        return {a.heap - b.heap, a.operatorNew - b.operatorNew};
    }
};

// What the calling thread allocated since it started.
AllocationTally threadAllocations();

// Whether operator new is counted apart (not under ThreadSanitizer, whose runtime owns it).
bool countsOperatorNew();

// While one lives, every heap allocation of the thread that made it prints its call stack to
// standard error, at most `limit` of them. Sanitizer builds only (elsewhere it prints nothing):
// the runtime prints a stack without allocating.
class AllocationStackPrinter {
public:
    explicit AllocationStackPrinter(int limit = 8);
    ~AllocationStackPrinter();
    AllocationStackPrinter(const AllocationStackPrinter&) = delete;
    AllocationStackPrinter& operator=(const AllocationStackPrinter&) = delete;
};

}  // namespace Drevik::Test

#endif
