#include "core/case_paths.h"

#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::SetModifiedAgo;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;

TEST(ResolvePathTest, KeepsPathThatExistsAsWritten) {
  TempDir dir;
  std::string file = dir.Write("Faq/Tavrik.TXT", "x");
  EXPECT_EQ(ResolvePath(file), file);
  EXPECT_EQ(ResolvePath(dir.path()), dir.path());
}

TEST(ResolvePathTest, FindsCaseVariantsOfEveryComponent) {
  TempDir dir;
  dir.Write("MyFaq/FAQ/Tavrik.TXT", "x");
  EXPECT_EQ(ResolvePath(dir / "MyFaq/FAQ/TAVRIK.TXT"), dir / "MyFaq/FAQ/Tavrik.TXT");
  EXPECT_EQ(ResolvePath(dir / "myfaq/faq/tavrik.txt"), dir / "MyFaq/FAQ/Tavrik.TXT");
  EXPECT_EQ(ResolvePath(dir / "myfaq/faq/Tavrik.TXT"), dir / "MyFaq/FAQ/Tavrik.TXT");
  // A folder path keeps its trailing separator.
  EXPECT_EQ(ResolvePath(dir / "MYFAQ/faq/"), dir / "MyFaq/FAQ/");
}

TEST(ResolvePathTest, KeepsUnmatchedComponentsAsWritten) {
  TempDir dir;
  dir.MakeFolder("Html");
  // What a write would create: the existing folder's spelling, the new
  // names as given.
  EXPECT_EQ(ResolvePath(dir / "HTML/New.htm"), dir / "Html/New.htm");
  EXPECT_EQ(ResolvePath(dir / "HTML/Sub/Deeper/New.htm"), dir / "Html/Sub/Deeper/New.htm");
  EXPECT_EQ(ResolvePath(dir / "Missing/x"), dir / "Missing/x");
  EXPECT_EQ(ResolvePath(""), "");
}

TEST(ResolvePathTest, ChoosesTheSameVariantEveryTime) {
  TempDir dir;
  dir.Write("readme.TXT", "1");
  dir.Write("README.txt", "2");
  // Neither is written as asked; the lowest in byte order wins.
  EXPECT_EQ(ResolvePath(dir / "ReadMe.txt"), dir / "README.txt");
}

TEST(ResolvePathTest, ResolvesRelativePaths) {
  TempDir dir;
  dir.Write("Project/TAVRIK.TQA", "x");
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  std::string inFolder = ResolvePath("project/tavrik.tqa");
  ASSERT_EQ(chdir("Project"), 0);
  std::string bare = ResolvePath("Tavrik.tqa");
  ASSERT_EQ(chdir(saved), 0);
  EXPECT_EQ(inFolder, "Project/TAVRIK.TQA");
  EXPECT_EQ(bare, "TAVRIK.TQA");
}

TEST(ResolvePathTest, SeesFolderChangesMadeByOthersAndByItself) {
  TempDir dir;
  const std::string folder = dir.MakeFolder("pages");
  // A folder changes its time in coarse steps; one made a moment ago could
  // show the same time after the outside write below.
  SetModifiedAgo(folder, 100);
  // The first miss reads the folder; what another program adds afterwards
  // is still found, and so is what this program adds or removes.
  EXPECT_EQ(ResolvePath(folder + "readme.txt"), folder + "readme.txt");
  WriteBytes(folder + "README.TXT", "outside");
  EXPECT_EQ(ResolvePath(folder + "readme.txt"), folder + "README.TXT");
  WriteFileAtomic(folder + "Index.HTML", "ours", Durability::Fast);
  EXPECT_EQ(ResolvePath(folder + "index.html"), folder + "Index.HTML");
  ASSERT_TRUE(RemoveFile(folder + "index.html"));
  EXPECT_EQ(ResolvePath(folder + "index.html"), folder + "index.html");
  ASSERT_TRUE(RemoveFile(folder + "readme.txt"));
  EXPECT_FALSE(FileExists(folder + "README.TXT"));
}

TEST(ListFolderTest, MatchesWithoutRegardToCaseAndSortsByName) {
  TempDir dir;
  for (const char* name : {"b.HTM", "A.htm", "c.html", "D.Htm", "e.gif"}) dir.Write(name, "x");
  dir.MakeFolder("folder.htm");
  EXPECT_EQ(ListFolder(dir.path(), "*.HTM"), (std::vector<std::string>{"A.htm", "b.HTM", "D.Htm"}));
  EXPECT_EQ(ListFolder(dir.path(), "*.htm", false),
            (std::vector<std::string>{"A.htm", "b.HTM", "D.Htm", "folder.htm"}));
  // The folder itself is found in any spelling.
  dir.MakeFolder("Sub");
  dir.Write("Sub/x.txt", "x");
  EXPECT_EQ(ListFolder(dir / "SUB", "*"), std::vector<std::string>{"x.txt"});
  EXPECT_TRUE(ListFolder(dir / "missing", "*").empty());
}

TEST(ListFolderTest, CountsLinksToFilesAsFiles) {
  TempDir dir;
  std::string target = dir.Write("real.txt", "x");
  ASSERT_EQ(symlink(target.c_str(), (dir / "link.txt").c_str()), 0);
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling.txt").c_str()), 0);
  EXPECT_EQ(ListFolder(dir.path(), "*.txt"), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(WildcardMatchTest, Cases) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.htm", "INDEX.HTM", true},
      {"*.HTM", "index.htm", true},
      {"*.htm", "index.html", false},
      {"*.html", "index.htm", false},
      {"FAQ?????.TXT", "faq00001.txt", true},
      {"FAQ?????.TXT", "faq0001.txt", false},
      {"?.txt", "\xC3\xA9.txt", true},  // one letter, two bytes
      {"\xC3\x89*", "\xC3\xA9t\xC3\xA9", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*a", "banana", true},
      {"*ab", "aab", true},
      {"*", "", true},
      {"*", "anything", true},
      {"", "", true},
      {"", "a", false},
      {"abc", "ab", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
  }
}

TEST(WildcardMatchTest, ManyStarsOnLongNamesStayFast) {
  std::string name(5000, 'a');
  // Backtracking that tried every split would not finish.
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*", name));
}

}  // namespace
}  // namespace tavrik
