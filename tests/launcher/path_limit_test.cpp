/*
 * Tests that check_full_paths_fit fails once the directory or a file in it is longer than the
 * given limit, and that its message names the longest such path with its byte count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "path_limit.h"
#include "temp_directory.h"

using launcher::check_full_paths_fit;

namespace {

TEST(PathLimit, NamesTheLongestPathPastTheLimit) {
    TempDirectory dir;
    std::ofstream(dir.path() / "a.dll");
    std::ofstream(dir.path() / "longest.dll");
    std::ofstream(dir.path() / "middle.dll");
    const std::string directory = dir.path().string();
    const std::string longest = directory + "/longest.dll";

    // "longest.dll" gives the longest of the three paths, so a limit of exactly its size passes
    // and one byte less fails.
    EXPECT_TRUE(check_full_paths_fit(directory, longest.size()));
    const auto past = check_full_paths_fit(directory, longest.size() - 1);
    ASSERT_FALSE(past);
    EXPECT_EQ(past.error(), "the bundle's path is too long: '" + longest + "' has " + std::to_string(longest.size()) +
                                " bytes, past the system's limit of " + std::to_string(longest.size() - 1) + " for a path");
}

TEST(PathLimit, TheDirectoryItselfCounts) {
    TempDirectory dir;
    const std::string directory = dir.path().string();
    const auto past = check_full_paths_fit(directory, directory.size() - 1);
    ASSERT_FALSE(past);
    EXPECT_NE(past.error().find("'" + directory + "' has"), std::string::npos) << past.error();
    // With no files in it, the directory's own length alone decides.
    EXPECT_TRUE(check_full_paths_fit(directory, directory.size())) << "an empty directory within the limit";
}

TEST(PathLimit, ADirectoryThatCannotBeListedIsLeftToTheStepsThatReadIt) {
    TempDirectory dir;
    // With the default limit, a directory that does not exist is reported as fitting.
    EXPECT_TRUE(check_full_paths_fit((dir.path() / "missing").string()));
}

}  // namespace
