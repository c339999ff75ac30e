#pragma once
// Counts heap allocations made through the global operator new (replaced in CountingNew.cpp).

#include <cstddef>

namespace alloc {

/// Allocations made since the program started.
std::size_t Count();

/// While on, every counted allocation prints its call stack to standard error (finding a source).
void TraceAllocations(bool on);

}  // namespace alloc
