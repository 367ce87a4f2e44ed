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

// The replaceable global allocation functions; the array forms and the nothrow forms of the
// C++ library call these.
void* operator new(std::size_t size) {
    if (size < failingFrom) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
