/*
 * Checks which paths a project may read and how names are turned into real paths. A read scope is
 * made from the app state, so the project must be selected, and extra folders written to the
 * settings, before it is created. The cases use real files and symbolic links on disk, since the
 * verdict depends on where a path leads and not on how it is spelled.
 */
#include "content/project_files.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using Result = ReadScope::Lookup::Result;
using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class ProjectFilesTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("faq", "[App]\r\n", "");
    UseProject(project);
    // The secret lies beside the project under the same root, so both a link and a "../.." path
    // can reach it.
    outside = root.Write("outside/secret.txt", "secret");
  }
  std::string project;
  std::string outside;
};

TEST_F(ProjectFilesTest, NamesLeadInsideTheProjectOrAreRefusedWithTheirReason) {
  root.Write("faq/FAQ/part.txt", "part");
  root.Write("faq/FAQ/.hidden", "h");
  root.MakeFolder("faq/FAQ/folder");
  ASSERT_EQ(symlink(outside.c_str(), (project + "FAQ/out.txt").c_str()), 0);
  // One link leaves the project and the other stays in it, which shows that links are judged by
  // their target and not refused as such.
  ASSERT_EQ(symlink((project + "FAQ/part.txt").c_str(), (project + "in.txt").c_str()), 0);
  const ReadScope scope = ReadScope::ForProject(*app);
  // The refusal names the resolved path, so the expected text is resolved as well in case the test
  // root itself lies behind a link.
  const std::string real = RealPath(outside);
  struct Case {
    std::string path;
    Result result;
    std::string reason;
  } cases[] = {
      {project + "FAQ/part.txt", Result::Found, ""},
      {project + "faq/PART.TXT", Result::Found, ""},  // any letter case
      {project + "in.txt", Result::Found, ""},        // a link that stays inside
      {project + "FAQ/gone.txt", Result::Missing, "No such file or directory"},
      {project + "FAQ/.hidden", Result::Missing, "a hidden file"},
      {project + "FAQ/folder", Result::Missing, "Is a directory"},
      {project + "FAQ/", Result::Missing, "no file name"},
      {outside, Result::Outside, "it leads to " + real},
      {project + "FAQ/../../outside/secret.txt", Result::Outside, "it leads to " + real},
      {project + "FAQ/out.txt", Result::Outside, "it leads to " + real},
  };
  for (const Case& c : cases) {
    const ReadScope::Lookup found = scope.Look(c.path);
    EXPECT_EQ(found.result, c.result) << c.path;
    // An empty expected reason matches whatever text comes back, so the Found rows check the
    // result alone.
    EXPECT_THAT(found.reason, StartsWith(c.reason)) << c.path;
  }
  EXPECT_EQ(scope.Look(outside).reason,
            "it leads to " + real +
                ", outside the project folder and the folders listed in TAVRIK.INI, [Security] "
                "IncludeFolders");
}

TEST_F(ProjectFilesTest, FoldersListedInTheUsersSettingsMayBeRead) {
  // The list is split at semicolons. The spaces around the first folder, and its not existing,
  // must not spoil the second.
  WriteAppSetting(*app, "Security", "IncludeFolders", " /nowhere ;" + root.path() + "outside/");
  ReadScope scope = ReadScope::ForProject(*app);
  std::vector<std::string> seen;
  scope.OnFound([&](const std::string& path) { seen.push_back(path); });
  EXPECT_EQ(scope.Look(outside).result, Result::Found);
  // The file does not exist, so the answer is Missing and not Outside, although its path is in
  // neither the project nor the listed folder. It must not reach the callback either.
  EXPECT_EQ(scope.Look(root.path() + "outsider.txt").result, Result::Missing);
  EXPECT_THAT(seen, ElementsAre(outside));
}

TEST_F(ProjectFilesTest, RealPathFollowsLinksAndKeepsTheMissingRestAsWritten) {
  ASSERT_EQ(symlink((root.path() + "outside").c_str(), (project + "away").c_str()), 0);
  const std::string outsideFolder = RealPath(root.path() + "outside");
  EXPECT_EQ(RealPath(project + "away/secret.txt"), outsideFolder + "/secret.txt");
  // Nothing named "new" exists, so the ".." after it simply cancels it, and x.txt ends up directly
  // in the folder the link leads to.
  EXPECT_EQ(RealPath(project + "away/new/../x.txt"), outsideFolder + "/x.txt");
  // ".." after a link goes up from where the link leads, as the system has it.
  EXPECT_EQ(RealPath(project + "away/../faq"), RealPath(root.path() + "faq"));
  EXPECT_EQ(RealPath(project + "FAQ/"), RealPath(project) + "/FAQ");
  // The folder is passed with its closing slash. The folder itself still counts as inside, while a
  // sibling whose name merely begins the same, such as faq2 next to faq, does not.
  EXPECT_TRUE(LiesIn(RealPath(project + "FAQ/x"), RealPath(project) + "/"));
  EXPECT_TRUE(LiesIn(RealPath(project), RealPath(project) + "/"));
  EXPECT_FALSE(LiesIn(RealPath(project) + "2", RealPath(project) + "/"));
}

TEST_F(ProjectFilesTest, TemplateNamesResolveAsGivenOrInTheFaqFolder) {
  root.Write("faq/FAQ/Main.tpl", "x");
  // A bare name is tried against the current folder first, so the test has to move there for
  // here.tpl to be found as given. Main.tpl is not there and falls back to the FAQ folder.
  ASSERT_EQ(chdir(project.c_str()), 0);
  root.Write("faq/here.tpl", "x");
  EXPECT_EQ(ResolveProjectFile(*app, "Main.tpl"), project + "FAQ/Main.tpl");
  EXPECT_EQ(ResolveProjectFile(*app, "here.tpl"), "here.tpl");
  EXPECT_EQ(ResolveProjectFile(*app, "/dev/null"), "/dev/null");
  // An empty name yields the folder itself, so a caller cannot take the result for a file.
  EXPECT_EQ(ResolveProjectFile(*app, ""), project + "FAQ/");
}

}  // namespace
}  // namespace tavrik
