// Replaces the global allocation functions with counting ones, for this test binary only.

#include "alloc/CountingNew.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Each replaced operator new adds one to a shared atomic counter before it asks malloc or
// aligned_alloc for memory, so a failed request counts too. The throwing forms share two helpers,
// while the nothrow forms call malloc themselves. Every delete ends in free, which accepts blocks
// from either source. Callers read the counter before and after a stretch of work and take the
// difference.
std::atomic<std::size_t> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

// Where an allocation came from, to standard error (backtrace itself may allocate once: not traced).
void Trace() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    // Set before backtrace, whose own allocation could come back here through operator new and
    // recurse.
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    const char line[] = "--- counted allocation\n";
    (void)!write(2, line, sizeof line - 1);
    // Writes straight to the descriptor, where backtrace_symbols would malloc its result.
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    // malloc(0) may return null, which would look like failure and throw, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    // Zero stays zero, hence the fallback to one full unit below.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::size_t alloc::Count() {
    return allocations.load(std::memory_order_relaxed);
}

void alloc::TraceAllocations(bool on) {
    tracing.store(on, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Failure is reported as null; a bad_alloc from Allocate would end the program at this noexcept.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
