#include <gtest/gtest.h>

#include <fstream>

#include "entry_assembly.h"
#include "temp_directory.h"

using launcher::EntryStatus;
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
    const std::pair<std::string, EntryStatus> cases[] = {
        {"App.exe", EntryStatus::found},
        {"Alias.exe", EntryStatus::found},
        {"NestedAlias.exe", EntryStatus::found},  // links that stay inside are fine
        {"Missing.exe", EntryStatus::missing},
        {"Dangling.exe", EntryStatus::missing},
        {"sub", EntryStatus::missing},            // a directory is not an assembly
        {"Escape.exe", EntryStatus::outside},
        {"PrefixEscape.exe", EntryStatus::outside},  // "MonoBundleEvil" only shares a prefix
        {"", EntryStatus::invalid_name},
        {".", EntryStatus::invalid_name},
        {"..", EntryStatus::invalid_name},
        {"../Outside.exe", EntryStatus::invalid_name},
        {"sub/Nested.exe", EntryStatus::invalid_name},
        {"up/Outside.exe", EntryStatus::invalid_name},
        {(dir.path() / "Outside.exe").string(), EntryStatus::invalid_name},
        {std::string("App.exe\0x", 9), EntryStatus::invalid_name},
    };
    for (const auto& [name, expected] : cases) {
        launcher::EntryAssembly entry = find_entry_assembly(managed.string(), name);
        EXPECT_EQ(static_cast<int>(entry.status), static_cast<int>(expected)) << "'" << name << "'";
        EXPECT_EQ(entry.path, managed.string() + "/" + name);
    }
}

}  // namespace
