// Counts heap allocations (malloc, calloc, realloc and everything built on them) made by the
// calling thread while a CountingAllocations scope is open. Linking this library into a program
// interposes the allocator for the whole program; other threads are never counted.
#pragma once

#include <stdint.h>

namespace bench {

class CountingAllocations {
public:
    CountingAllocations();
    ~CountingAllocations();
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;

    // Allocations made by this thread since the scope opened.
    uint64_t count() const;

private:
    uint64_t start_;
};

}  // namespace bench
