#include <gtest/gtest.h>

#include "bundle_identifier.h"

namespace {

TEST(BundleIdentifier, OnlyReverseDnsNamesAreTaken) {
    for (const char* name : {"org.kestavo.tests.Probe", "com.example.my-app", "a.b", "A1.b-2.C3"})
        EXPECT_TRUE(launcher::is_reverse_dns_name(name)) << name;
    for (const char* name : {"", "Probe", "../../../../tmp/evil", "org..kestavo", ".org.kestavo", "org.kestavo.",
                             "org/kestavo", "org.kes tavo", "org.kestavo_app", "org.k\xc3\xa9stavo", "."})
        EXPECT_FALSE(launcher::is_reverse_dns_name(name)) << name;
}

}  // namespace
