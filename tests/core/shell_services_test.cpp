/*
 * Runs ShowHelp and ShellOpen against the fixture's host, which records message boxes and requests
 * to open a document. The tests then compare those records in order, and set host.openResult to
 * false to play a desktop that refuses to open one.
 */
#include "core/shell_services.h"

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::WriteBytes;

using ShellServicesTest = AppTest;

TEST_F(ShellServicesTest, AMissingHelpFolderSaysWhereTheHelpBelongs) {
  ShowHelp(*app, "");
  // The first data folder is the one named, and its entry must already end in a separator because
  // the name is appended directly.
  const std::string expected = app->paths.DataDirs.front() + "HELP/index.html";
  EXPECT_THAT(host.Messages(), ElementsAre("Can't locate the help file: " + expected +
                                           "\r\nPlease reinstall it and the other HTML help "
                                           "files."));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), IsEmpty());
}

TEST_F(ShellServicesTest, TheHelpOpensFromWhicheverDataFolderHasIt) {
  const std::string index = programDir() + "HELP/index.html";
  WriteBytes(index, "<html></html>");
  ShowHelp(*app, "");
  ShowHelp(*app, "start");
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument),
              ElementsAre(index, "file://" + index + "#start"));
  EXPECT_THAT(host.Messages(), IsEmpty());

  // The desktop having no program for it is not something the help can fix.
  host.openResult = false;
  ShowHelp(*app, "");
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(ShellServicesTest, ShellOpenTellsMissingFilesFromAddresses) {
  EXPECT_EQ(ShellOpen(*app, root / "nowhere.html", "Open"), kShellFileNotFound);
  EXPECT_EQ(ShellOpen(*app, "https://example.org/", "Open"), kShellOk);
  const std::string page = root / "page.html";
  WriteBytes(page, "<html></html>");
  EXPECT_EQ(ShellOpen(*app, page, "Open"), kShellOk);
  host.openResult = false;
  EXPECT_EQ(ShellOpen(*app, page, "Open"), kShellNoAssociation);
  // The missing file never reached the host, while the refused opening did, so page is listed
  // twice.
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument),
              ElementsAre("https://example.org/", page, page));
}

}  // namespace
}  // namespace tavrik
