#pragma once
#include <cstddef>
#include <cstdint>

// Heap use of the whole process (malloc and operator new, SDL's pixels included), for the benchmarks.
namespace alloc {
uint64_t count();    // allocations made so far
int64_t liveBytes(); // bytes held now
int64_t peakBytes(); // most bytes held since the last resetPeak()
void resetPeak();
} // namespace alloc
