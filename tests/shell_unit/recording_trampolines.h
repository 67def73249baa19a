// A recording double of the trampolines, for testing the classes' exported methods alone.
// Each call lands in the bridge double's log as "trampoline_N" with self, the cache address,
// the arguments and the token, in that order, and the selector.
#pragma once

#include <objc/objc.h>

namespace double_trampolines {

struct Script {
    id object_result = nil;         // trampoline 31
    signed char bool_result = 0;    // trampoline 5
    bool raise_call_super = false;  // trampolines 1 and 33
    bool constructor_returns_nil = false;
    id constructor_answer = nil;    // trampolines 1 and 33 answer this instead of self when set
};

Script& script();
void reset();

}  // namespace double_trampolines
