/*
 * Checks copying the open project to another folder, either whole or as a structure with one
 * sample question. SetUp builds and opens the source project that the tests start from. CopyFAQ is
 * driven through the fake host, whose answers must be queued before the call: first the question
 * about content, then the folder. CopyProject takes the folder and the mode directly, and serves
 * the tests about errors, links and permissions. Results are read from disk, and the source is
 * compared with its earlier state where a copy could have touched it.
 */
#include "project/copy_faq.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/startup.h"
#include "core/settings.h"
#include "support/file_checks.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::AllEntries;
using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using ::testing::StartsWith;
using testing::WriteBytes;

constexpr const char* kCopied = "Your FAQ has been copied.  Please verify the settings.";
constexpr const char* kOntoItself = "Can't copy a FAQ onto itself.";

class CopyFaqTest : public AppTest {
 protected:
  // A project with two questions and a heading, templates in its FAQ
  // folder, and a generated site with pictures beside the pages.
  void SetUp() override {
    // The values are chosen to show what a copy changes: the two dates must vanish, Title and
    // Heading get a prefix, and HighFAQNum=7 survives a whole copy but not a structure copy.
    source = MakeProject("src",
                         "[APP]\r\nLastDate=12/1/2026\r\nLastUploadDate=12/2/2026\r\n"
                         "[FAQ]\r\nTitle=My FAQ\r\nHeading=All about it\r\n"
                         "[IO]\r\nHTMLDir=HTML\r\nHighFAQNum=7\r\n"
                         "[Templates]\r\nMain=MAIN.TPL\r\nAnswer=ANSWER.TPL\r\n",
                         "Basics\r\n@Level 1 Heading\r\nFirst?\r\nFAQ00001\r\n"
                         "*Second?\r\nFAQ00006\r\n");
    for (const char* name : {"FAQ00001.TXT", "FAQ00006.TXT", "MAIN.TPL", "ANSWER.TPL"}) {
      WriteBytes(source + "FAQ/" + name, std::string("content of ") + name + "\r\n");
    }
    // Mixed letter case in the extensions matters: a structure copy must pick logo.GIF and
    // site.Css as well as photo.png, and leave out index.html, FAQ00001.HTM and old.bak.
    for (const char* name : {"index.html", "FAQ00001.HTM", "logo.GIF", "photo.png", "shot.JPG",
                             "site.Css", "read.txt", "guide.pdf", "old.bak"}) {
      WriteBytes(source + "HTML/" + name, std::string("bytes of ") + name);
    }
    // Neither this nor the hidden file may turn up in a copy, although both are GIF files that a
    // structure copy would otherwise pick by extension.
    WriteBytes(source + "HTML/sub/deep.gif", "in a subfolder");
    WriteBytes(source + "HTML/.hidden.gif", "hidden");
    Open(source);
  }

  void Open(const std::string& folder) {
    ASSERT_EQ(OpenProject(*app, folder + "TAVRIK.TQA"), "");
    host.Clear();
  }

  // Reads from the file named, not from the open project, so the source and its copy can be
  // compared while the source stays open.
  std::string Key(const std::string& file, const char* section, const char* key) {
    return INIGetSettingString(*app, section, key, file);
  }

  std::string source;
};

TEST_F(CopyFaqTest, CancelOrAnEmptyFolderCopiesNothing) {
  // The input is cancelled with nullopt and left blank with an empty string; both end the copy
  // without a message. Cancel at the first question must end it before a folder is asked for.
  struct Case {
    Answer content;
    bool asked;  // the folder is asked for
    std::optional<std::string> folder;
  } cases[] = {{Answer::Cancel, false, std::nullopt},
               {Answer::Yes, true, std::nullopt},
               {Answer::No, true, ""}};
  // AllEntries lists the names directly in a folder, not those below it. That is enough here,
  // since a copy would add a new folder to the root.
  const std::vector<std::string> before = AllEntries(root.path());
  for (const Case& c : cases) {
    host.Clear();
    host.QueueAnswer(c.content, "Copy content?");
    if (c.asked) host.QueueInput(c.folder);
    EXPECT_EQ(CopyFAQ(*app), std::nullopt);
    EXPECT_THAT(host.Messages(), IsEmpty());
    EXPECT_THAT(host.Questions(), ElementsAre("Copy structure AND content?"));
    EXPECT_EQ(
        host.Texts(HostCall::Kind::Input),
        c.asked ? std::vector<std::string>{"Full path to new folder"} : std::vector<std::string>{});
  }
  EXPECT_EQ(AllEntries(root.path()), before);
}

TEST_F(CopyFaqTest, AWholeCopyTakesEveryFileAndBecomesACopyOfItsOwn) {
  // With the final separator and without it: the same folder.
  for (const std::string& typed : {root / "whole", root / "other/"}) {
    host.Clear();
    host.QueueAnswer(Answer::Yes, "Copy content?");
    host.QueueInput(typed);
    // The result is expected with the separator either way: "whole" becomes "whole/", while
    // "other/" stays as it is.
    const std::string folder = typed.back() == '/' ? typed : typed + "/";
    ASSERT_EQ(CopyFAQ(*app), folder + "TAVRIK.TQA") << typed;
    EXPECT_THAT(host.Messages(), ElementsAre(kCopied));
    EXPECT_FALSE(host.busy);

    EXPECT_EQ(AllEntries(folder), (std::vector<std::string>{"FAQ", "HTML", "TAVRIK.TQA"}));
    // The names are compared first, so the loop below needs to look only at contents.
    EXPECT_EQ(AllEntries(folder + "FAQ"), AllEntries(source + "FAQ"));
    for (const std::string& name : AllEntries(source + "FAQ")) {
      EXPECT_EQ(ReadBytes(folder + "FAQ/" + name), ReadBytes(source + "FAQ/" + name)) << name;
    }
    // Files only, and no hidden ones.
    EXPECT_EQ(
        AllEntries(folder + "HTML"),
        (std::vector<std::string>{"FAQ00001.HTM", "guide.pdf", "index.html", "logo.GIF", "old.bak",
                                  "photo.png", "read.txt", "shot.JPG", "site.Css"}));
    const std::string copy = folder + "TAVRIK.TQA";
    EXPECT_EQ(Key(copy, "FAQ", "Title"), "COPY OF My FAQ");
    EXPECT_EQ(Key(copy, "FAQ", "Heading"), "COPY OF All about it");
    EXPECT_EQ(Key(copy, "IO", "HTMLDir"), "HTML");
    // The number stays at 7 because the copy holds the same answers, up to FAQ00006.
    EXPECT_EQ(Key(copy, "IO", "HighFAQNum"), "7");
    // The raw bytes are searched because the keys must be gone, not just blank. Neither name
    // contains the other, so each needs its own search.
    EXPECT_THAT(ReadBytes(copy), Not(HasSubstr("LastDate")));
    EXPECT_THAT(ReadBytes(copy), Not(HasSubstr("LastUploadDate")));
  }
  // The project copied is as it was.
  EXPECT_EQ(Key(source + "TAVRIK.TQA", "FAQ", "Title"), "My FAQ");
  EXPECT_EQ(Key(source + "TAVRIK.TQA", "APP", "LastDate"), "12/1/2026");
}

TEST_F(CopyFaqTest, AStructureCopyKeepsFullPathTemplatesNamedAndStartsWithOneSample) {
  // Main and Answer are pointed at a template set outside the project. The copy must then take the
  // set's files and leave behind the MAIN.TPL and ANSWER.TPL that SetUp put in the FAQ folder.
  const std::string set = programDir() + "TEMPLATE/Modern/";
  WriteBytes(set + "main.tpl", "the set's main page");
  WriteBytes(set + "answer.tpl", "the set's answer page");
  WriteBytes(source + "FAQ/FullFaq.tpl", "the full page");
  ASSERT_TRUE(INIWriteSetting(*app, "Templates", "Main", set + "main.tpl", source + "TAVRIK.TQA"));
  ASSERT_TRUE(
      INIWriteSetting(*app, "Templates", "Answer", set + "answer.tpl", source + "TAVRIK.TQA"));
  // Found in another letter case, as generation finds it.
  ASSERT_TRUE(INIWriteSetting(*app, "Templates", "FullFAQ", "FULLFAQ.TPL", source + "TAVRIK.TQA"));

  host.QueueAnswer(Answer::No, "Copy content?");
  host.QueueInput(root / "shell");
  const std::string folder = root / "shell/";
  ASSERT_EQ(CopyFAQ(*app), folder + "TAVRIK.TQA");
  EXPECT_THAT(host.Messages(), ElementsAre(kCopied));

  // The template files arrive under the spelling they have on disk, so FullFaq.tpl is not renamed
  // to match the setting. FAQ00006.TXT is missing because the source's questions are not taken
  // along.
  EXPECT_EQ(AllEntries(folder + "FAQ"),
            (std::vector<std::string>{"FAQ00001.TXT", "FullFaq.tpl", "TAVRIK.TXT", "answer.tpl",
                                      "main.tpl"}));
  EXPECT_EQ(ReadBytes(folder + "FAQ/main.tpl"), "the set's main page");
  EXPECT_EQ(ReadBytes(folder + "FAQ/TAVRIK.TXT"), "Sample Question\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "Sample answer to sample question\r\n");
  // Pictures, style sheets, text and PDF files; no pages.
  EXPECT_EQ(AllEntries(folder + "HTML"),
            (std::vector<std::string>{"guide.pdf", "logo.GIF", "photo.png", "read.txt", "shot.JPG",
                                      "site.Css"}));
  const std::string copy = folder + "TAVRIK.TQA";
  // The setting keeps its full path even though a copy of the same template now lies in the new
  // FAQ folder.
  EXPECT_EQ(Key(copy, "Templates", "Main"), set + "main.tpl");
  EXPECT_EQ(Key(copy, "Templates", "FullFAQ"), "FULLFAQ.TPL");
  // The source's 7 is dropped, as the copy starts again with FAQ00001 as its one answer.
  EXPECT_EQ(Key(copy, "IO", "HighFAQNum"), "2");
  EXPECT_EQ(Key(copy, "FAQ", "Title"), "COPY OF My FAQ");

  // Opening the result shows that the sample list and the project file work together as a real
  // project.
  Open(folder);
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Sample Question", "FAQ00001"}));
}

TEST_F(CopyFaqTest, ATemplateThatCannotBeFoundIsReported) {
  // The project file still names ANSWER.TPL, so the copy meets a setting without a file. It must
  // fail with the full path in the message rather than leave the template out.
  ASSERT_TRUE(fs::remove(source + "FAQ/ANSWER.TPL"));
  EXPECT_EQ(CopyProject(*app, root / "shell", CopyMode::StructureOnly), std::nullopt);
  ASSERT_THAT(host.Messages(), ElementsAre(StartsWith("Error: 53 in: CopyFAQ\r\n")));
  EXPECT_THAT(host.Messages()[0], HasSubstr(source + "FAQ/ANSWER.TPL"));
  // The busy state must be cleared on the error path too, not just after a finished copy.
  EXPECT_FALSE(host.busy);
}

TEST_F(CopyFaqTest, ACopyOntoTheProjectOrIntoItIsRefusedAndWritesNothing) {
  fs::create_symlink(source, root / "link-to-src");
  // A folder whose FAQ folder is the project's own, through a link.
  root.MakeFolder("sneaky");
  fs::create_symlink(source + "FAQ", root / "sneaky/FAQ");
  // A project whose web pages go to a folder of their own outside it.
  const std::string site = root.MakeFolder("www/HTML");
  // The project is opened again after this change so that the copy sees the new site folder; from
  // here on the pages lie outside the project folder.
  ASSERT_TRUE(INIWriteSetting(*app, "IO", "HTMLDir", site, source + "TAVRIK.TQA"));
  Open(source);
  const std::vector<std::string> before = AllEntries(source);
  const std::string list = ReadBytes(source + "FAQ/Tavrik.TXT");

  // Comparing path text would miss several of these. link-to-src is the project under another
  // name, and sneaky shares its FAQ folder through a link. Copying to www would put the pages in
  // www/HTML, which is the project's own site folder.
  for (const std::string& target : {source, source.substr(0, source.size() - 1), source + "sub/new",
                                    source + "FAQ", source + "HTML/x", root / "link-to-src",
                                    root / "sneaky", site, site + "inside", root / "www"}) {
    host.Clear();
    EXPECT_EQ(CopyProject(*app, target, CopyMode::Whole), std::nullopt) << target;
    EXPECT_THAT(host.Messages(), ElementsAre(kOntoItself)) << target;
  }
  EXPECT_EQ(AllEntries(source), before);
  EXPECT_FALSE(fs::exists(source + "sub"));
  EXPECT_FALSE(fs::exists(site + "inside"));
  // No FAQ folder or project file may be left in www, so the refusal must come before anything is
  // created.
  EXPECT_THAT(AllEntries(root / "www"), ElementsAre("HTML"));
  EXPECT_EQ(ReadBytes(source + "FAQ/Tavrik.TXT"), list);
  EXPECT_EQ(Key(source + "TAVRIK.TQA", "FAQ", "Title"), "My FAQ");
}

TEST_F(CopyFaqTest, AFolderThatCannotBeMadeIsNamed) {
  WriteBytes(root / "plain-file", "not a folder");
  // A folder cannot be made below a regular file, whatever the user's rights, so the failure is
  // certain. The message shows the folder with a final separator although none was passed.
  EXPECT_EQ(CopyProject(*app, root / "plain-file/copy", CopyMode::Whole), std::nullopt);
  EXPECT_THAT(host.Messages(), ElementsAre("Unable to create " + root / "plain-file/copy/" +
                                           "\r\n\r\nTry creating it manually, then copy the FAQ "
                                           "again."));
}

TEST_F(CopyFaqTest, ALinkInTheTargetIsReplacedNeverWrittenThrough) {
  const std::string folder = root.MakeFolder("dest");
  const std::string victim = root / "victim.txt";
  WriteBytes(victim, "keep me");
  fs::create_directories(folder + "FAQ");
  // Both links lead to the same victim, so one comparison of its bytes covers the answer file and
  // the project file. The first is replaced by a copied file, the second by a project file with
  // changed settings.
  fs::create_symlink(victim, folder + "FAQ/FAQ00001.TXT");
  fs::create_symlink(victim, folder + "TAVRIK.TQA");
  // A file that matches nothing in the source must survive, as copying into an existing folder
  // does not empty it.
  WriteBytes(folder + "FAQ/mine.txt", "the user's own");

  ASSERT_EQ(CopyProject(*app, folder, CopyMode::Whole), folder + "TAVRIK.TQA");
  EXPECT_EQ(ReadBytes(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(folder + "FAQ/FAQ00001.TXT"));
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "content of FAQ00001.TXT\r\n");
  EXPECT_FALSE(fs::is_symlink(folder + "TAVRIK.TQA"));
  EXPECT_EQ(Key(folder + "TAVRIK.TQA", "FAQ", "Title"), "COPY OF My FAQ");
  EXPECT_EQ(ReadBytes(folder + "FAQ/mine.txt"), "the user's own");
}

TEST_F(CopyFaqTest, ACopyIsNoMoreOpenThanItsSource) {
  ASSERT_EQ(::chmod((source + "TAVRIK.TQA").c_str(), 0600), 0);
  ASSERT_EQ(::chmod((source + "FAQ/FAQ00001.TXT").c_str(), 0640), 0);
  const std::string folder = root / "perm/";
  ASSERT_TRUE(CopyProject(*app, folder, CopyMode::Whole));
  const auto mode = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  };
  // The project file must match its source exactly, while for the answer only the bits for other
  // users are checked: 0640 gives them nothing, so the copy must not either.
  EXPECT_EQ(mode(folder + "TAVRIK.TQA"), 0600u);
  EXPECT_EQ(mode(folder + "FAQ/FAQ00001.TXT") & 0007, 0u);
  // Its owner may go on editing a copy of a read-only file.
  ASSERT_EQ(::chmod((source + "FAQ/FAQ00006.TXT").c_str(), 0444), 0);
  // This second copy goes over the files of the first. The source's 0444 lacks the owner's write
  // bit, so the copy has to add it to reach 0600 in the masked check.
  ASSERT_TRUE(CopyProject(*app, folder, CopyMode::Whole));
  EXPECT_EQ(mode(folder + "FAQ/FAQ00006.TXT") & 0600, 0600u);
}

}  // namespace
}  // namespace tavrik
