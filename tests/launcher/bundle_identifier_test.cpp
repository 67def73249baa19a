/*
 * Checks launcher::path_component_problem, which returns an empty string for a name usable as one
 * path component and otherwise a short reason. Names with dots, spaces, underscores and non-ASCII
 * bytes pass, while empty names, "." and "..", slashes and control characters fail with an exact
 * reason.
 */
#include <gtest/gtest.h>

#include "bundle_identifier.h"

namespace {

TEST(BundleIdentifier, AnyOnePathComponentIsTaken) {
    for (const char* name : {"org.kestavo.tests.Probe", "Kestavo", "a", "...", ".hidden", "my app", "org.k\xc3\xa9stavo ✓",
                             "org.kestavo_app", "a\xc2\xa0" "b"})
        EXPECT_EQ(launcher::path_component_problem(name), "") << name;
}

TEST(BundleIdentifier, WhatIsNotOnePathComponentSaysWhy) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL in the string, so a '/' after it is still reported as a
    // slash; the check reads the whole length and puts the slash reason ahead of the
    // control-character one.
    const std::pair<std::string, std::string> cases[] = {
        {"", "is empty"},
        {".", "names a directory itself"},
        {"..", "names a directory itself"},
        {"../../../../tmp/evil", "holds a '/'"},
        {"org/kestavo", "holds a '/'"},
        {"/", "holds a '/'"},
        {"org.kestavo\0/x"s, "holds a '/'"},
        {"org.kestavo\0x"s, "holds a control character"},
        {"org.kestavo\n", "holds a control character"},
        {"\x1b[31morg", "holds a control character"},
        {"org\x7f", "holds a control character"},
        {"org\xc2\x85", "holds a control character"},  // U+0085, next line
        {"org\xc2\x9f", "holds a control character"},
    };
    // PrintToString shows control characters escaped in a failure message instead of writing them
    // raw.
    for (const auto& [identifier, problem] : cases)
        EXPECT_EQ(launcher::path_component_problem(identifier), problem) << testing::PrintToString(identifier);
}

}  // namespace
