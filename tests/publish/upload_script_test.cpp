/*
 * Checks the upload that feeds a script to a command-line FTP client. UploadScript builds the
 * lines and ScriptText joins them, which the first test checks without running anything. The
 * fixture then puts a small shell script on PATH as the client and compares what it read from
 * standard input, and the last test runs the real client against a server. PATH belongs to the
 * whole process, so the fixture has to put it back after its tests.
 */
#include "publish/upload_script.h"

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "publish/scramble.h"
#include "publish/upload.h"
#include "support/ftp_server.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AppTest;
using ::tavrik::testing::FilesContaining;
using ::tavrik::testing::FtpServer;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::WriteBytes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The spaces matter: the folder must come out escaped in the script, while the password line is
// sent as it is.
UploadSettings Settings() {
  UploadSettings s;
  s.FTPSite = "ftp.example.org:2121";
  s.UserName = "me";
  s.Password = "pass word";
  s.UploadTo = "my site";
  return s;
}

// The order carries meaning. The folder is made before cd, and binary and prompt come before the
// transfers so that bytes stay unchanged and the client does not ask about each file. The old
// files are deleted before the new ones go. A type gives two mdel patterns, upper and lower case,
// but one mput pattern that takes either case per letter: gif becomes *.[Gg][Ii][Ff].
TEST(UploadScriptTest, TheScriptLineByLine) {
  const std::vector<std::string> lines =
      UploadScript(Settings(), "/home/me/My FAQ/HTML/", {"HTM", "gif"}, true);
  EXPECT_THAT(lines, ElementsAre("open ftp.example.org 2121", "me", "pass word", "mkdir my\\ site",
                                 "cd my\\ site", "binary", "prompt", "mdel *.HTM", "mdel *.htm",
                                 "mdel *.GIF", "mdel *.gif", "lcd /home/me/My\\ FAQ/HTML/",
                                 "mput *.[Hh][Tt][Mm]", "mput *.[Gg][Ii][Ff]", "bye"));
  EXPECT_EQ(ScriptText({"open a", "bye"}), "open a\nbye\n");

  // Folders are made one level at a time, since a server may refuse www/faq while www is missing.
  // Without a port, open gets the host alone.
  UploadSettings plain = Settings();
  plain.FTPSite = "ftp.example.org";
  plain.UploadTo = "www/faq";
  EXPECT_THAT(UploadScript(plain, "/srv/html/", {"HTML"}, false, PasswordLine::Masked),
              ElementsAre("open ftp.example.org", "me", "********", "mkdir www", "mkdir www/faq",
                          "cd www/faq", "binary", "prompt", "lcd /srv/html/",
                          "mput *.[Hh][Tt][Mm][Ll]", "bye"));
  plain.UploadTo = "/top//faq/";
  // With no types and no deleting, entries 0 to 2 are the login, 3 and 4 the two mkdir lines, 5 is
  // cd and 8 is lcd. The doubled slash is folded for mkdir but kept in cd.
  const std::vector<std::string> odd = UploadScript(plain, "/it's \"q\"\\/", {}, false);
  EXPECT_THAT(std::vector<std::string>(odd.begin() + 3, odd.begin() + 6),
              ElementsAre("mkdir /top", "mkdir /top/faq", "cd /top//faq/"));
  EXPECT_EQ(odd[8], "lcd /it\\'s\\ \\\"q\\\"\\\\/");
}

// The command-line method with a stand-in for the FTP client, found on
// PATH as "tnftp": it keeps what it was fed.
class UploadClientTest : public AppTest {
 protected:
  void SetUp() override {
    folder_ = MakeProject("faq",
                          "[WebSite]\r\nFTPSite=ftp.example.org\r\nUserName=me\r\nUploadTo=faq\r\n"
                          "[App]\r\nUploadMethod=script\r\n[Upload]\r\nCount=1\r\n1=HTM\r\n");
    UseProject(folder_);
    ASSERT_TRUE(StorePassword(*app, kPassword));
    root.Write("faq/HTML/a.htm", "<p>a</p>");
    fed_ = root / "client/fed.txt";
    // The script writes its arguments to one file and its standard input to another. It calls
    // /bin/cat by full path because PATH will hold nothing but this script's own folder.
    const std::string client =
        root.Write("client/bin/tnftp", "#!/bin/sh\necho \"$@\" > \"" + root / "client/args.txt" +
                                           "\"\nexec /bin/cat > \"" + fed_ + "\"\n");
    chmod(client.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (root / "client/bin").c_str(), 1);
    host.Clear();
  }
  // Runs after the tests whose upload fails too, so the password checks cover those paths as well.
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    EXPECT_EQ(ReadBytes(folder_ + kScriptCopyName).find(kPassword), std::string::npos);
    EXPECT_FALSE(root.Exists("faq/HTML/UPLOAD.SCR"));
    for (const HostCall& call : host.calls) EXPECT_EQ(call.text.find(kPassword), std::string::npos);
    AppTest::TearDown();
  }
  std::string Fed() const { return ReadBytes(fed_); }

  static constexpr const char* kPassword = "s3cret for the client";
  std::string folder_;
  std::string fed_;

 private:
  std::string savedPath_;
};

TEST_F(UploadClientTest, TheClientIsFedTheScriptWhileTheUploadingWindowShows) {
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Done);
  UploadSettings settings = ReadUploadSettings(*app);
  EXPECT_EQ(Fed(), ScriptText(UploadScript(settings, app->Context.HtmlDir, {"HTM"}, false)));
  // The comparison above would also hold if the password were absent from both sides, so it is
  // looked for by itself.
  EXPECT_THAT(Fed(), HasSubstr(std::string("\n") + kPassword + "\n"));
  EXPECT_EQ(ReadBytes(root / "client/args.txt"), "-N /dev/null\n");
  EXPECT_THAT(host.Texts(HostCall::Kind::UploadingWindow),
              ElementsAre("Uploading your FAQ to faq at ftp.example.org", ""));
  EXPECT_TRUE(app->headlessView.mainVisible);
  EXPECT_TRUE(app->headlessView.mainEnabled);
  EXPECT_TRUE(host.Boxes().empty());
  // Nothing is marked as sent, no date recorded, no copy kept.
  EXPECT_FALSE(root.Exists("faq/UPLOAD.STATE"));
  EXPECT_EQ(ProjectString(*app, "App", "LastUploadDate"), "");
  EXPECT_FALSE(root.Exists("faq/UPLOAD.SCR"));
}

// The second upload must remove the copy that the first one left, not merely skip writing a new
// one.
TEST_F(UploadClientTest, DebugUploadKeepsAMaskedCopyInTheProjectFolder) {
  WriteProjectSetting(*app, "App", "DebugUpload", "1");
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Done);
  const std::string copy = ReadBytes(folder_ + kScriptCopyName);
  EXPECT_THAT(copy, HasSubstr("\nme\n********\nmkdir faq\ncd faq\n"));
  // Without it, the copy goes.
  WriteProjectSetting(*app, "App", "DebugUpload", "0");
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Done);
  EXPECT_FALSE(root.Exists("faq/UPLOAD.SCR"));
}

// DebugUpload is on so that the absent copy proves the stop came before the script was written.
TEST_F(UploadClientTest, CancelAtAreYouConnectedRunsNoClient) {
  WriteProjectSetting(*app, "Upload", "ConnectWarning", "1");
  WriteProjectSetting(*app, "App", "DebugUpload", "1");
  host.QueueAnswer(Answer::Cancel, "Are you connected?");
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Stopped);
  EXPECT_THAT(host.Questions(),
              ElementsAre("You must have a live internet connection to upload.\r\n"
                          "If you've already established a connection, click OK.\r\n"
                          "Or establish a connection, then click OK.\r\n"
                          "Or click Cancel, then click U/L again after establishing a "
                          "connection."));
  EXPECT_FALSE(root.Exists("client/fed.txt"));
  EXPECT_FALSE(root.Exists("faq/UPLOAD.SCR"));
}

// The first upload fails on the address although a client is on PATH; the second has a usable
// address, but PATH points to a folder that does not exist.
TEST_F(UploadClientTest, AnSftpAddressOrNoClientIsAnError) {
  WriteProjectSetting(*app, "WebSite", "FTPSite", "sftp://example.org");
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Failed);
  EXPECT_THAT(host.Messages(), ElementsAre("The command-line FTP client cannot upload to "
                                           "sftp://example.org\r\n(Error #: 5 in: "
                                           "frmMAIN:UploadAll)"));
  WriteProjectSetting(*app, "WebSite", "FTPSite", "example.org");
  setenv("PATH", (root / "nothing").c_str(), 1);
  host.Clear();
  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Failed);
  EXPECT_THAT(host.Messages(), ElementsAre(HasSubstr("No command-line FTP client was found")));
}

// The method end to end: Debian's tnftp against a real server.
class UploadClientServerTest : public AppTest {};

// SCRIPT in capitals selects the same method as script above. The two types bring three of the
// pages, including the name with a space, and the sitemap comes on top. The single login shows
// that one session sends them all, and the password must be in no file below root, the kept copy
// included.
TEST_F(UploadClientServerTest, TnftpSendsEveryFileOfTheListedTypesAndTheSiteFilesIntoTheFolder) {
  FtpServer server;
  const std::string folder = MakeProject(
      "my faq", "[WebSite]\r\nFTPSite=127.0.0.1:" + std::to_string(server.port()) +
                    "\r\nUserName=" + std::string(FtpServer::kUser) +
                    "\r\nUploadTo=www/faq\r\n[App]\r\nUploadMethod=SCRIPT\r\nDebugUpload=1\r\n"
                    "[Upload]\r\nCount=2\r\n1=HTM\r\n2=HTML\r\n");
  UseProject(folder);
  ASSERT_TRUE(StorePassword(*app, FtpServer::kPassword));
  // The sitemap is sent whatever the types say.
  const std::map<std::string, std::string> pages = {{"index.html", "<html>main</html>"},
                                                    {"FAQ00001.HTM", "<p>one</p>"},
                                                    {"a b.htm", "<p>b</p>"},
                                                    {"sitemap.xml", "<urlset/>"}};
  for (const auto& [name, bytes] : pages) root.Write("my faq/HTML/" + name, bytes);
  host.Clear();

  EXPECT_EQ(UploadAll(*app, TransferFactory()), UploadEnd::Done);
  for (const auto& [name, bytes] : pages) {
    EXPECT_EQ(ReadBytes(server.root() + "www/faq/" + name), bytes) << name;
  }
  EXPECT_EQ(server.CountEvents("LOGIN tavrik"), 1);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_THAT(FilesContaining(root.path(), FtpServer::kPassword), IsEmpty());
  EXPECT_THAT(ReadBytes(folder + kScriptCopyName), HasSubstr("open 127.0.0.1 "));
}

}  // namespace
}  // namespace tavrik
