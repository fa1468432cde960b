#pragma once
#include <atomic>

namespace bench {
// Heap allocations made by this process so far (operator new is replaced in Main.cpp).
extern std::atomic<long> g_allocations;
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench
