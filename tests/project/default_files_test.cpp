/*
 * Pins the built-in project file and page templates, and the functions that write them into a new
 * project. The first tests compare the texts line by line and check their line ends. The fixture
 * then points app->Context at an empty folder, where WriteDefaultProjectFile writes the settings
 * file and WriteStarterFiles the question list, a first answer and the templates. Both prefer a
 * default kept in the program folder over the built-in text, so several tests place one there
 * first. Some results are read back through the program's own loaders.
 */
#include "project/default_files.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/tag_tables.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

// Lines of a text whose every line ends with CR LF; the final CR LF does
// not start another line.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each round cuts one line and moves start past its CR LF, so "a\\r\\n\\r\\nb\\r\\n" gives "a",
  // an empty line and "b".
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    lines.push_back(text.substr(start, pos - start));
  }
  // After the loop, start is just behind the last CR LF. For "a\\r\\nb" it is 3 while the size is
  // 4: the "b" was never added, and this check reports it.
  EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
  return lines;
}

// Every line break is CR LF, and the text ends with one.
void ExpectCrLfOnly(const std::string& text, const std::string& what) {
  // An empty text would pass the loop below without a single check, so it is refused first.
  ASSERT_FALSE(text.empty()) << what;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both directions are needed. An LF must have a CR before it and a CR must have an LF after
    // it, so a swapped pair fails at its first character. The bounds are tested first, which keeps
    // the first and last characters from reading outside the text.
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << what << ": bare LF at " << i;
    }
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << what << ": bare CR at " << i;
    }
  }
  // The loop accepts a last line without any line end, such as "b" in "a\\r\\nb"; this catches it.
  EXPECT_TRUE(text.ends_with("\r\n")) << what;
}

TEST(BuiltInFilesTest, ProjectFileIsTheDefaultLineForLine) {
  const std::vector<std::string> lines = CrLfLines(BuiltInProjectFile());
  ASSERT_EQ(lines.size(), 190u);
  // The table is a selection. A line it skips, such as 4, is held in this test by the total count
  // alone, so an added or removed line shows up as a shift of those after it.
  struct Line {
    int number;
    const char* text;
  } expected[] = {
      {1, "[APP]"},
      {2, "AlwaysOnTop=0"},
      {3, "OLDHTML=1"},
      {5, ";Size and face for Tavrik's Editor.  Size is in points."},
      {9, "RememberWindowPositions=YES"},
      {12, ";If 1, include Edit Config file option in FAQ menu, possibly other changes."},
      {13, "PowerUser="},
      {15, "MakeFAQList=0"},
      {16, ""},
      {17, "[FAQ]"},
      {18, "Title=Your FAQ Page Title"},
      {19, "Heading=Your Main FAQ Page Heading"},
      {20, "Home=http://www.example.com/"},
      {21, "HomeLinkText=Visit my home page"},
      {22, ""},
      {23, "[Appearance]"},
      {26, "MainBGImage="},
      {27, "AnswerBGImage="},
      {29, "[Templates]"},
      {30, "Main=Main.tpl"},
      {31, "Answer=Answer.tpl"},
      {32, "FullFAQ=FullFAQ.tpl"},
      {34, ";NEVER change HighFAQNum"},
      {35, "[IO]"},
      {36, "IndexFile=index.html"},
      {37, "HTMLDir=HTML"},
      {38, "HighFAQNum=2"},
      {40, ";This section supplies the items in the list of answer file extension choices"},
      {41, ";in the Advanced Settings dialog"},
      {42, ";See the documentation to learn how to add more extensions"},
      {43, "[AnswerExt]"},
      {44, "Default=1"},
      {45, "Count=5"},
      {46, "1=htm"},
      {50, "5=php3"},
      {51, ""},
      {52, "[WebSite]"},
      {53, "FTPSite="},
      {55, "Password="},
      {56, "UploadTo="},
      {58, "[Upload]"},
      {59, ";Should Tavrik delete files on your site prior to uploading? 0 = no, 1 = yes"},
      {60, ";READ THE DOCUMENTATION BEFORE CHANGING THIS!"},
      {61, "Delete=0"},
      {62, ";This provides the list of filetypes Tavrik automatically uploads."},
      {63, ";See the documentation to learn how to add new file types."},
      {64, "Count=9"},
      {65, "1=HTM"},
      {73, "9=SHTML"},
      {74, ";Should Tavrik warn you to make sure there's an internet connection"},
      {75, ";before uploading or not?  0 = no, 1 = yes."},
      {76, "ConnectWarning=1"},
      {77, ""},
      {78, ";Don't change.  Use the Special Text dialog to add/edit these."},
      {79, "[UserCMDS]"},
      {80, "Count=7"},
      {81, "CMD1=Level 1 Heading"},
      {82, "CMD1Before=<h1>"},
      {83, "CMD1After=</h1>"},
      {90, "CMD4=Centered Level 1 Heading"},
      {91, "CMD4Before=<center><h1>"},
      {92, "CMD4After=</h1></center>"},
      {99, "CMD7=MAKEFULLFAQ"},
      {100, "CMD7Before=<p>"},
      {101, "CMD7After=</p>"},
      {102, ""},
      {103, ";Don't change.  Use the HTML Tags dialog to add/edit these."},
      {104, "[HTMLTags]"},
      {105, "Count=14"},
      {106, "1=Bold"},
      {107, "1Tag1=<b>"},
      {108, "1CR=0"},
      {109, "1Tag2=</b>"},
      {110, "1Strip=1"},
      {111, "1StripContent=0"},
      {121, "3Tag2="},
      {124, "4=Bulleted List"},
      {126, "4CR=1"},
      {142, "7=Image"},
      {143, "7Tag1=<img src=\""},
      {144, "7CR=0"},
      {145, "7Tag2=\">"},
      {146, "7Strip=1"},
      {147, "7StripContent=1"},
      {149, "8Tag1=<center><img src=\""},
      {151, "8Tag2=\"></center>"},
      {155, "9Tag1=<a href=\"mailto:"},
      {157, "9Tag2=\">Description</A>"},
      {161, "10Tag1=<a href=\"http://"},
      {166, "11=Web site description to link"},
      {167, "11Tag1=<a href=\"http://\">"},
      {169, "11Tag2=</a>"},
      {172, "12=Copyright symbol"},
      {173, "12Tag1=&copy;"},
      {176, "12Strip=0"},
      {184, "14=Trademark symbol"},
      {185, "14Tag1=&trade;"},
      {187, "14Tag2="},
      {189, "14StripContent=0"},
      {190, ""},
  };
  for (const Line& line : expected) {
    EXPECT_EQ(lines[static_cast<std::size_t>(line.number - 1)], line.text)
        << "line " << line.number;
  }
}

TEST(BuiltInFilesTest, TemplatesAreTheDefaultLineForLine) {
  const std::vector<std::string> main = CrLfLines(BuiltInMainTemplate());
  const std::vector<std::string> answer = CrLfLines(BuiltInAnswerTemplate());
  const std::vector<std::string> full = CrLfLines(BuiltInFullFaqTemplate());
  // These sizes are asserted before the fixed positions below are read; the highest are main[29],
  // answer[32] and full[42], the last line of each.
  ASSERT_EQ(main.size(), 30u);
  ASSERT_EQ(answer.size(), 33u);
  ASSERT_EQ(full.size(), 43u);

  // The common head differs only in the generator tag and the title.
  for (std::size_t i = 0; i < 19; ++i) {
    EXPECT_EQ(full[i], main[i]) << "line " << i + 1;
    if (i != 3 && i != 7) {
      EXPECT_EQ(answer[i], main[i]) << "line " << i + 1;
    }
  }
  EXPECT_EQ(main[0], "<html>");
  // Pages are written in UTF-8 and say so, directly after <head>.
  EXPECT_EQ(main[1], "<head>");
  EXPECT_EQ(main[2], "<meta charset=\"utf-8\">");
  EXPECT_EQ(main[3], "<meta name=\"Generator\" content=\"Vask Tavrik 4.0\">");
  EXPECT_EQ(answer[3], "<meta name=\"generator\" content=\"Vask Tavrik 4.0\">");
  EXPECT_EQ(main[4], "<meta name=\"MSSmartTagsPreventParsing\" content=\"TRUE\">");
  EXPECT_EQ(main[5], "<meta name=\"description\" content=\":metadescription:\">");
  EXPECT_EQ(main[7], "<title>:title:</title>");
  EXPECT_EQ(answer[7], "<title>:question:</title>");
  EXPECT_EQ(main[10], "H1 {color:black}");
  EXPECT_EQ(main[18], "</head>");

  EXPECT_EQ(main[19],
            "<body background=\":bgimage.main:\"><font face=\":font.face:\"size=\":font.size:\">");
  // The answer page's "Back to" link jumps to this anchor, so the name must change in both
  // templates or in neither.
  EXPECT_EQ(main[21], "<A NAME=\"ListOfLinks\"></A>");
  EXPECT_EQ(main[22], "<START>");
  EXPECT_EQ(main[23], "<A HREF=\":answerhtmlfile:\">:question:</A>");
  EXPECT_EQ(main[25], "<END>");
  EXPECT_EQ(main[27], "<center><a href=\":homepage:\">:homepage.linktext:</a></center>");
  EXPECT_EQ(main[29], "</html>");

  // The full page shares this line, so it takes the answer pages' background and not that of the
  // main page.
  const std::string answerBody =
      "<body background=\":bgimage.answer:\"><font face=\":font.face:\" size=\":font.size:\">";
  EXPECT_EQ(answer[19], answerBody);
  EXPECT_EQ(answer[22], ":answer:");
  EXPECT_EQ(answer[24], "<table align=\"center\" width=\"90%\">");
  EXPECT_EQ(answer[26],
            "<td align=\"center\" width =\"20%\"><a href=\":previousanswer:\">Previous</a></td>");
  EXPECT_EQ(answer[27],
            "<td align=\"center\" width =\"60%\"><a href=\":mainfaq:#ListOfLinks\">Back to "
            ":title:</a></td>");
  EXPECT_EQ(answer[28],
            "<td align=\"center\" width =\"20%\"><a href=\":nextanswer:\">Next</a></td>");
  EXPECT_EQ(answer[32], "</html>");

  EXPECT_EQ(full[19], answerBody);
  EXPECT_EQ(full[22], "<STARTFFQ>");
  // The link and the anchor at position 28 are both built from :question:, which is what makes an
  // entry in the list lead to its answer further down the same page.
  EXPECT_EQ(full[23], "<LI><A HREF=\"#:question:\">:question:</A></LI>");
  EXPECT_EQ(full[24], "<ENDFFQ>");
  EXPECT_EQ(full[27], "<STARTFFA>");
  EXPECT_EQ(full[28], "<A NAME=\":question:\"></A>");
  EXPECT_EQ(full[29], ":question:<br>");
  EXPECT_EQ(full[34], "<td align=\"center\" width =\"20%\"><a href=\"#TOP\">Back to top</a></td>");
  EXPECT_EQ(full[36], full[34]);
  EXPECT_EQ(full[40], "<ENDFFA>");
  EXPECT_EQ(full[42], "</html>");
}

TEST(BuiltInFilesTest, EveryLineEndsWithCrLf) {
  // The line tests split at CR LF pairs, so a lone LF in a line they do not list would go
  // unnoticed there. Here every character of the four texts is looked at.
  ExpectCrLfOnly(BuiltInProjectFile(), "project file");
  ExpectCrLfOnly(BuiltInMainTemplate(), "MAIN.TPL");
  ExpectCrLfOnly(BuiltInAnswerTemplate(), "ANSWER.TPL");
  ExpectCrLfOnly(BuiltInFullFaqTemplate(), "FULLFAQ.TPL");
}

class DefaultFilesTest : public AppTest {
 protected:
  void SetUp() override {
    folder = root.MakeFolder("new");
    // Only these three paths are set and no project is opened. ProjectFilePath is left alone
    // because WriteDefaultProjectFile has to fill it in, and the FAQ folder is not created because
    // WriteStarterFiles has to do that.
    app->Context.ProjectDir = folder;
    app->Context.FaqDir = folder + "FAQ/";
    app->Context.QuestionListPath = folder + "FAQ/Tavrik.TXT";
  }
  std::string folder;
};

TEST_F(DefaultFilesTest, WithoutAProgramDefaultTheBuiltInProjectFileIsWritten) {
  WriteDefaultProjectFile(*app);
  EXPECT_EQ(app->Context.ProjectFilePath, folder + "Tavrik.TQA");
  EXPECT_EQ(ReadBytes(folder + "Tavrik.TQA"), BuiltInProjectFile());
  // Falling back to the built-in text is silent; a message belongs to the case where a default of
  // the user's own was taken.
  EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(DefaultFilesTest, TheBuiltInFileReadsBackAsItsTablesSay) {
  WriteDefaultProjectFile(*app);
  LoadHTMLTags(*app);
  ASSERT_EQ(app->HtmlTags.Count, 14);
  // Rows count from 0 while the keys in the file count from 1, so Rows[6] holds the keys that
  // begin with 7.
  const HtmlTag& image = app->HtmlTags.Rows[6];
  EXPECT_EQ(image.Name, "Image");
  EXPECT_EQ(image.BeginTag, "<img src=\"");
  // The value begins with a quotation mark, which must survive reading as part of the tag and not
  // be taken as quoting around the value.
  EXPECT_EQ(image.EndTag, "\">");
  EXPECT_EQ(image.StripContent, "1");
  // The file says 4CR=1, and loading turns that flag into the line break itself.
  EXPECT_EQ(app->HtmlTags.Rows[3].LineBreak, "\r\n");
  EXPECT_EQ(app->HtmlTags.Rows[8].EndTag, "\">Description</A>");
  EXPECT_EQ(app->HtmlTags.Rows[10].BeginTag, "<a href=\"http://\">");
  EXPECT_EQ(app->HtmlTags.Rows[13].EndTag, "");

  const std::vector<SpecialFormat> formats = ReadSpecialFormats(*app);
  ASSERT_EQ(formats.size(), 7u);
  // Position 4 is CMD5 in the file, and position 6 is CMD7, the last of the seven.
  EXPECT_EQ(formats[4].Name, "Centered Level 2 Heading");
  EXPECT_EQ(formats[4].Before, "<center><h2>");
  EXPECT_EQ(formats[6].Name, "MAKEFULLFAQ");
  EXPECT_EQ(ProjectString(*app, "IO", "HighFAQNum"), "2");
  EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(DefaultFilesTest, AProgramDefaultIsCopiedWithoutTheSettingsOfOneProject) {
  // Written with LF line ends, as an editor on this platform would.
  WriteBytes(programDir() + "Default.tqa",
             "[FAQ]\nTitle=House style\n"
             "[Appearance]\nFont=Verdana\nMainBGImage=back.gif\nAnswerBGImage=paper.gif\n"
             "[IO]\nHTMLDir=/srv/old/HTML/\nHighFAQNum=57\n"
             "[WebSite]\nFTPSite=ftp.example.org\nUsername=me\nPassword=x9!Q\nUploadTo=/www/\n");
  WriteDefaultProjectFile(*app);

  const std::string bytes = ReadBytes(folder + "Tavrik.TQA");
  // The default was written with bare LF, so copying has to convert the line ends and not just
  // pass the bytes on.
  ExpectCrLfOnly(bytes, "copied project file");
  // The old absolute path is replaced by one in the new project's folder. Left as it was, the new
  // FAQ would share its page folder with another project. HighFAQNum likewise falls from 57 to 2,
  // fitting a project with one answer.
  EXPECT_EQ(ProjectString(*app, "IO", "HTMLDir"), folder + "HTML/");
  EXPECT_EQ(ProjectString(*app, "IO", "HighFAQNum"), "2");
  EXPECT_EQ(ProjectString(*app, "FAQ", "Title"), "House style");
  EXPECT_EQ(ProjectString(*app, "Appearance", "Font"), "Verdana");
  EXPECT_EQ(ProjectString(*app, "WebSite", "FTPSite"), "ftp.example.org");
  EXPECT_EQ(ProjectString(*app, "WebSite", "Username"), "me");
  EXPECT_EQ(ProjectString(*app, "WebSite", "Password"), "x9!Q");
  // The bytes are searched for the key with its "=", since a key left behind with a blank value
  // would otherwise look the same as one removed.
  for (const char* removed : {"UploadTo", "MainBGImage", "AnswerBGImage"}) {
    EXPECT_EQ(bytes.find(std::string(removed) + "="), std::string::npos) << removed;
  }
  EXPECT_THAT(host.Messages(),
              ElementsAre("Tavrik has used your DEFAULT.TQA file to create this new FAQ.\r\n\r\n"
                          "These settings were not copied:\r\n\r\n"
                          "\tHTML folder\r\n"
                          "\tFTP Upload To folder\r\n"
                          "\tMain and Answer Background images\r\n\r\n"
                          "Please use the Settings feature to set these and verify that all "
                          "other settings are correct."));
  EXPECT_EQ(host.calls[0].title, "Tavrik");
}

TEST_F(DefaultFilesTest, ADefaultWithoutTheIoSectionGetsOne) {
  // With no [IO] section to edit, the two keys can appear only if writing them creates the
  // section. The message to the user is still shown once.
  WriteBytes(programDir() + "DEFAULT.TQA", "[FAQ]\r\nTitle=Bare\r\n");
  WriteDefaultProjectFile(*app);
  EXPECT_EQ(ProjectString(*app, "IO", "HTMLDir"), folder + "HTML/");
  EXPECT_EQ(ProjectString(*app, "IO", "HighFAQNum"), "2");
  EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(DefaultFilesTest, StarterFilesMakeAOneEntryProjectWithTheBuiltInTemplates) {
  WriteStarterFiles(*app);
  // The FAQ folder did not exist before the call, so reading this file also shows that it was
  // made.
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), "Here is a starter FAQ\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "Here's the answer to your starter FAQ\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), BuiltInMainTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/ANSWER.TPL"), BuiltInAnswerTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/FULLFAQ.TPL"), BuiltInFullFaqTemplate());

  // The list is loaded through the path in app->Context; no project file has been written in this
  // test, and none is needed for it.
  QfileToList(*app);
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Here is a starter FAQ", "FAQ00001"}));
  EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(DefaultFilesTest, TheProgramsOwnTemplateIsUsedWhereItHasOne) {
  // The program's templates are looked up one by one and without regard to letter case: main.tpl
  // serves for MAIN.TPL, while the other two, having no counterpart, come from the built-in texts.
  WriteBytes(programDir() + "main.tpl", "<html>mine<START><END></html>\r\n");
  root.MakeFolder("new/FAQ");  // an existing FAQ folder is fine
  WriteStarterFiles(*app);
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), "<html>mine<START><END></html>\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/ANSWER.TPL"), BuiltInAnswerTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/FULLFAQ.TPL"), BuiltInFullFaqTemplate());
}

TEST_F(DefaultFilesTest, StarterFilesReplaceOlderOnes) {
  // The names differ from Tavrik.TXT and MAIN.TPL in case. If the writer ignored that, a second
  // file would appear beside the old one and the old text would still be read here.
  WriteBytes(folder + "FAQ/Tavrik.txt", "Old\r\nFAQ00009\r\n");
  WriteBytes(folder + "FAQ/Main.tpl", "old");
  WriteStarterFiles(*app);
  // The existing spelling of a name is kept; its content is new.
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.txt"), "Here is a starter FAQ\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/Main.tpl"), BuiltInMainTemplate());
}

TEST_F(DefaultFilesTest, AProjectFolderThatIsMissingRaisesAnError) {
  // The three paths are stored separately, so each has to be moved; changing ProjectDir alone
  // would leave the others pointing at the existing folder.
  app->Context.ProjectDir = folder + "gone/";
  app->Context.FaqDir = folder + "gone/FAQ/";
  app->Context.QuestionListPath = folder + "gone/FAQ/Tavrik.TXT";
  try {
    WriteStarterFiles(*app);
    // Reached only when nothing was thrown, which would mean that the missing project folder had
    // been accepted.
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.code(), ErrorNumber::PathNotFound);
  }
  // The FAQ folder may be created, but not the project folder above it.
  EXPECT_FALSE(root.Exists("new/gone"));
}

}  // namespace
}  // namespace tavrik
