#pragma once
// Counts heap allocations made through the global operator new (replaced in CountingNew.cpp).

#include <cstddef>

namespace alloc {

/// Allocations made since the program started.
std::size_t Count();

}  // namespace alloc
