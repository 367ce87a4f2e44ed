#pragma once

#include <cstddef>

// Memory that runs out on demand, for the reader's tests: while an object of this class lives,
// every operator new of at least `from` bytes throws std::bad_alloc, as it does when memory or
// the address space is exhausted (ulimit -v). The reader's test program replaces the global
// operator new for it (failing_allocations.cpp); smaller allocations go on as ever.
class LargeAllocationsFail {
  public:
    explicit LargeAllocationsFail(std::size_t from);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};
