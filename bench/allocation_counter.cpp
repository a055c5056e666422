#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace tarblaze {

namespace {

std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t bytes, [[maybe_unused]] std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t size = bytes == 0 ? 1 : bytes;
#if defined(_WIN32)
    void* memory = std::malloc(size);
#else
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace tarblaze

// The replaceable global allocation functions. The nothrow and array forms of the
// standard library forward to these. Windows has no aligned_alloc, so there the
// over-aligned forms stay the library's own (nothing measured uses them).
void* operator new(std::size_t bytes) {
    return tarblaze::allocate(bytes, alignof(std::max_align_t));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#if !defined(_WIN32)
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return tarblaze::allocate(bytes, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
#endif
