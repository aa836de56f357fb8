#pragma once
// Heap allocations made by the calling thread, for the benchmarks' "allocations per frame".
//
// The count only moves in programs that link app/alloc/counting_new.cpp (gloam itself and the
// bench programs); elsewhere, the test programs included, it stays at zero and
// allocationCountingActive() says so.

#include <cstdint>

namespace gloam {

// Every operator new on this thread so far (array, aligned and nothrow forms included).
std::uint64_t allocationCount();
// True when this program counts allocations at all.
bool allocationCountingActive();

namespace detail {
// Called by the replaced operator new.
void noteAllocation() noexcept;
void markAllocationCountingActive() noexcept;
} // namespace detail

} // namespace gloam
