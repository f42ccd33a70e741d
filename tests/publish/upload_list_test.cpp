/*
 * Checks how the upload list is made from the project's file types and the HTML folder, down to
 * the remote path of a row. Types come from the [Upload] section, rows from matching them against
 * file names, and the site's own files are added after that. The tests call these functions
 * directly on files they write below root, with no transfer involved.
 */
#include "publish/upload_list.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_app.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AppTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class UploadListTest : public AppTest {};

// A Count of zero or less means the defaults, even if numbered keys exist. Above zero, the keys 1
// to Count are read with their case kept: Count=2 takes png and CSS and ignores the third. A
// missing key still fills a place, so Count=100 alone gives a hundred empty types.
TEST_F(UploadListTest, FileTypesComeFromTheProjectOrTheDefaultThree) {
  struct Case {
    const char* upload;
    std::vector<std::string> types;
  };
  const std::vector<std::string> defaults{"HTM", "HTML", "GIF"};
  const Case cases[] = {
      {"", defaults},
      {"Count=0\r\n1=PNG\r\n", defaults},
      {"Count=-3\r\n1=PNG\r\n", defaults},
      {"Count=2\r\n1=png\r\n2=CSS\r\n3=JS\r\n", {"png", "CSS"}},
      {"Count=100\r\n", std::vector<std::string>(100)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upload);
    UseProject(MakeProject("p" + std::to_string(++n), std::string("[Upload]\r\n") + c.upload));
    EXPECT_EQ(FileTypeList(*app), c.types);
  }
  EXPECT_TRUE(host.calls.empty());
}

// A hundred is the last count accepted, as the table above shows, so 101 is the first to throw.
TEST_F(UploadListTest, MoreThanAHundredTypesIsAnError) {
  UseProject(MakeProject("p", "[Upload]\r\nCount=101\r\n"));
  try {
    FileTypeList(*app);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.description(), "Subscript out of range");
    EXPECT_EQ(e.reason(), "[Upload] Count=101 lists more than 100 file types");
  }
}

// HTM brings A.HTM and b.htm, GIF one file, HTML one, and htm the first two again, which makes six
// rows. HTM does not match index.html. The hidden file and the folder named like a page are left
// out.
TEST_F(UploadListTest, RowsGoTypeByTypeAndAFileOfTwoTypesTwice) {
  const std::string html = root.MakeFolder("site/HTML");
  for (const char* name : {"index.html", "b.htm", "A.HTM", "pic.GIF", "notes.txt", ".hidden.htm"}) {
    root.Write(std::string("site/HTML/") + name, "x");
  }
  root.MakeFolder("site/HTML/folder.htm");
  const std::vector<TransferFile> rows =
      BuildUploadList(html, "faq", {"HTM", "GIF", "HTML", "htm"});
  std::vector<std::string> local;
  std::vector<std::string> remote;
  for (const TransferFile& row : rows) {
    local.push_back(row.localPath.substr(html.size()));
    remote.push_back(row.remotePath);
  }
  EXPECT_THAT(local, ElementsAre("A.HTM", "b.htm", "pic.GIF", "index.html", "A.HTM", "b.htm"));
  EXPECT_THAT(remote, ElementsAre("/faq/A.HTM", "/faq/b.htm", "/faq/pic.GIF", "/faq/index.html",
                                  "/faq/A.HTM", "/faq/b.htm"));
  EXPECT_EQ(rows[0].localPath, html + "A.HTM");
  EXPECT_TRUE(BuildUploadList(root / "missing/", "faq", {"HTM"}).empty());
}

// With HTML the three site files follow index.html; with js only the sitemap is left to add,
// because the type already brought both scripts.
TEST_F(UploadListTest, TheSitesOwnFilesGoWhateverTheTypesOnceEach) {
  const std::string html = root.MakeFolder("site/HTML");
  for (const char* name : {"index.html", "search.js", "search-index.js", "Sitemap.XML", "a.js"}) {
    root.Write(std::string("site/HTML/") + name, "x");
  }
  auto names = [&](const std::vector<std::string>& types) {
    std::vector<std::string> local;
    for (const TransferFile& row : BuildUploadList(html, "faq", types)) {
      local.push_back(row.localPath.substr(html.size()));
    }
    return local;
  };
  EXPECT_THAT(names({"HTML"}),
              ElementsAre("index.html", "search-index.js", "search.js", "Sitemap.XML"));
  EXPECT_THAT(names({"js"}), ElementsAre("a.js", "search-index.js", "search.js", "Sitemap.XML"));
  EXPECT_THAT(SiteFilesBesideTypes(html, {"XML"}), ElementsAre("search-index.js", "search.js"));
}

TEST_F(UploadListTest, RemotePathsJoinTheFolderAndTheName) {
  // Slashes around the folder are not doubled in the result, and a lone slash leaves just the name
  // below the root.
  const std::pair<const char*, const char*> cases[] = {
      {"faq", "/faq/a.htm"}, {"www/faq", "/www/faq/a.htm"}, {"/faq/", "/faq/a.htm"},
      {"/", "/a.htm"},       {"my site", "/my site/a.htm"},
  };
  for (const auto& [uploadTo, expected] : cases) EXPECT_EQ(RemotePath(uploadTo, "a.htm"), expected);
  // Over SFTP a folder is the login's own unless it begins with "/".
  EXPECT_EQ(RemotePath("www/faq", "a.htm", RemoteRoot::Login), "/~/www/faq/a.htm");
  EXPECT_EQ(RemotePath("/var/www/", "a.htm", RemoteRoot::Login), "/var/www/a.htm");
  EXPECT_EQ(RemotePath("", "a.htm", RemoteRoot::Login), "/~/a.htm");
}

}  // namespace
}  // namespace tavrik
