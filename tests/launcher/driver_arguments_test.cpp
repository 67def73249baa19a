/*
 * Tests how driver_arguments lays out the runtime's command line and how as_argv exposes a string
 * vector as a C argument array.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "driver_arguments.h"

using launcher::DriverInputs;
using launcher::driver_arguments;

namespace {

// The order traced here is the program, the runtime options, "--debug", then "--runtime=mobile"
// because the third field is true, then the entry assembly, then the user arguments unchanged,
// including an empty one and one that looks like a runtime option.
TEST(DriverArguments, KeepsTheFixedOrder) {
    DriverInputs inputs{"/app/Contents/MacOS/Kestavo", {"--debug=casts", "--verbose"}, true,
                        "/app/Contents/MonoBundle/Kestavo.exe", {"user one", "", "--runtime=v4"}};
    std::vector<std::string> expected{"/app/Contents/MacOS/Kestavo", "--debug=casts", "--verbose", "--debug",
                                      "--runtime=mobile", "/app/Contents/MonoBundle/Kestavo.exe", "user one", "",
                                      "--runtime=v4"};
    EXPECT_EQ(driver_arguments(inputs), expected);
}

TEST(DriverArguments, MobileRuntimeOnlyWithTheModernProfile) {
    DriverInputs inputs{"prog", {}, false, "/e.exe", {"x"}};
    EXPECT_EQ(driver_arguments(inputs), (std::vector<std::string>{"prog", "--debug", "/e.exe", "x"}));
}

TEST(DriverArguments, ArgvViewIsNullTerminatedAndSharesTheStrings) {
    std::vector<std::string> arguments{"a", "", "c d"};
    std::vector<char*> argv = launcher::as_argv(arguments);
    ASSERT_EQ(argv.size(), 4u);
    // The extra slot is the null terminator, and each other slot points into the string's own
    // buffer rather than at a copy.
    EXPECT_EQ(argv[3], nullptr);
    for (size_t i = 0; i < arguments.size(); ++i) {
        EXPECT_EQ(argv[i], arguments[i].data());
        EXPECT_STREQ(argv[i], arguments[i].c_str());
    }
}

}  // namespace
