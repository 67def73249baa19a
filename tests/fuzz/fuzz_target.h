// What every fuzz target shares: the libFuzzer entry point and a check that stays on in release
// builds, so that a broken property aborts the run wherever the target is built.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            fprintf(stderr, "%s:%d: property broken: %s (%s)\n", __FILE__, __LINE__, what, \
                    #condition);                                                           \
            abort();                                                                       \
        }                                                                                  \
    } while (0)
