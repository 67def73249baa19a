// Reading a decided file: a canonical path is read only when no component of it is a symbolic
// link and it ends at a regular file; what a link swapped in would lead to is never read.
#include "file_reading.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

using webkit::FileRead;
using webkit::read_canonical_file;
using webkit::read_resolved_file;

// <base>/in/{page.html, sub/page.html, fifo, link -> page.html, dirlink -> sub, out -> ../out/secret}
// <base>/out/secret
class FileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/kestavo-files-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    char* real = realpath(templ, nullptr);
    base = real;
    free(real);
    ASSERT_EQ(mkdir((base + "/in").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((base + "/in/sub").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((base + "/out").c_str(), 0700), 0);
    write(base + "/in/page.html", "inside");
    write(base + "/in/sub/page.html", "inside sub");
    write(base + "/out/secret", "SECRET");
    ASSERT_EQ(mkfifo((base + "/in/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("page.html", (base + "/in/link").c_str()), 0);
    ASSERT_EQ(symlink("sub", (base + "/in/dirlink").c_str()), 0);
    ASSERT_EQ(symlink("../out/secret", (base + "/in/out").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(system(("rm -rf '" + base + "'").c_str()), 0); }
  static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  std::string base;
};

TEST_F(FileReading, ReadsACanonicalRegularFileAndNamesWhatWasOpened) {
  FileRead read = read_canonical_file(base + "/in/sub/page.html");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, "inside sub");
  EXPECT_EQ(read.opened, base + "/in/sub/page.html");
}

TEST_F(FileReading, RefusesEveryPathThatIsNotCanonicalOrNotARegularFile) {
  const char* refused[] = {"/in/link", "/in/out", "/in/dirlink/page.html", "/in/fifo", "/in/sub",
                           "/in/missing", "/in/../out/secret", "/in/./page.html", "/in//page.html", "/in/page.html/"};
  for (const char* tail : refused) {
    SCOPED_TRACE(tail);
    FileRead read = read_canonical_file(base + tail);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_FALSE(read.error.empty());
  }
  EXPECT_FALSE(read_canonical_file("in/page.html").ok);
  EXPECT_FALSE(read_canonical_file("").ok);
}

TEST_F(FileReading, AFileReplacedByALinkAfterTheDecisionIsNotRead) {
  std::string decided = base + "/in/page.html";
  ASSERT_EQ(rename(decided.c_str(), (base + "/in/page.orig").c_str()), 0);
  ASSERT_EQ(symlink("../out/secret", decided.c_str()), 0);
  EXPECT_FALSE(read_canonical_file(decided).ok);
  // A directory on the way replaced by a link outside is refused as well.
  ASSERT_EQ(rename((base + "/in/sub").c_str(), (base + "/in/sub.orig").c_str()), 0);
  ASSERT_EQ(symlink("../out", (base + "/in/sub").c_str()), 0);
  ASSERT_EQ(symlink("secret", (base + "/out/page.html").c_str()), 0);
  EXPECT_FALSE(read_canonical_file(base + "/in/sub/page.html").ok);
}

TEST_F(FileReading, AResolvedReadFollowsLinksAndNamesTheFileReached) {
  FileRead read = read_resolved_file(base + "/in/dirlink/../link");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, "inside");
  EXPECT_EQ(read.opened, base + "/in/page.html");
  EXPECT_FALSE(read_resolved_file(base + "/in/missing").ok);
}

}  // namespace
