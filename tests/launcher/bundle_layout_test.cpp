/*
 * Checks that bundle_layout_for_executable derives the Contents, Info.plist, MonoBundle and
 * Resources paths from an executable at <bundle>/Contents/MacOS/<name>. Any other shape must fail
 * with an error mentioning "not inside an application bundle". base_name is checked alongside it.
 */
#include <gtest/gtest.h>

#include "bundle_layout.h"

using launcher::bundle_layout_for_executable;

namespace {

TEST(BundleLayout, FindsThePartsFromTheExecutable) {
    launcher::Result<launcher::BundleLayout> layout = bundle_layout_for_executable("/opt/My App.app/Contents/MacOS/Kestavo");
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->contents, "/opt/My App.app/Contents");
    EXPECT_EQ(layout->info_plist, "/opt/My App.app/Contents/Info.plist");
    EXPECT_EQ(layout->managed, "/opt/My App.app/Contents/MonoBundle");
    EXPECT_EQ(layout->resources, "/opt/My App.app/Contents/Resources");
}

TEST(BundleLayout, RejectsExecutablesOutsideABundle) {
    // The relative "Contents/MacOS/Kestavo" is rejected too: it has the right shape but no
    // directory above Contents to serve as the bundle.
    const char* cases[] = {"", "/usr/bin/Kestavo", "/Kestavo", "/x/MacOS/Kestavo", "/x/Contents/Kestavo",
                           "/x/Contents/MacOS", "Contents/MacOS/Kestavo"};
    for (const char* path : cases) {
        launcher::Result<launcher::BundleLayout> layout = bundle_layout_for_executable(path);
        ASSERT_FALSE(layout) << path;
        EXPECT_NE(layout.error().find("not inside an application bundle"), std::string::npos) << path;
    }
}

TEST(BundleLayout, BaseName) {
    EXPECT_EQ(launcher::base_name("/a/b/Kestavo"), "Kestavo");
    EXPECT_EQ(launcher::base_name("Kestavo"), "Kestavo");
    // A trailing slash yields an empty base name, not "b".
    EXPECT_EQ(launcher::base_name("/a/b/"), "");
}

}  // namespace
