#include <gtest/gtest.h>

#include "open_files_limit.h"

using launcher::raised_open_files_limit;

namespace {

TEST(OpenFilesLimit, RaisesLowSoftLimitsWithinTheHardLimit) {
    struct Case {
        rlim_t soft, hard, expected;
    };
    const Case cases[] = {
        {256, 4096, 1024},
        {256, RLIM_INFINITY, 1024},
        {256, 512, 512},     // the hard limit caps the raise
        {1023, 1024, 1024},
        {1024, 4096, 1024},  // already enough
        {4096, 8192, 4096},  // never lowered
        {RLIM_INFINITY, RLIM_INFINITY, RLIM_INFINITY},
        {100, 100, 100},     // nothing to gain
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raised_open_files_limit(c.soft, c.hard), c.expected) << "soft " << c.soft << " hard " << c.hard;
    }
}

}  // namespace
