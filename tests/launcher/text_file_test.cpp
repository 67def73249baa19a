/*
 * Tests the launcher's UTF-8 check and its file reader. is_utf8_text gets well-formed and
 * malformed byte strings, and read_utf8_text_file reads files the fixture writes into a fresh
 * TempDirectory. A missing file gives an error flagged missing. Any other unusable file gives an
 * error not flagged missing, whose message must name the reason.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "temp_directory.h"
#include "text_file.h"

using launcher::is_utf8_text;

namespace {

TEST(Utf8Text, AcceptsWellFormedText) {
    const std::string cases[] = {
        "", "<configuration/>", "caf\xc3\xa9", "\xe2\x9c\x93 check", "\xf0\x9f\x98\x80",
        "\xf4\x8f\xbf\xbf",  // U+10FFFF
        "\xed\x9f\xbf",      // U+D7FF, just below the surrogates
    };
    for (const std::string& text : cases) EXPECT_TRUE(is_utf8_text(text)) << text;
}

TEST(Utf8Text, RejectsMalformedText) {
    const std::string cases[] = {
        std::string("a\0b", 3),  // NUL would cut the text short for the runtime
        "\xff\xfe<", "\x80", "caf\xc3", "\xc3\x28",
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong '/'
        "\xed\xa0\x80",      // surrogate U+D800
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf8\x88\x80\x80\x80",
    };
    // PrintToString shows the malformed bytes escaped, where streaming the string would write them
    // raw into the failure output.
    for (const std::string& text : cases) EXPECT_FALSE(is_utf8_text(text)) << testing::PrintToString(text);
}

class TextFileTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir.path() / name).string();
        // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is returned and read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    TempDirectory dir;
};

TEST_F(TextFileTest, ReadsUtf8TextExactly) {
    std::string text = "<config>\n  caf\xc3\xa9\n</config>\n";
    launcher::Result<std::string, launcher::FileError> file = launcher::read_utf8_text_file(write("config", text));
    ASSERT_TRUE(file) << file.error().message;
    EXPECT_EQ(*file, text);
}

TEST_F(TextFileTest, MissingFileIsNotAnError) {
    launcher::Result<std::string, launcher::FileError> file = launcher::read_utf8_text_file((dir.path() / "absent").string());
    ASSERT_FALSE(file);
    EXPECT_TRUE(file.error().missing);
}

TEST_F(TextFileTest, UnusableFilesSayWhy) {
    std::filesystem::create_directory(dir.path() / "a-directory");
    std::filesystem::create_symlink("gone.config", dir.path() / "dangling");
    // Each case pairs a path with a fragment of the expected message: a link to a name that does
    // not exist, bytes starting with 0xFF, a directory, and a file one byte over
    // kMaxConfigFileSize.
    const std::pair<std::string, std::string> cases[] = {
        {(dir.path() / "dangling").string(), "dangling' is a link to 'gone.config', which does not exist"},
        {write("binary", "\xff\xfe<\0c"), "is not UTF-8 text"},
        {(dir.path() / "a-directory").string(), "is not a regular file"},
        {write("huge", std::string(launcher::kMaxConfigFileSize + 1, 'x')), "too large"},
    };
    for (const auto& [path, reason] : cases) {
        launcher::Result<std::string, launcher::FileError> file = launcher::read_utf8_text_file(path);
        ASSERT_FALSE(file) << path;
        EXPECT_FALSE(file.error().missing) << path;
        // Only a substring is checked, so the rest of the message, such as the full path, may
        // change without breaking the test.
        EXPECT_NE(file.error().message.find(reason), std::string::npos) << file.error().message;
    }
}

}  // namespace
