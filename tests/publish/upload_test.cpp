/*
 * Checks a whole upload from the menu or the button down to the transfer, with a scripted server
 * that records logins, sends and removals. Settings and questions come first, then the file list,
 * then the login and last the sends, so a stop at an early stage leaves no session behind. Content
 * marks kept in the project folder decide which files are due, which is why many tests upload
 * twice and compare what went the second time. Answers for the host must be queued before the
 * upload that asks for them.
 */
#include "publish/upload.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/paths.h"
#include "generator/generation.h"
#include "generator/site_fixture.h"
#include "publish/change_marks.h"
#include "publish/scramble.h"
#include "support/scripted_transfer.h"

namespace tavrik {
namespace {

using ::tavrik::testing::Entries;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScriptedTransfer;
using ::tavrik::testing::SetModifiedAgo;
using ::tavrik::testing::SiteTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

constexpr const char* kPassword = "Zq7 clear-pass";
// LastUploadDate and the log line are compared with this to the second, which works only while the
// clock under test stands still.
constexpr const char* kNow = "12/22/2026 1:19:21 PM";

KeyModifiers Keys(bool shift, bool ctrl, bool alt = false) {
  KeyModifiers keys;
  keys.shift = shift;
  keys.ctrl = ctrl;
  keys.alt = alt;
  return keys;
}

// Every file below `folder` and what it holds.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

class UploadTest : public SiteTest {
 protected:
  // OldHTML is 0 so that uploads do not stop to ask about outdated HTML. The last line drops
  // whatever the setup itself recorded, since tests compare the host's calls exactly.
  void SetUp() override {
    SiteTest::SetUp();
    Set("WebSite", "FTPSite", "ftp.example.org");
    Set("WebSite", "UserName", "me");
    Set("WebSite", "UploadTo", "faq");
    Set("App", "OldHTML", "0");
    ASSERT_TRUE(StorePassword(*app, kPassword));
    host.Clear();
  }
  // The clear password is in no file the program wrote and in nothing it
  // showed.
  void TearDown() override {
    // The checks run before the base class tears down, while the files and recorded calls of the
    // test can still be read.
    for (const auto& [path, bytes] : FilesBelow(root.path())) {
      EXPECT_EQ(bytes.find(kPassword), std::string::npos) << path;
    }
    for (const HostCall& call : host.calls) {
      EXPECT_EQ((call.text + call.title).find(kPassword), std::string::npos) << call.text;
    }
    SiteTest::TearDown();
  }

  std::string WritePage(const std::string& name, const std::string& bytes) {
    return root.Write("faq/HTML/" + name, bytes);
  }
  void WritePages(int count) {
    for (int i = 1; i <= count; ++i) {
      WritePage("p" + std::to_string(i) + ".htm", "<p>page " + std::to_string(i) + "</p>");
    }
  }
  UploadEnd Menu(StaleFiles stale = StaleFiles::AsSet) {
    return UploadAll(*app, server.Factory(), stale);
  }
  UploadEnd Button(KeyModifiers keys) { return UploadButtonMouseUp(*app, keys, server.Factory()); }
  // The remote paths sent by the uploads since the last call.
  std::vector<std::string> Sent() {
    // Two uploads of two files move seen_ from 0 to 2 to 4, and a call returns just the new part.
    // If a test skips the call after an upload, those paths show up in the next result.
    std::vector<std::string> sent(server.sent.begin() + static_cast<long>(seen_),
                                  server.sent.end());
    seen_ = server.sent.size();
    return sent;
  }
  std::vector<std::string> Labels() const { return host.Texts(HostCall::Kind::Progress); }

  ScriptedTransfer server;

 private:
  std::size_t seen_ = 0;
};

// The pages come before the GIF because rows follow the order of the types HTM, HTML, GIF. The
// port is 0 when the address names none, and two connections are used when the setting is missing.
// The second upload finds no file due but still logs in, which makes two sessions.
TEST_F(UploadTest, TheFirstUploadSendsEveryFileAndTheSecondNone) {
  WritePages(2);
  WritePage("logo.GIF", "GIF89a");
  WritePage("notes.txt", "not a listed type");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p1.htm", "/faq/p2.htm", "/faq/logo.GIF"));
  EXPECT_EQ(server.files["/faq/logo.GIF"], "GIF89a");
  ASSERT_EQ(server.targets.size(), 1u);
  const TransferTarget& target = server.targets[0];
  EXPECT_EQ(target.scheme, "ftp");
  EXPECT_EQ(target.host, "ftp.example.org");
  EXPECT_EQ(target.port, 0);
  EXPECT_EQ(target.userName, "me");
  EXPECT_EQ(target.password, kPassword);
  EXPECT_EQ(target.connections, 2);
  EXPECT_EQ(server.closes, 1);
  EXPECT_EQ(Setting("App", "LastUploadDate"), kNow);
  EXPECT_THAT(host.Texts(HostCall::Kind::ProgressCaption), ElementsAre("Uploading your FAQ"));
  EXPECT_THAT(Labels(), ElementsAre("Preparing upload list", "Establishing internet connection ...",
                                    "Connected.  Locating ftp.example.org",
                                    "p1.htm  (1 of 3 files)", "p2.htm  (2 of 3 files)",
                                    "logo.GIF  (3 of 3 files)", "Sent 3 of 3 files"));
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(app->headlessView.mainEnabled);
  EXPECT_TRUE(root.Exists(std::string("faq/") + kUploadStateName));

  // Nothing changed: the server is logged in to, and nothing is sent.
  host.Clear();
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(server.sessions, 2);
}

TEST_F(UploadTest, ACreateThatChangesNothingMakesNothingDueAndAnEditOnlyThePagesItChanged) {
  SetEntries({{"First question?", "FAQ00001"}, {"Second question?", "FAQ00002"}});
  WriteFaq("FAQ00001.TXT", "One answer.");
  WriteFaq("FAQ00002.TXT", "Another answer.");
  ASSERT_TRUE(MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite));
  EXPECT_EQ(Menu(), UploadEnd::Done);
  const std::vector<std::string> first = Sent();
  EXPECT_GE(first.size(), 3u);

  // Every page is written again, a second later, with the same bytes.
  for (const auto& [path, bytes] : FilesBelow(project + "HTML")) SetModifiedAgo(path, 100);
  // The loop gave the present pages older times, so the rewritten ones differ in time and only
  // their bytes can say that nothing is due.
  ASSERT_TRUE(MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite));
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), IsEmpty());

  const std::map<std::string, std::string> before = FilesBelow(project + "HTML");
  WriteFaq("FAQ00002.TXT", "Another answer, now longer.");
  ASSERT_TRUE(MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite));
  // The expected list is worked out from the bytes before and after. at() throws if the second run
  // made a page that was not there before, and the check for FAQ00002.htm guards against an empty
  // list, which would match an upload of nothing. Order is ignored because this list goes by path
  // and the upload by type.
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : FilesBelow(project + "HTML")) {
    if (before.at(path) != bytes) changed.push_back("/faq/" + GetNamePart(path));
  }
  ASSERT_THAT(changed, ::testing::Contains("/faq/FAQ00002.htm"));
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), UnorderedElementsAreArray(changed));
}

// UploadAllFiles outlives the upload that set it. Ctrl turns it on, so the menu sends both
// unchanged pages again, and the next plain press turns it off and sends nothing.
TEST_F(UploadTest, CtrlSendsEveryFileAndTheMenuKeepsWhatTheButtonLastSet) {
  WritePages(2);
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_EQ(Sent().size(), 2u);
  host.QueueAnswer(Answer::OK, "Upload FAQ?");
  EXPECT_EQ(Button(Keys(false, true)), UploadEnd::Done);
  EXPECT_THAT(host.Questions(), ElementsAre("Upload your entire FAQ (ALL FILES)?"));
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_TRUE(app->UploadAllFiles);
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_EQ(Sent().size(), 2u);

  host.Clear();
  host.QueueAnswer(Answer::OK, "Upload FAQ?");
  EXPECT_EQ(Button(Keys(false, false)), UploadEnd::Done);
  EXPECT_THAT(host.Questions(), ElementsAre("Upload your entire FAQ?"));
  EXPECT_FALSE(app->UploadAllFiles);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(UploadTest, TheButtonAsksUnlessConfirmUploadIsSetAndOtherKeysDoNothing) {
  WritePages(1);
  host.QueueAnswer(Answer::Cancel, "Upload FAQ?");
  EXPECT_EQ(Button(Keys(false, false)), UploadEnd::Stopped);
  EXPECT_EQ(server.sessions, 0);

  // No answer is queued for these presses, and the count at the end shows that only the first
  // press asked.
  for (KeyModifiers keys : {Keys(false, false, true), Keys(true, true), Keys(true, true, true)}) {
    EXPECT_EQ(Button(keys), UploadEnd::Stopped);
  }
  EXPECT_EQ(server.sessions, 0);

  Set("Confirm", "Upload", "no");
  EXPECT_EQ(Button(Keys(false, false)), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p1.htm"));
  EXPECT_EQ(host.Questions().size(), 1u);
}

// Shift or Ctrl has to be the sole key held; Alt, or two keys together, leads to nothing.
TEST_F(UploadTest, TheModifierRule) {
  const std::pair<KeyModifiers, UploadButtonAction> cases[] = {
      {Keys(false, false), UploadButtonAction::ChangedFiles},
      {Keys(true, false), UploadButtonAction::SelectedEntry},
      {Keys(false, true), UploadButtonAction::AllFiles},
      {Keys(false, false, true), UploadButtonAction::Nothing},
      {Keys(true, true), UploadButtonAction::Nothing},
      {Keys(true, false, true), UploadButtonAction::Nothing},
      {Keys(true, true, true), UploadButtonAction::Nothing},
  };
  for (const auto& [keys, action] : cases) EXPECT_EQ(UploadButtonActionFor(keys), action);
}

// Index 1 has a page: it goes once, and the second press logs in but finds it unchanged. Index 0
// is a heading and ends without a word, and index 2 names a page that is not on disk, which gives
// a message. Neither of those connects, so the sessions stay at two. other.htm is new as well but
// is not sent.
TEST_F(UploadTest, ShiftSendsTheSelectedEntrysPageIfItChanged) {
  SetEntries({{"Heading", "@Level 1 Heading"}, {"A question?", "FAQ00001"}, {"Gone?", "FAQ00009"}});
  WritePage("FAQ00001.htm", "<p>one</p>");
  WritePage("other.htm", "<p>other</p>");
  Set("App", "OldHTML", "1");  // not looked at

  app->ListIndex = 1;
  EXPECT_EQ(Button(Keys(true, false)), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/FAQ00001.htm"));
  EXPECT_THAT(host.Texts(HostCall::Kind::ProgressCaption), ElementsAre("Uploading the file:"));
  EXPECT_EQ(Labels().front(), project + "HTML/FAQ00001.htm");
  EXPECT_EQ(Button(Keys(true, false)), UploadEnd::Done);
  EXPECT_THAT(Sent(), IsEmpty());

  app->ListIndex = 0;
  host.Clear();
  EXPECT_EQ(Button(Keys(true, false)), UploadEnd::Stopped);
  EXPECT_TRUE(host.calls.empty());

  app->ListIndex = 2;
  EXPECT_EQ(Button(Keys(true, false)), UploadEnd::Stopped);
  EXPECT_THAT(host.Messages(), ElementsAre("Can't locate file: " + project + "HTML/FAQ00009.htm"));
  EXPECT_EQ(server.sessions, 2);
}

TEST_F(UploadTest, CancelAfterTheThirdOfFiveKeepsWhatWasSentAndRecordsTheDate) {
  WritePages(5);
  // The index counts from zero, so 2 is the third file. The request arrives when that file has
  // gone, and the upload stops before the fourth.
  server.onSent = [this](std::size_t index) {
    if (index == 2) host.cancelRequested = true;
  };
  EXPECT_EQ(Menu(), UploadEnd::Stopped);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p1.htm", "/faq/p2.htm", "/faq/p3.htm"));
  EXPECT_EQ(Setting("App", "LastUploadDate"), kNow);
  const std::vector<std::string> cancel = host.Texts(HostCall::Kind::CancelButton);
  ASSERT_FALSE(host.calls.empty());
  // Starts as true so that an upload which makes no CancelButton call fails the check; otherwise
  // the last call decides.
  bool lastCancelShown = true;
  for (const HostCall& call : host.calls) {
    if (call.kind == HostCall::Kind::CancelButton) lastCancelShown = call.flag;
  }
  EXPECT_FALSE(lastCancelShown);

  // The test does not reset cancelRequested, so a request left from the last upload must not stop
  // this one. p1 to p3 were marked as sent, which leaves two files due.
  server.onSent = nullptr;
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p4.htm", "/faq/p5.htm"));
}

// A failure leaves LastUploadDate alone, unlike the cancel above, which records it; a date set
// beforehand makes that visible. The transfer is closed even when the login fails.
TEST_F(UploadTest, ARefusedLoginShowsTheServersReplyAndChangesNothing) {
  app->Context.DebugMode = true;
  WritePages(2);
  Set("App", "LastUploadDate", "1/2/2026 3:04:05 AM");
  server.loginError = AppError::Foreign(530, "530 Authentication failed.");
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(host.Messages(),
              ElementsAre("530 Authentication failed.\r\n(Error #: 530 in: frmMAIN:UploadAll)"));
  EXPECT_EQ(Setting("App", "LastUploadDate"), "1/2/2026 3:04:05 AM");
  EXPECT_EQ(
      ReadBytes(project + "Tavrik.LOG"),
      std::string(kNow) + ": Error: 530 in: frmMAIN:UploadAll\r\n530 Authentication failed.\r\n");
  EXPECT_EQ(server.closes, 1);
  EXPECT_TRUE(app->headlessView.mainEnabled);
  // The report comes first, then the progress window goes.
  EXPECT_EQ(host.calls.back().kind, HostCall::Kind::HideProgress);

  // The button's own form names the button.
  host.Clear();
  host.QueueAnswer(Answer::OK, "Upload FAQ?");
  server.loginError.reset();
  // The first page goes, the second is refused and the upload ends there. The mark of p1 survives
  // the failure, so the next upload sends p2 alone.
  server.sendErrors.emplace("/faq/p2.htm", AppError::Foreign(550, "550 Permission denied."));
  EXPECT_EQ(Button(Keys(false, false)), UploadEnd::Failed);
  EXPECT_THAT(host.Messages(),
              ElementsAre("550 Permission denied.\r\n(Error #: 550 in: frmMAIN:UploadAll)"));
  // The first page went and is recorded; the date is not.
  EXPECT_THAT(Sent(), ElementsAre("/faq/p1.htm"));
  EXPECT_EQ(Setting("App", "LastUploadDate"), "1/2/2026 3:04:05 AM");
  server.sendErrors.clear();
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p2.htm"));
}

// A send that fails may leave the server's copy cut short: that file is due
// again, even when its bytes are those of its last whole send.
TEST_F(UploadTest, AFileWhoseSendFailedIsDueAgainWhateverItsBytes) {
  // After both pages have gone, a full upload is cut at p1, which ends it before p2. The next one
  // sends p1 again although it did not change, and is cut at the edited p2. With the edit undone,
  // p2 has the bytes of its first send and still goes, so a failed send must void the old mark.
  WritePages(2);
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_EQ(Sent().size(), 2u);
  const AppError cut = AppError::Foreign(426, "426 Transfer aborted.");

  // Every file again, and the first is cut.
  app->UploadAllFiles = true;
  server.sendErrors.emplace("/faq/p1.htm", cut);
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  // An edit whose send is cut, then the edit undone.
  app->UploadAllFiles = false;
  server.sendErrors.clear();
  server.sendErrors.emplace("/faq/p2.htm", cut);
  WritePage("p2.htm", "<p>page 2, edited</p>");
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p1.htm"));
  server.sendErrors.clear();
  WritePage("p2.htm", "<p>page 2</p>");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/p2.htm"));
  host.Clear();
}

// A first upload that gets as far as a failed send leaves kFirstUploadDate in the setting, while
// the password test below stops earlier and leaves it empty.
TEST_F(UploadTest, TheFirstUploadDateStaysWhenTheFirstUploadFails) {
  WritePages(1);
  server.sendErrors.emplace("/faq/p1.htm", AppError::Foreign(550, "550 No."));
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  EXPECT_EQ(Setting("App", "LastUploadDate"), kFirstUploadDate);
  host.Clear();
}

// An empty answer counts as giving up, even though a password is stored. No login, date or state
// file may result. A typed answer then takes the place of the stored password.
TEST_F(UploadTest, AnEmptyPasswordAnswerEndsTheUploadSilently) {
  WritePages(2);
  Set("App", "AskForPassword", "yes");
  host.QueueInput(std::string());
  EXPECT_EQ(Menu(), UploadEnd::Stopped);
  EXPECT_EQ(server.sessions, 0);
  EXPECT_EQ(Setting("App", "LastUploadDate"), "");
  EXPECT_TRUE(host.Boxes().empty());
  ASSERT_EQ(host.Texts(HostCall::Kind::Input).size(), 1u);
  for (const HostCall& call : host.calls) {
    if (call.kind != HostCall::Kind::Input) continue;
    EXPECT_EQ(call.text, "Enter Password");
    EXPECT_EQ(call.title, "Password");
    EXPECT_TRUE(call.flag);
  }
  EXPECT_FALSE(root.Exists(std::string("faq/") + kUploadStateName));

  host.QueueInput(std::string("typed instead"));
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_EQ(server.targets.at(0).password, "typed instead");
}

// The mask has eight asterisks for a password of fourteen characters, so its length does not show
// either.
TEST_F(UploadTest, TheConnectionDetailsBoxMasksThePassword) {
  WritePages(1);
  Set("App", "DebugFTP", "Yes");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Host:\tftp://ftp.example.org/faq/\r\nUser:\tme\r\nPass:\t********\r\n"));
}

TEST_F(UploadTest, MissingSettingsAndOutdatedHtmlStopBeforeAnyConnection) {
  WritePages(1);
  Set("App", "OldHTML", "1");
  host.QueueAnswer(Answer::No, "You're about to upload outdated HTML");
  EXPECT_EQ(Menu(), UploadEnd::Stopped);
  EXPECT_THAT(host.Questions(), ElementsAre("You haven't generated HTML since you last added "
                                            "to/edited your FAQ information.\r\nDo you still want "
                                            "to upload?"));
  Set("App", "OldHTML", "0");
  const std::string missing =
      "Missing FTPSite, UserName, Password or UploadTo information.\r\n"
      "Please click Settings and fill in this info.";
  // One setting at a time is blanked and put back, so each round has a single one missing. Ctrl
  // with Alt would do nothing by the modifier rule, yet the message appears for it too: the
  // settings are checked before the keys.
  for (const char* key : {"FTPSite", "UserName", "Password", "UploadTo"}) {
    SCOPED_TRACE(key);
    const std::string kept = Setting("WebSite", key);
    Set("WebSite", key, "");
    host.Clear();
    EXPECT_EQ(Menu(), UploadEnd::Stopped);
    EXPECT_EQ(Button(Keys(false, true, true)), UploadEnd::Stopped);
    EXPECT_THAT(host.Messages(), ElementsAre(missing, missing));
    Set("WebSite", key, kept);
  }
  EXPECT_EQ(server.sessions, 0);
}

// Deleting p2 locally removes nothing from the server until RemoveStale is set, but its mark is
// kept, so the later upload still knows to remove it. theirs.htm was not sent from here and stays.
// Once p2 is removed, another upload does not ask again. In the last part the argument asks for
// removal with the setting empty, and a 550 reply counts as already gone.
TEST_F(UploadTest, RemoveStaleDeletesOnlyWhatTavrikSentAndIsGoneHere) {
  WritePages(3);
  server.files["/faq/theirs.htm"] = "put there by someone else";
  EXPECT_EQ(Menu(), UploadEnd::Done);
  std::filesystem::remove(project + "HTML/p2.htm");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(server.removed, IsEmpty());

  Set("Upload", "RemoveStale", "1");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(server.removed, ElementsAre("/faq/p2.htm"));
  EXPECT_EQ(server.files.count("/faq/theirs.htm"), 1u);
  EXPECT_EQ(server.files.count("/faq/p1.htm"), 1u);
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_EQ(server.removed.size(), 1u);

  // A file the server no longer has is forgotten; --prune asks for it too.
  Set("Upload", "RemoveStale", "");
  std::filesystem::remove(project + "HTML/p3.htm");
  server.removeErrors.emplace("/faq/p3.htm", AppError::Foreign(550, "550 No such file."));
  EXPECT_EQ(Menu(StaleFiles::Remove), UploadEnd::Done);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(ChangeMarks(project).Missing().empty());
}

// The file has two rows, one for each type. Once the first is sent the file counts as unchanged,
// so the second is skipped, though the label still counts two rows. With UploadAllFiles both rows
// go.
TEST_F(UploadTest, AFileOfTwoTypesGoesOnceUnlessEveryFileIsAsked) {
  WritePage("both.htm", "b");
  Set("Upload", "Count", "2");
  Set("Upload", "1", "HTM");
  Set("Upload", "2", "htm");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/both.htm"));
  EXPECT_THAT(Labels(), ::testing::Contains("both.htm  (1 of 2 files)"));
  app->UploadAllFiles = true;
  EXPECT_EQ(Menu(), UploadEnd::Done);
  EXPECT_THAT(Sent(), ElementsAre("/faq/both.htm", "/faq/both.htm"));
}

// Count=0 falls back to the default three types, and with no page written they match nothing,
// which stops with a message. Count=101 throws while the list is made, which is a failure with an
// error number.
TEST_F(UploadTest, ListProblemsAreSaidBeforeAnyConnection) {
  Set("Upload", "Count", "0");
  EXPECT_EQ(Menu(), UploadEnd::Stopped);
  EXPECT_THAT(host.Messages(), ElementsAre("There is nothing to upload: " + project +
                                           "HTML/ holds no file of the types HTM, HTML, GIF."));
  host.Clear();
  Set("Upload", "Count", "101");
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Subscript out of range\r\n" + project +
                          "Tavrik.TQA: [Upload] Count=101 lists more than 100 file types\r\n"
                          "(Error #: 9 in: frmMAIN:UploadAll)"));
  EXPECT_EQ(server.sessions, 0);
}

TEST_F(UploadTest, TheServerAndHowToReachItComeFromTheSettings) {
  WritePages(1);
  Set("WebSite", "FTPSite", "ftp.example.org:2121");
  Set("WebSite", "FTPSecurity", "tls");
  Set("WebSite", "CAFile", "certs/site.pem");
  Set("WebSite", "Connections", "20");
  // Both uploads have to send the page, whatever the first one marked.
  app->UploadAllFiles = true;
  EXPECT_EQ(Menu(), UploadEnd::Done);
  Set("WebSite", "FTPSite", "sftp://[::1]:2222");
  Set("WebSite", "FTPSecurity", "PLAIN");
  Set("WebSite", "CAFile", "/etc/ssl/site.pem");
  Set("WebSite", "Connections", "1");
  EXPECT_EQ(Menu(), UploadEnd::Done);
  // Connections=20 is cut to 8, and 1 is kept. A relative CAFile is taken from the project folder,
  // an absolute one as it stands. The SFTP folder has no leading slash and so starts at the
  // login's own, hence /~/ in the second path.
  ASSERT_EQ(server.targets.size(), 2u);
  EXPECT_THAT(server.sent, ElementsAre("/faq/p1.htm", "/~/faq/p1.htm"));
  const TransferTarget& ftp = server.targets[0];
  EXPECT_EQ(ftp.host, "ftp.example.org");
  EXPECT_EQ(ftp.port, 2121);
  EXPECT_EQ(ftp.security, FtpSecurity::Required);
  EXPECT_EQ(ftp.caFile, project + "certs/site.pem");
  EXPECT_EQ(ftp.connections, 8);
  EXPECT_EQ(ftp.knownHostsFiles.back(), app->paths.SettingsDir() + "known_hosts");
  const TransferTarget& sftp = server.targets[1];
  EXPECT_EQ(sftp.scheme, "sftp");
  EXPECT_EQ(sftp.host, "::1");
  EXPECT_EQ(sftp.port, 2222);
  EXPECT_EQ(sftp.security, FtpSecurity::Never);
  EXPECT_EQ(sftp.caFile, "/etc/ssl/site.pem");
  EXPECT_EQ(sftp.connections, 1);

  // An unknown host key is the user's question.
  host.QueueAnswer(Answer::Yes, kUnknownHostKeyTitle);
  EXPECT_TRUE(sftp.trustNewHostKey("::1", "SHA256:abc"));
  EXPECT_THAT(host.Questions().back(), ::testing::HasSubstr("SHA256:abc"));

  host.Clear();
  Set("WebSite", "FTPSecurity", "SSL");
  EXPECT_EQ(Menu(), UploadEnd::Failed);
  EXPECT_THAT(host.Messages(), ElementsAre("WebSite/FTPSecurity is \"SSL\": it must be \"TLS\", "
                                           "\"PLAIN\" or empty.\r\n(Error #: 5 in: "
                                           "frmMAIN:UploadAll)"));
}

// Port 0 means that none was given. Spaces around the address, a user name before the host and a
// path after it are dropped, the scheme is put in lower case, and brackets set an IPv6 host apart
// from its port.
TEST(ServerAddressTest, HostPortAndScheme) {
  struct Case {
    const char* site;
    const char* scheme;
    const char* host;
    int port;
  };
  const Case cases[] = {
      {"ftp.example.org", "ftp", "ftp.example.org", 0},
      {" ftp.example.org:2121 ", "ftp", "ftp.example.org", 2121},
      {"FTP://ftp.example.org/www", "ftp", "ftp.example.org", 0},
      {"sftp://me@example.org:22", "sftp", "example.org", 22},
      {"[2001:db8::1]", "ftp", "2001:db8::1", 0},
      {"[::1]:21", "ftp", "::1", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const ServerAddress a = ParseServerAddress(c.site);
    EXPECT_EQ(a.scheme, c.scheme);
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
  }
  // A port must be a whole number from 1 to 65535, so 0, 65536 and 21x are refused, as are a
  // missing host, an open bracket and a space inside.
  for (const char* bad : {"host:", "host:0", "host:65536", "host:21x", "ftp://", "[::1", "a b"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseServerAddress(bad), AppError);
  }
}

}  // namespace
}  // namespace tavrik
