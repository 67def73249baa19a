/*
 * Tests how an entry assembly is named and how find_entry_assembly sorts a name into found,
 * missing, outside or invalid. A fixture builds a bundle directory holding real files, a
 * subdirectory, and symbolic links that stay inside, leave it, dangle, or point at the temporary
 * root. Each case's name is looked up in that directory, and the problem found is compared with
 * the expected one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "entry_assembly.h"
#include "temp_directory.h"

using launcher::EntryProblem;
using launcher::find_entry_assembly;

namespace fs = std::filesystem;

namespace {

TEST(EntryAssemblyName, PlistKeyElseBaseName) {
    EXPECT_EQ(launcher::entry_assembly_name(std::string("App.exe"), "Kestavo"), "App.exe");
    EXPECT_EQ(launcher::entry_assembly_name(std::nullopt, "Kestavo"), "Kestavo.exe");
}

// MonoBundle/ with App.exe, a nested file, links inside and out, and a sibling directory.
class EntryAssemblyTest : public testing::Test {
protected:
    void SetUp() override {
        managed = dir.path() / "MonoBundle";
        fs::create_directories(managed / "sub");
        fs::create_directories(dir.path() / "MonoBundleEvil");
        touch(managed / "App.exe");
        touch(managed / "sub" / "Nested.exe");
        touch(dir.path() / "Outside.exe");
        touch(dir.path() / "MonoBundleEvil" / "Prefix.exe");
        // Absolute and relative links that stay inside, then an absolute and a relative link that
        // leave, one to a missing file, and one to the temporary root itself.
        fs::create_symlink(managed / "App.exe", managed / "Alias.exe");
        fs::create_symlink("sub/Nested.exe", managed / "NestedAlias.exe");
        fs::create_symlink(dir.path() / "Outside.exe", managed / "Escape.exe");
        fs::create_symlink("../MonoBundleEvil/Prefix.exe", managed / "PrefixEscape.exe");
        fs::create_symlink(dir.path() / "nowhere.exe", managed / "Dangling.exe");
        fs::create_symlink(dir.path(), managed / "up");
    }
    static void touch(const fs::path& path) { std::ofstream(path) << "MZ"; }

    TempDirectory dir;
    fs::path managed;
};

TEST_F(EntryAssemblyTest, ClassifiesNames) {
    // An empty optional stands for a name that was found.
    const std::optional<EntryProblem> found;
    const std::pair<std::string, std::optional<EntryProblem>> cases[] = {
        {"App.exe", found},
        {"Alias.exe", found},
        {"NestedAlias.exe", found},  // links that stay inside are fine
        {"Missing.exe", EntryProblem::missing},
        {"Dangling.exe", EntryProblem::missing},
        {"sub", EntryProblem::missing},            // a directory is not an assembly
        {"Escape.exe", EntryProblem::outside},
        {"PrefixEscape.exe", EntryProblem::outside},  // "MonoBundleEvil" only shares a prefix
        {"", EntryProblem::invalid_name},
        {".", EntryProblem::invalid_name},
        {"..", EntryProblem::invalid_name},
        {"../Outside.exe", EntryProblem::invalid_name},
        {"sub/Nested.exe", EntryProblem::invalid_name},
        {"up/Outside.exe", EntryProblem::invalid_name},
        {(dir.path() / "Outside.exe").string(), EntryProblem::invalid_name},
        {std::string("App.exe\0x", 9), EntryProblem::invalid_name},
    };
    // -1 for found, else the problem's number.
    auto code = [](std::optional<EntryProblem> problem) { return problem ? static_cast<int>(*problem) : -1; };
    // Names with a path separator, ".", "..", the empty name and one with an embedded NUL all
    // count as invalid, so "up/Outside.exe" is refused even though "up" is a real link.
    for (const auto& [name, expected] : cases) {
        launcher::Result<std::string, launcher::EntryError> entry = find_entry_assembly(managed.string(), name);
        const std::optional<EntryProblem> problem = entry ? found : entry.error().problem;
        EXPECT_EQ(code(problem), code(expected)) << "'" << name << "'";
        // Found or not, the reported path is the directory joined to the name with "/", even for
        // an invalid name such as "../Outside.exe".
        EXPECT_EQ(entry ? *entry : entry.error().path, managed.string() + "/" + name);
    }
}

}  // namespace
