#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The smallest allocation that fails; none while no LargeAllocationsFail lives.
std::atomic<std::size_t> failingFrom{std::numeric_limits<std::size_t>::max()};

}  // namespace

LargeAllocationsFail::LargeAllocationsFail(std::size_t from) {
    failingFrom = from;
}

LargeAllocationsFail::~LargeAllocationsFail() {
    failingFrom = std::numeric_limits<std::size_t>::max();
}

// The replaceable global allocation functions, every plain form of them: the C++ library's own
// array and nothrow forms call operator new, but a sanitizer's runtime brings its own of each,
// which would pass this one by (and pair its memory with the wrong release).
void* operator new(std::size_t size) {
    if (size < failingFrom) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
