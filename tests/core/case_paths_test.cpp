/*
 * Checks path lookup without regard to letter case, folder listing by wildcard and the wildcard
 * matcher, with the first two run on real trees in a TempDir. ResolvePath is tried on small fixed
 * trees and then compared, path and existence flag together, with PlainResolution, a second and
 * slower implementation that reads folders anew. In the test on folder changes the order of calls
 * matters: a lookup has to miss before the outside write, or a remembered folder listing could not
 * show up as out of date.
 */
#include "core/case_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files.h"
#include "core/text.h"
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
  // The last name is already right, but it can only be found once the folders above it have been
  // corrected.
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
  // After the first name without a match the rest is taken over as written: HTML becomes Html, and
  // Sub, Deeper and New.htm stay.
  EXPECT_EQ(ResolvePath(dir / "HTML/Sub/Deeper/New.htm"), dir / "Html/Sub/Deeper/New.htm");
  EXPECT_EQ(ResolvePath(dir / "Missing/x"), dir / "Missing/x");
  // An empty path stays empty and does not turn into the current folder.
  EXPECT_EQ(ResolvePath(""), "");
}

TEST(ResolvePathTest, ChoosesTheSameVariantEveryTime) {
  TempDir dir;
  dir.Write("readme.TXT", "1");
  // Capitals sort below small letters: 'R' is 0x52 and 'r' is 0x72, so the first byte already puts
  // README.txt ahead of readme.TXT.
  dir.Write("README.txt", "2");
  // Neither is written as asked; the lowest in byte order wins.
  EXPECT_EQ(ResolvePath(dir / "ReadMe.txt"), dir / "README.txt");
}

TEST(ResolvePathTest, ResolvesRelativePaths) {
  TempDir dir;
  dir.Write("Project/TAVRIK.TQA", "x");
  char saved[4096];
  // The current folder belongs to the whole process. It is saved here and restored before the
  // results are compared, and before the TempDir goes away.
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  std::string inFolder = ResolvePath("project/tavrik.tqa");
  ASSERT_EQ(chdir("Project"), 0);
  std::string bare = ResolvePath("Tavrik.tqa");
  ASSERT_EQ(chdir(saved), 0);
  // The results stay relative; neither "./" nor the current folder is put in front.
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
  // The name is given in a spelling that is not on disk, so RemoveFile has to find Index.HTML for
  // itself.
  ASSERT_TRUE(RemoveFile(folder + "index.html"));
  // With the file gone the request comes back as written; a remembered Index.HTML would show here.
  EXPECT_EQ(ResolvePath(folder + "index.html"), folder + "index.html");
  ASSERT_TRUE(RemoveFile(folder + "readme.txt"));
  EXPECT_FALSE(FileExists(folder + "README.TXT"));
}

// Path resolution as plainly as it can be written: each missing folder
// resolved in turn from the end of the path, every folder read anew for
// each name it is asked for.
class PlainResolution {
 public:
  struct Result {
    std::string path;
    bool exists = false;
    // Lets a single EXPECT_EQ compare the path and the flag.
    bool operator==(const Result&) const = default;
  };

  // Tries the text as written, then without its trailing slashes, which are put back afterwards:
  // where only ab exists, "AB//" is resolved as "AB" and comes back as "ab//". Stripping stops at
  // one character, so a path of slashes alone never becomes empty.
  static Result ResolvePath(const std::string& text) {
    if (text.empty()) return {text, false};
    if (Exists(text)) return {text, true};
    std::size_t end = text.size();
    while (end > 1 && text[end - 1] == '/') --end;
    // Nothing was stripped and Exists has just failed on this same text, so Resolve would only
    // repeat that check.
    if (end == text.size()) return Missing(text);
    Result r = Resolve(text.substr(0, end));
    r.path += text.substr(end);
    return r;
  }

 private:
  static bool Exists(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link that leads nowhere still counts as an existing name.
    return ::lstat(path.c_str(), &st) == 0;
  }
  static bool IsFolder(const std::string& path) {
    struct stat st {};
    // stat follows links, unlike Exists above: a link to a folder can be searched like a folder, a
    // dangling one cannot.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  // The lowest in byte order of the folder's names equal to `name` but
  // for letter case.
  static std::optional<std::string> Variant(const std::string& folder, const std::string& name) {
    // An empty folder text means the current folder, which is how a bare relative name arrives
    // here.
    if (!IsFolder(folder.empty() ? "." : folder)) return std::nullopt;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string entryName = entry->d_name;
      if (entryName == "." || entryName == "..") continue;
      // readdir gives names in no particular order; keeping the lowest makes the answer
      // independent of it.
      if (FoldCase(entryName) == FoldCase(name) && (!best || entryName < *best)) best = entryName;
    }
    ::closedir(dir);
    return best;
  }
  // Resolve and Missing call each other. Missing cuts off the last name and hands the parent to
  // Resolve, which stops the climb as soon as a path exists as written. Each round works on a
  // shorter path, so it ends.
  static Result Resolve(const std::string& path) {
    if (path.empty()) return {path, false};
    if (Exists(path)) return {path, true};
    return Missing(path);
  }
  static Result InFolder(const std::string& folder, const std::string& name) {
    // The dot names have no case variants and Variant skips them, so they are only checked for
    // existence.
    if (name == "." || name == "..") return {folder + name, Exists(folder + name)};
    if (std::optional<std::string> variant = Variant(folder, name)) {
      return {folder + *variant, true};
    }
    return {folder + name, false};
  }
  static Result Missing(const std::string& path) {
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) return InFolder("", path);
    std::size_t folderEnd = cut;
    while (folderEnd > 0 && path[folderEnd - 1] == '/') --folderEnd;
    const std::string name = path.substr(cut + 1);
    const std::string written = path.substr(0, cut + 1);
    // Only slashes stand before the name, so the parent is the root and there is nothing left to
    // correct above it.
    if (folderEnd == 0) return InFolder(written, name);
    if (name != "." && name != ".." && IsFolder(written)) return InFolder(written, name);
    const std::string writtenParent = path.substr(0, folderEnd);
    const Result parent = Resolve(writtenParent);
    // Nothing can exist below a missing parent, so the rest is added unsearched. For
    // "HTML/Sub/New.htm" with only Html on disk, the parent resolves to "Html/Sub", not existing,
    // and the result is "Html/Sub/New.htm".
    if (!parent.exists) return {parent.path + path.substr(folderEnd), false};
    // Puts back the slashes between parent and name exactly as written, so "A//b" keeps both.
    const std::string folder = parent.path + path.substr(folderEnd, cut + 1 - folderEnd);
    // When the parent's spelling has changed, the exact name has not yet been tried inside it. It
    // has to come before InFolder, which takes the lowest variant: with Ab and ab both present, a
    // request for ab would otherwise give Ab.
    if (parent.path != writtenParent && Exists(folder + name)) return {folder + name, true};
    return InFolder(folder, name);
  }
};

TEST(ResolvePathTest, AgreesWithThePlainResolutionOnRandomTreesAndPaths) {
  const std::vector<std::string> names = {"a", "A", "b", "B", "ab", "aB", "Ab", "x"};
  const std::vector<std::string> steps = {"a", "A", "b", "B", "ab", "AB", "x",
                                          "f", "F", "L", "l", ".",  "..", ""};
  // The fixed seed repeats the same trees and paths on every run with the same library, so a
  // failure can be reproduced.
  std::mt19937 random(20261222);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int tree = 0; tree < 20; ++tree) {
    TempDir dir;
    // Folders three deep with names that differ only in case, files named
    // like folders, a link to a folder and one that leads nowhere.
    std::vector<std::string> folders = {""};
    for (int k = 0; k < 25; ++k) {
      const std::string parent = pick(folders);
      const std::string made = parent + pick(names) + "/";
      // The number of slashes is the depth. Deeper draws are dropped, so a tree can end up with
      // fewer than 25 folders.
      if (std::count(made.begin(), made.end(), '/') > 3) continue;
      dir.MakeFolder(made);
      folders.push_back(made);
    }
    for (int k = 0; k < 10; ++k) dir.Write(pick(folders) + (k % 2 ? "f" : "F"), "x");
    // The random draws may not have made this folder, and the second link below needs it.
    dir.MakeFolder("ab/");
    // A link's target is read from the link's own folder and need not exist: in a tree where no
    // folder "a" was drawn, L leads nowhere too.
    ASSERT_EQ(::symlink("a", (dir / "L").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "ab/l").c_str()), 0);
    for (int k = 0; k < 300; ++k) {
      std::string path = dir.path();
      const int count = std::uniform_int_distribution<int>(1, 12)(random);
      for (int c = 0; c < count; ++c) {
        // About one separator in four is doubled, since runs of slashes have to survive resolution
        // unchanged.
        if (c > 0) path += random() % 4 ? "/" : "//";
        path += pick(steps);
      }
      if (random() % 5 == 0) path += "/";
      bool exists = false;
      const std::string resolved = ResolvePath(path, exists);
      EXPECT_EQ((PlainResolution::Result{resolved, exists}), PlainResolution::ResolvePath(path))
          << path;
    }
  }
}

TEST(ListFolderTest, MatchesWithoutRegardToCaseAndSortsByName) {
  TempDir dir;
  for (const char* name : {"b.HTM", "A.htm", "c.html", "D.Htm", "e.gif"}) dir.Write(name, "x");
  dir.MakeFolder("folder.htm");
  // Sorting ignores case as well: in plain byte order D.Htm would come before b.HTM. folder.htm
  // matches the pattern but is left out until the third argument is false.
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
  // The dangling link matches the pattern too, but there is no file behind it to count.
  EXPECT_EQ(ListFolder(dir.path(), "*.txt"), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(WildcardMatchTest, Cases) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A question mark stands for exactly one character, so five of them refuse the four digits of
  // faq0001. Letter case is ignored beyond ASCII as well, as the accented rows show. For "*ab" on
  // "aab" the star must be tried again: the first a is followed by another a, not by b.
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
  // The same stars with a name that matches, so speed cannot come from refusing such patterns
  // early.
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a*a*", name));
}

}  // namespace
}  // namespace tavrik
