// tavrik-cli create on damaged and hostile projects: pages stay inside the
// HTML folder and off the project's own files, names from the project read
// only inside it, and the error reports say which file or setting is wrong.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "cli_runner.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::CliRun;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;

// Runs the built program on projects that were damaged or rigged beforehand, then checks exit
// status, error text and the bytes left on disk. SetUp makes a fresh project with `new`; a test
// changes it through Set and Faq, calls Create, and judges the result with ReadBytes, AllPages or
// a snapshot from Sources. These helpers work on whatever project `folder` names at the time of
// the call. A snapshot must be taken after the damage and before Create, so that a difference can
// only come from the program. The text below marks the outside file: finding it in a page proves
// that the file was read.
constexpr const char* kSecret = "SECRET-1234";

class CliHostileTest : public ::testing::Test {
 protected:
  // A new project with one question, a file outside it that must never be
  // read or written, and the user's own settings folder.
  void SetUp() override {
    // The closing slash is needed, because paths are built by joining strings: without it, folder
    // + "FAQ/" would name a sibling, faqFAQ/.
    folder = temp / "faq/";
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    // Lies beside the project folder, so "../outside/secret.txt" reaches it from the project
    // folder and "../../outside/secret.txt" from a folder inside the project.
    outside = temp.Write("outside/secret.txt", std::string(kSecret) + "\r\n");
    config = temp.MakeFolder("config");
  }

  // Sets a key of the project file, adding it to its section when missing.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    std::string tqa = ReadBytes(ProjectFile());
    // The match is on exact bytes, letter case included. The tests therefore pass APP, although
    // the program's messages say [App].
    const std::size_t header = tqa.find("[" + section + "]\r\n");
    ASSERT_NE(header, std::string::npos) << section;
    // The leading line break keeps the key from matching the tail of a longer key, and starting at
    // the header passes over the same key in earlier sections.
    const std::size_t line = tqa.find("\r\n" + key + "=", header);
    // In the last section this is npos, the largest value, so the comparison below still accepts a
    // key found there.
    const std::size_t next = tqa.find("\r\n[", header + 1);
    if (line != std::string::npos && line < next) {
      // `line` points at the line break before the key, hence the +2. For "\r\nMain=a\r\n" at 10,
      // `end` is 18 and 18 - 10 - 2 = 6 characters, "Main=a", are replaced; both line breaks stay.
      const std::size_t end = tqa.find("\r\n", line + 2);
      tqa.replace(line + 2, end - line - 2, key + "=" + value);
    } else {
      // A new key goes directly under the header, so the end of the section need not be found.
      tqa.insert(tqa.find("\r\n", header) + 2, key + "=" + value + "\r\n");
    }
    WriteBytes(ProjectFile(), tqa);
  }
  void Faq(const std::string& name, const std::string& bytes) {
    WriteBytes(folder + "FAQ/" + name, bytes);
  }
  // Pointing XDG_CONFIG_HOME at the test's own folder keeps the settings of whoever runs the tests
  // out of the result.
  CliResult Create() {
    return RunCli(CliRun{{"create", folder}, {{"XDG_CONFIG_HOME", config}}, {}});
  }
  std::string ProjectFile() const { return folder + "Tavrik.TQA"; }
  // Every file of the project but its HTML folder, and the file outside,
  // with their bytes.
  using Files = std::vector<std::pair<std::string, std::string>>;
  // The HTML folder is left out because Create is expected to write there.
  Files Sources() const {
    std::vector<std::pair<std::string, std::string>> files = {{outside, ReadBytes(outside)}};
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string path = e.path().string();
      if (e.is_regular_file() && path.find("/HTML/") == std::string::npos) {
        files.push_back({path, ReadBytes(path)});
      }
    }
    return files;
  }
  // The files are all there still, with the same bytes.
  static void ExpectUnchanged(const Files& files, const std::string& what) {
    for (const auto& [path, bytes] : files) EXPECT_EQ(ReadBytes(path), bytes) << path << what;
  }
  // Every page of the HTML folder, read whole.
  std::string AllPages() const {
    // The order of directory entries is unspecified, so the joined text suits substring searches,
    // not comparison as a whole.
    std::string all;
    for (const auto& e : fs::directory_iterator(folder + "HTML")) all += ReadBytes(e.path());
    return all;
  }

  TempDir temp;
  std::string folder;
  std::string outside;
  std::string config;
};

TEST_F(CliHostileTest, OutputNamesThatLeaveTheHtmlFolderAreRefusedBeforeAnythingIsWritten) {
  const std::string html = folder + "HTML/";
  struct Case {
    std::vector<std::vector<std::string>> settings;  // section, key, value
    // Looked for as a part of the error text, so a case may give the whole message or just its
    // telling piece.
    std::string message;
  } cases[] = {
      {{{"IO", "IndexFile", "../Tavrik.TQA"}},
       "Can't create web pages: the setting [IO] IndexFile must be a plain file name, not "
       "\"../Tavrik.TQA\".\nPages are written only into the HTML folder, " +
           html},
      {{{"IO", "IndexFile", "../FAQ/Tavrik.TXT"}}, "[IO] IndexFile must be a plain file name"},
      {{{"IO", "IndexFile", "../../outside/secret.txt"}},
       "[IO] IndexFile must be a plain file name"},
      {{{"APP", "MakeLinkList", "1"}, {"APP", "LinkListName", "../FAQ/Tavrik"}},
       "[App] LinkListName must be a plain file name, not \"../FAQ/Tavrik\""},
      {{{"AnswerExt", "1", "htm/../../FAQ/x"}},
       "[AnswerExt] 1 must be a plain file name, not \"htm/../../FAQ/x\""},
      {{{"IO", "HTMLDir", "FAQ"}, {"AnswerExt", "1", "TXT"}},
       "Can't create web pages in " + folder +
           "FAQ/: the setting [IO] HTMLDir makes it the FAQ folder.\nPlease give the web pages a "
           "folder of their own."},
      {{{"IO", "HTMLDir", "faq/../FAQ/Sub"}}, "makes it a folder inside the FAQ folder."},
      {{{"IO", "HTMLDir", ".."}}, "makes it a folder that holds the project folder."},
      {{{"IO", "HTMLDir", "/"}},
       "Can't create web pages in /: the setting [IO] HTMLDir makes "
       "it the file-system root."},
  };
  temp.MakeFolder("faq/FAQ/Sub");
  // Put back before each case; otherwise the IndexFile of the first case would still be set in the
  // later ones and be the setting complained about.
  const std::string tqa = ReadBytes(ProjectFile());
  for (const Case& c : cases) {
    WriteBytes(ProjectFile(), tqa);
    for (const auto& s : c.settings) Set(s[0], s[1], s[2]);
    // Taken after Set, since the project file is itself one of the files compared.
    const auto before = Sources();
    const CliResult r = Create();
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_THAT(r.err, HasSubstr(c.message));
    ExpectUnchanged(before, c.message);
    // An empty folder shows that the refusal came before the first page, not halfway through.
    // Where HTMLDir points into FAQ, the snapshot above does that work.
    EXPECT_TRUE(fs::is_empty(html)) << c.message;
  }
}

TEST_F(CliHostileTest, AnHtmlFolderElsewhereIsUsedAsGiven) {
  const std::string elsewhere = temp.MakeFolder("site");
  // An absolute folder outside the project is accepted: being elsewhere is no reason for refusal,
  // unlike being the FAQ folder, a parent of the project or the root.
  Set("IO", "HTMLDir", elsewhere);
  const CliResult r = Create();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(ReadBytes(elsewhere + "index.html"), HasSubstr("Here is a starter FAQ"));
}

TEST_F(CliHostileTest, NoPageReplacesAFileOfTheProjectWhateverItsName) {
  // The HTML folder may be the project folder itself; the pages then must
  // still pass over the project file, a template and an insert there.
  temp.Write("faq/header.inc", "<b>head</b>");
  // The template names header.inc, which makes it an insert that this project uses and not just
  // some file lying there.
  Faq("MAIN.TPL", "<!--INSERT:header.inc:INSERT-->\r\n<START>:QUESTION:<END>\r\n");
  // The dot stays in the page paths, which is why the expected message has "./" before the file
  // name.
  Set("IO", "HTMLDir", ".");
  for (const char* name : {"Tavrik.TQA", "header.inc"}) {
    Set("IO", "IndexFile", name);
    Files before;
    // Listed by hand: with HTMLDir set to "." pages land among the sources, and Sources() would
    // take in any page left by the first round.
    for (const std::string& path :
         {ProjectFile(), folder + "header.inc", folder + "FAQ/MAIN.TPL"}) {
      before.push_back({path, ReadBytes(path)});
    }
    const CliResult r = Create();
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_THAT(r.err, HasSubstr("Error: 75 in: frmMAIN:MakeTemplateFAQ\nPath/File access "
                                 "error\n" +
                                 folder + "./" + name +
                                 ": one of the project's own files is there; it is never "
                                 "replaced"));
    ExpectUnchanged(before, name);
  }
}

TEST_F(CliHostileTest, PlantedLinksAreReplacedInsteadOfWrittenThrough) {
  // Both lists are switched on so that all four names planted below are really written during the
  // run.
  Set("APP", "MakeFAQList", "1");
  Set("APP", "MakeLinkList", "1");
  for (const char* page : {"FAQList.htm", "index.html", "FAQ00001.htm", "linklist.htm"}) {
    ASSERT_EQ(symlink(outside.c_str(), (folder + "HTML/" + page).c_str()), 0) << page;
  }
  const CliResult r = Create();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(outside), std::string(kSecret) + "\r\n");
  for (const char* page : {"FAQList.htm", "index.html", "FAQ00001.htm", "linklist.htm"}) {
    // symlink_status looks at the name itself. A check that followed links would see the regular
    // file outside and pass even with the link still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "HTML/" + page))) << page;
  }
  EXPECT_THAT(ReadBytes(folder + "HTML/FAQList.htm"), HasSubstr("FAQ00001.htm\tHere is"));
}

TEST_F(CliHostileTest, NamesFromTheProjectReadOnlyInsideIt) {
  // The name of this link lies inside the project and only its target is outside, so the text of
  // the path gives nothing away.
  ASSERT_EQ(symlink(outside.c_str(), (folder + "FAQ/link.txt").c_str()), 0);
  // The message gives the resolved target, so the expected text is resolved too; the temporary
  // folder may itself be reached through a link.
  const std::string leads = "it leads to " + fs::canonical(outside).string() +
                            ", outside the project folder and the folders listed in TAVRIK.INI, "
                            "[Security] IncludeFolders";
  struct Case {
    const char* what;
    std::string answer;
    // Added after the starter question list; empty leaves that list as it is.
    std::string list;
    std::string message;
  } cases[] = {
      {"an absolute insert", "<!--INSERT:" + outside + ":INSERT-->", "",
       "The insert file " + outside + " is left out (" + leads + ")."},
      {"an insert with ..", "<!--INSERT:../outside/secret.txt:INSERT-->", "",
       "The insert file ../outside/secret.txt is left out (" + leads + ")."},
      {"a link leaving the folder", "<!--INSERT:FAQ/link.txt:INSERT-->", "",
       "The insert file FAQ/link.txt is left out (" + leads + ")."},
      {"an include", "<INCLUDE \"../../outside/secret.txt\">", "",
       "Can't locate INCLUDE file: ../../outside/secret.txt\n(" + leads + ")"},
      {"an insert in a question", "x", "<!--INSERT:" + outside + ":INSERT-->\r\nFAQ00001\r\n",
       "The insert file " + outside + " is left out (" + leads + ")."},
      {"an @INSERT entry", "x", "../../outside/secret.txt\r\n@INSERT\r\n",
       "The @INSERT file ../../outside/secret.txt is left out (" + leads + ")."},
  };
  const std::string list = ReadBytes(folder + "FAQ/Tavrik.TXT");
  for (const Case& c : cases) {
    Faq("FAQ00001.TXT", c.answer + "\r\n");
    // Both files are written anew in each round, so the entry of one case is gone before the next.
    Faq("Tavrik.TXT", c.list.empty() ? list : list + c.list);
    const CliResult r = Create();
    // A refused name is only a warning: the page is still made and the run succeeds.
    EXPECT_EQ(r.status, 0) << c.what << r.err;
    EXPECT_THAT(r.err, HasSubstr("Tavrik: " + c.message + "\n")) << c.what;
    EXPECT_THAT(AllPages(), Not(HasSubstr(kSecret))) << c.what;
  }
  // The @INSERT entry keeps its missing-file comment.
  EXPECT_THAT(
      ReadBytes(folder + "HTML/index.html"),
      HasSubstr("<!-- Missing @INSERT file: " + folder + "FAQ/../../outside/secret.txt -->"));

  // Folders the user lists in their own settings file may be read.
  WriteBytes(config + "tavrik/TAVRIK.INI",
             "[Security]\r\nIncludeFolders=/nowhere ; " + temp.path() + "outside\r\n");
  // The same absolute insert was refused in the first case; now the settings file lists its
  // folder. The list there is split at semicolons, and the entry /nowhere does not spoil the one
  // after it.
  Faq("FAQ00001.TXT", "<!--INSERT:" + outside + ":INSERT-->\r\n");
  Faq("Tavrik.TXT", list);
  const CliResult allowed = Create();
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_THAT(AllPages(), HasSubstr(kSecret));
}

TEST_F(CliHostileTest, AFileThatInsertsItselfTwiceStopsAtTheLimit) {
  // Each copy brings in two more, so 12 rounds of doubling make 8190 inserts and the 13th would
  // pass 10000. At 70 bytes a copy that is about 700 KB, so the count is reached long before 64
  // MB.
  Faq("twice.txt", "[<!--INSERT:FAQ/twice.txt:INSERT--><!--INSERT:FAQ/twice.txt:INSERT-->]");
  Faq("FAQ00001.TXT", "<!--INSERT:FAQ/twice.txt:INSERT-->\r\n");
  // The answer page now meets the file twice, through the answer and through its template.
  Faq("ANSWER.TPL", ":ANSWER:\r\n<!--INSERT:FAQ/twice.txt:INSERT-->\r\n");
  const CliResult r = Create();
  EXPECT_EQ(r.status, 0) << r.err;
  // One message for the run, however many pages meet the file.
  const std::string message =
      "Tavrik: Inserting stopped at FAQ/twice.txt: a page takes in at most 64 MB of inserted "
      "text and 10000 inserts named by inserted files. The rest of it stays as written.\n";
  EXPECT_THAT(r.err, HasSubstr(message));
  // The first and the last match being the same place means that the message occurs exactly once.
  EXPECT_EQ(r.err.find(message), r.err.rfind(message));
  EXPECT_THAT(ReadBytes(folder + "HTML/FAQ00001.htm"),
              HasSubstr("<!--INSERT:FAQ/twice.txt:INSERT-->"));
}

// The error text is compared whole, so an extra message fails the test as well. The /dev/zero case
// also needs the file's type to be checked before reading, since that device has no end.
TEST_F(CliHostileTest, ErrorReportsNameTheFileOrSettingAndTheReason) {
  // Each case damages a new project of its own; "@" in a text stands for
  // that project's folder.
  struct Case {
    const char* what;
    // Run only after `folder` has been moved to the case's own project; the lambdas capture by
    // reference and so damage that one.
    std::function<void()> damage;
    std::string err;
  } cases[] = {
      {"<END> before <START>", [&] { Faq("MAIN.TPL", "<END>x<START>\r\n"); },
       "Tavrik: Error: 5 in: frmMAIN:MakeTemplateFAQ\nInvalid procedure call or argument\n"
       "@FAQ/Main.tpl: <END> comes before <START>\n"},
      {"full-FAQ markers reversed",
       [&] {
         Faq("FULLFAQ.TPL", "<STARTFFQ><STARTFFA><ENDFFQ><ENDFFA>");
         // Asks for a full FAQ, so that the run has a use for the damaged template.
         Faq("Tavrik.TXT", "All\r\n@MAKEFULLFAQ\r\n");
       },
       "Tavrik: Error: 5 in: frmMAIN:MakeTemplateFAQ\nInvalid procedure call or argument\n"
       "@FAQ/FullFAQ.tpl: <STARTFFA> comes before <ENDFFQ>\n"},
      {"an empty Main", [&] { Set("Templates", "Main", ""); },
       "Tavrik: Can't locate file: \n@FAQ/\nPlease try again after ensuring that file is in "
       "correct folder.\n[Templates] Main: not set\n"},
      {"an absolute Main", [&] { Set("Templates", "Main", "/dev/zero"); },
       "Tavrik: Can't locate file: \n/dev/zero\nPlease try again after ensuring that file is in "
       "correct folder.\n[Templates] Main: not a regular file\n"},
      {"an HTML folder that is a file",
       [&] {
         fs::remove_all(folder + "HTML");
         WriteBytes(folder + "HTML", "x");
       },
       "Tavrik: Error: 76 in: frmMAIN:MakeTemplateFAQ\nPath not found\n@HTML/: Not a directory\n"},
      {"a page name taken by a folder", [&] { fs::create_directory(folder + "HTML/FAQ00001.htm"); },
       "Tavrik: Error: 75 in: frmMAIN:MakeTemplateFAQ\nPath/File access error\n"
       "@HTML/FAQ00001.htm: Is a directory\n"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Permission bits do not hold back a privileged user, so this case is added only where they
  // count.
  if (testing::PermissionsApply()) {
    // Mode 0555 still lets the folder be listed and entered; the failure comes when the first page
    // is to be created in it.
    all.push_back({"a read-only HTML folder", [&] { chmod((folder + "HTML").c_str(), 0555); },
                   "Tavrik: Error: 70 in: frmMAIN:MakeTemplateFAQ\nPermission denied\n"
                   "@HTML/FAQ00001.htm: Permission denied\n"});
  }
  int n = 0;
  for (const Case& c : all) {
    folder = temp / ("case" + std::to_string(++n) + "/");
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    c.damage();
    std::string err = c.err;
    for (std::size_t at = err.find('@'); at != std::string::npos; at = err.find('@', at)) {
      err.replace(at, 1, folder);
      // Steps over the inserted path, so an "@" within the path itself is not replaced again.
      at += folder.size();
    }
    const CliResult r = Create();
    chmod((folder + "HTML").c_str(), 0755);  // so that the folder can be cleared away
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, err) << c.what;
  }
}

}  // namespace
}  // namespace tavrik
