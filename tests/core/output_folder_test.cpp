// OutputFolder: what stands at a page's name is replaced whole, never
// written through, and the files it must leave alone stay as they are.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_error.h"
#include "core/files.h"
#include "support/file_checks.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AllEntries;
using ::tavrik::testing::ErrorOf;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::TempDir;

// The path in html ends with a slash, so tests append page names directly. It must be declared
// after dir, because its initialiser makes the folder inside it.
class OutputFolderTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string html = dir.MakeFolder("HTML");
};

TEST_F(OutputFolderTest, LinksAndReadOnlyPagesAreReplacedNotWrittenThrough) {
  const std::string target = dir.Write("outside.txt", "keep me");
  ASSERT_EQ(symlink(target.c_str(), (html + "link.htm").c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), (html + "same.htm").c_str()), 0);
  const std::string readOnly = dir.Write("HTML/read-only.htm", "old");
  // Without write permission the old file cannot be opened for writing by an ordinary user, so the
  // new page has to take its place as a new file.
  chmod(readOnly.c_str(), 0444);
  {
    // The inner block ends the OutputFolder before the checks, so the listing below shows what
    // remains once it is gone.
    OutputFolder out(html);
    out.Write("link.htm", "new page", Durability::Fast);
    // A link to a file that holds the very bytes is replaced as well.
    out.Write("same.htm", "keep me", Durability::Fast);
    out.Write("read-only.htm", "new", Durability::Fast);
  }
  EXPECT_EQ(ReadBytes(target), "keep me");
  for (const char* name : {"link.htm", "same.htm"}) {
    struct stat st {};
    // lstat looks at the name itself. With stat, a link that was still there would pass as the
    // regular file it leads to.
    ASSERT_EQ(lstat((html + name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
  }
  EXPECT_EQ(ReadBytes(html + "link.htm"), "new page");
  EXPECT_EQ(ReadBytes(readOnly), "new");
  struct stat st {};
  ASSERT_EQ(stat(readOnly.c_str(), &st), 0);
  // The new page does not inherit the 0444 mode: its owner may write to it.
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(AllEntries(html), (std::vector<std::string>{"link.htm", "read-only.htm", "same.htm"}));
}

TEST_F(OutputFolderTest, AnOldPageWithAnotherNameKeepsItsBytes) {
  // The replaced page's space is used again only when nothing else names it.
  const std::string page = dir.Write("HTML/page.htm", "old page");
  // A hard link gives the same file a second name. If the space of the replaced page were reused
  // regardless, the new bytes would show up in copy.htm.
  ASSERT_EQ(link(page.c_str(), (dir / "copy.htm").c_str()), 0);
  {
    OutputFolder out(html);
    out.Write("page.htm", "first", Durability::Fast);
    // Two writes are needed: the first replaces the old page, and the second is the one that could
    // reuse its space.
    out.Write("page.htm", "second", Durability::Fast);
  }
  EXPECT_EQ(ReadBytes(dir / "copy.htm"), "old page");
  EXPECT_EQ(ReadBytes(page), "second");
}

TEST_F(OutputFolderTest, AFolderOrAProtectedFileAtTheNameIsAnError) {
  dir.MakeFolder("HTML/folder.htm");
  const std::string source = dir.Write("HTML/Tavrik.TQA", "[App]");
  ASSERT_EQ(symlink(source.c_str(), (dir / "link.tqa").c_str()), 0);
  OutputFolder out(html);
  // Marked through a link elsewhere: the file it leads to counts.
  out.Protect(dir / "link.tqa");
  // Marking a file that does not exist is accepted without an error.
  out.Protect(dir / "missing.txt");
  const AppError folder = ErrorOf([&] { out.Write("folder.htm", "x", Durability::Fast); });
  EXPECT_EQ(folder.number(), 75);
  EXPECT_EQ(folder.Detail(), html + "folder.htm: Is a directory");
  // Both spellings are refused, and the message names the file really on disk. A page called
  // tavrik.tqa would otherwise stand beside the project file and differ only in letter case.
  for (const char* name : {"tavrik.tqa", "Tavrik.TQA"}) {
    const AppError write = ErrorOf([&] { out.Write(name, "<html>", Durability::Fast); });
    EXPECT_EQ(write.number(), 75);
    EXPECT_EQ(write.Detail(),
              source + ": one of the project's own files is there; it is never replaced");
    // Protection covers removal as well as writing, with the same error number.
    EXPECT_EQ(ErrorOf([&] { out.Remove(name); }).number(), 75);
  }
  EXPECT_EQ(ReadBytes(source), "[App]");
}

TEST_F(OutputFolderTest, AFailedWriteKeepsTheOldPageAndLeavesNothingBehind) {
  const std::string page = dir.Write("HTML/page.htm", "old");
  {
    OutputFolder out(html);
    out.Write("small.htm", "1", Durability::Fast);
    out.Write("page.htm", "ok", Durability::Fast);  // the old page is kept for the next write
    // Declared after out, the limit is lifted before the OutputFolder is destroyed. The 8 bytes of
    // "too long" exceed it, while the pages above were written before it applied.
    testing::ScopedFileSizeLimit limit(4);
    EXPECT_EQ(ErrorOf([&] { out.Write("small.htm", "too long", Durability::Fast); }).number(), 61);
    EXPECT_EQ(ReadBytes(html + "small.htm"), "1");
  }
  EXPECT_EQ(ReadBytes(page), "ok");
  // No partial or spare file may remain, neither from the failed write nor from the old page kept
  // for reuse.
  EXPECT_EQ(AllEntries(html), (std::vector<std::string>{"page.htm", "small.htm"}));
}

TEST_F(OutputFolderTest, ANewFileIsMadeWhereUnnamedFilesCannotBe) {
  WriteFaults noUnnamed;
  noUnnamed.noUnnamedFiles = true;
  WriteFaults noNaming;
  noNaming.namingRefused = true;
  // Each fault blocks a different step, making an unnamed file or giving it a name, and in both
  // cases the page must still appear under its own name alone.
  for (const WriteFaults& faults : {noUnnamed, noNaming}) {
    // The file of the previous round goes first, so that each round makes a new file instead of
    // replacing one.
    std::filesystem::remove(html + "new.TXT");
    testing::ScopedWriteFaults scoped(faults);
    OutputFolder out(html);
    out.Write("new.TXT", "kept", Durability::Synced);
    EXPECT_EQ(ReadBytes(html + "new.TXT"), "kept");
    EXPECT_EQ(AllEntries(html), std::vector<std::string>{"new.TXT"});
  }
}

TEST_F(OutputFolderTest, EveryPageHoldsItsLastBytesWhateverTheOrderOfWrites) {
  // A random run of writes of changing lengths against a plain map: the
  // reused space must never let one page's old bytes show in another.
  std::mt19937 rng(7);
  std::map<std::string, std::string> expected;
  {
    OutputFolder out(html);
    for (int round = 0; round < 400; ++round) {
      // Twelve names over 400 rounds mean that pages are replaced again and again, by longer and
      // by shorter ones.
      const std::string name = "p" + std::to_string(rng() % 12) + ".htm";
      std::string bytes(rng() % 3000, static_cast<char>('a' + rng() % 26));
      // The added digit keeps a page from being empty when the random length is 0.
      bytes += std::to_string(round % 3);
      out.Write(name, bytes, round % 50 == 0 ? Durability::Synced : Durability::Fast);
      expected[name] = bytes;
      if (round % 40 == 0) {
        for (const auto& [n, b] : expected) ASSERT_EQ(ReadBytes(html + n), b) << n << round;
      }
    }
  }
  std::vector<std::string> names;
  for (const auto& [n, b] : expected) {
    EXPECT_EQ(ReadBytes(html + n), b) << n;
    names.push_back(n);
  }
  // The map hands out its names in byte order, so p10.htm comes before p2.htm, and the listing has
  // to match that.
  EXPECT_EQ(AllEntries(html), names);
}

}  // namespace
}  // namespace tavrik
