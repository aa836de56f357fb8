#include "alloc/allocation_count.h"

#include <atomic>

namespace gloam {

namespace {
// Constant-initialised and trivial: safe to touch from operator new at any time, even
// before main and while threads exit.
constinit thread_local std::uint64_t tAllocations = 0;
std::atomic<bool> gCountingActive{false};
} // namespace

std::uint64_t allocationCount() {
    return tAllocations;
}

bool allocationCountingActive() {
    return gCountingActive.load(std::memory_order_relaxed);
}

namespace detail {
void noteAllocation() noexcept {
    ++tAllocations;
}
void markAllocationCountingActive() noexcept {
    gCountingActive.store(true, std::memory_order_relaxed);
}
} // namespace detail

} // namespace gloam
