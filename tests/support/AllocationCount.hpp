#ifndef DREVIK_BENCH_SUPPORT_ALLOCATIONCOUNT_HPP
#define DREVIK_BENCH_SUPPORT_ALLOCATIONCOUNT_HPP

namespace Drevik::Bench {

// Heap allocations made so far by the whole program: a benchmark that links this replaces the
// global operator new with a counting one.
long allocationCount();

}  // namespace Drevik::Bench

#endif
