#include "allocation_counter.h"

#include <stddef.h>

// glibc's own entry points: the interposed functions below count, then forward to them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Initial-exec TLS in the executable: reading it allocates nothing, so malloc may use it.
thread_local bool counting = false;
thread_local uint64_t allocations = 0;

inline void note_allocation() {
    if (counting) ++allocations;
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    note_allocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    note_allocation();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    note_allocation();
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
    note_allocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    note_allocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    note_allocation();
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) return 12;  // ENOMEM
    *result = pointer;
    return 0;
}

}  // extern "C"

namespace bench {

CountingAllocations::CountingAllocations() : start_(allocations) {
    counting = true;
}

CountingAllocations::~CountingAllocations() {
    counting = false;
}

uint64_t CountingAllocations::count() const {
    return allocations - start_;
}

}  // namespace bench
