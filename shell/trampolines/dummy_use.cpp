// Kept out of line and opaque to the optimiser, so that a call to it keeps its argument live.
extern "C" __attribute__((visibility("hidden"), noinline)) void dummy_use(void* value) {
    asm volatile("" : : "r"(value) : "memory");
}
