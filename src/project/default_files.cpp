/*
 * Supplies the contents of a new project: its project file, a starter question with its answer,
 * and three page templates, all held as text in the program. The Lines helpers join rows and
 * lines, and each built-in text is put together once, on first use. The two writing functions put
 * them on disk, preferring the user's own default file or template where FindDataFile finds one.
 * WriteDefaultProjectFile needs ProjectDir in app.Context and sets ProjectFilePath;
 * WriteStarterFiles needs FaqDir and QuestionListPath set already.
 */
#include "project/default_files.h"

#include <cerrno>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {
namespace {

// Every line of our files ends with CR LF, the last one included.
std::string Lines(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

// Lets callers pass a braced list. The views may point into temporary strings, as in
// MakeProjectFile, because these live until the full expression with the call ends, and the result
// is a copy of its own.
std::string Lines(std::initializer_list<std::string_view> lines) {
  return Lines(std::span<const std::string_view>(lines.begin(), lines.size()));
}

struct FormatRow {
  const char* name;
  const char* before;
  const char* after;
};

// A row's position gives its number, so a row put in the middle renumbers those after it. The
// Count=7 that ends kProjectFileSettings is written by hand and must change with the number of
// rows.
constexpr FormatRow kDefaultFormats[] = {
    {"Level 1 Heading", "<h1>", "</h1>"},
    {"Level 2 Heading", "<h2>", "</h2>"},
    {"Level 3 Heading", "<h3>", "</h3>"},
    {"Centered Level 1 Heading", "<center><h1>", "</h1></center>"},
    {"Centered Level 2 Heading", "<center><h2>", "</h2></center>"},
    {"Centered Level 3 Heading", "<center><h3>", "</h3></center>"},
    {"MAKEFULLFAQ", "<p>", "</p>"},
};

struct TagRow {
  const char* name;
  const char* tag1;
  const char* cr;
  const char* tag2;
  const char* strip;
  const char* stripContent;
};

// Fourteen rows, matching the Count=14 that MakeProjectFile writes by hand. An entry without a
// closing part, such as Line Break, has an empty tag2 and still gets its key, 3Tag2= with nothing
// after it.
constexpr TagRow kDefaultTags[] = {
    {"Bold", "<b>", "0", "</b>", "1", "0"},
    {"Italic", "<i>", "0", "</i>", "1", "0"},
    {"Line Break", "<br>", "0", "", "1", "0"},
    {"Bulleted List", "<ul>", "1", "</ul>", "1", "0"},
    {"Numbered List", "<ol>", "1", "</ol>", "1", "0"},
    {"List Item", "<li>", "0", "</li>", "1", "0"},
    {"Image", "<img src=\"", "0", "\">", "1", "1"},
    {"Centered Image", "<center><img src=\"", "0", "\"></center>", "1", "1"},
    {"E-mail link", "<a href=\"mailto:", "0", "\">Description</A>", "1", "0"},
    {"Web site URL to link", "<a href=\"http://", "0", "\">Description</A>", "1", "0"},
    {"Web site description to link", "<a href=\"http://\">", "0", "</a>", "1", "0"},
    {"Copyright symbol", "&copy;", "0", "", "0", "0"},
    {"Registered symbol", "&reg;", "0", "", "0", "0"},
    {"Trademark symbol", "&trade;", "0", "", "0", "0"},
};

// The project file up to its two tables, the special text formats and the
// HTML tags, which MakeProjectFile writes from their rows.
constexpr std::string_view kProjectFileSettings[] = {
    "[APP]",
    "AlwaysOnTop=0",
    "OLDHTML=1",
    "DelAnswerFiles=1",
    ";Size and face for Tavrik's Editor.  Size is in points.",
    "EditorFontSize=8",
    "EditorFont=Arial",
    ";If YES, Tavrik will remember last-used window positions",
    "RememberWindowPositions=YES",
    ";If 0, show Save button in editor, if 1, omit Save button",
    "OmitSaveButton=0",
    ";If 1, include Edit Config file option in FAQ menu, possibly other changes.",
    "PowerUser=",
    "AutoLocations=1",
    "MakeFAQList=0",
    "",
    "[FAQ]",
    "Title=Your FAQ Page Title",
    "Heading=Your Main FAQ Page Heading",
    // A made-up address that the user is meant to replace with their own.
    "Home=http://www.example.com/",
    "HomeLinkText=Visit my home page",
    "",
    "[Appearance]",
    "Font=Arial",
    "FontSize=3",
    "MainBGImage=",
    "AnswerBGImage=",
    "",
    "[Templates]",
    "Main=Main.tpl",
    "Answer=Answer.tpl",
    "FullFAQ=FullFAQ.tpl",
    "",
    ";NEVER change HighFAQNum",
    "[IO]",
    "IndexFile=index.html",
    "HTMLDir=HTML",
    "HighFAQNum=2",
    "",
    ";This section supplies the items in the list of answer file extension choices",
    ";in the Advanced Settings dialog",
    ";See the documentation to learn how to add more extensions",
    "[AnswerExt]",
    "Default=1",
    "Count=5",
    "1=htm",
    "2=html",
    "3=asp",
    "4=php",
    "5=php3",
    "",
    "[WebSite]",
    "FTPSite=",
    "Username=",
    "Password=",
    "UploadTo=",
    "",
    "[Upload]",
    ";Should Tavrik delete files on your site prior to uploading? 0 = no, 1 = yes",
    ";READ THE DOCUMENTATION BEFORE CHANGING THIS!",
    "Delete=0",
    ";This provides the list of filetypes Tavrik automatically uploads.",
    ";See the documentation to learn how to add new file types.",
    "Count=9",
    "1=HTM",
    "2=HTML",
    "3=GIF",
    "4=JPG",
    "5=PNG",
    "6=ASP",
    "7=CSS",
    "8=JS",
    "9=SHTML",
    ";Should Tavrik warn you to make sure there's an internet connection",
    ";before uploading or not?  0 = no, 1 = yes.",
    "ConnectWarning=1",
    "",
    ";Don't change.  Use the Special Text dialog to add/edit these.",
    "[UserCMDS]",
    "Count=7",
};

// The settings end inside the UserCMDS section, just after its Count, so the format rows must
// follow directly to belong to it; the HTMLTags header then starts the next section.
std::string MakeProjectFile() {
  std::string text = Lines(kProjectFileSettings);
  int n = 0;
  for (const FormatRow& row : kDefaultFormats) {
    // Numbering starts at 1: the first row gives CMD1=Level 1 Heading, then CMD1Before and
    // CMD1After with its opening and closing tags.
    const std::string key = "CMD" + std::to_string(++n);
    text += Lines({key + "=" + row.name, key + "Before=" + row.before, key + "After=" + row.after});
  }
  text += Lines({
      "",
      ";Don't change.  Use the HTML Tags dialog to add/edit these.",
      "[HTMLTags]",
      "Count=14",
  });
  // The tags are counted from 1 again, with bare numbers as keys: 1=Bold, then 1Tag1, 1CR=0,
  // 1Tag2, 1Strip=1 and 1StripContent=0.
  n = 0;
  for (const TagRow& row : kDefaultTags) {
    const std::string key = std::to_string(++n);
    text += Lines({key + "=" + row.name, key + "Tag1=" + row.tag1, key + "CR=" + row.cr,
                   key + "Tag2=" + row.tag2, key + "Strip=" + row.strip,
                   key + "StripContent=" + row.stripContent});
  }
  text += Lines({""});
  return text;
}

// The head shared by the three templates apart from the generator tag and
// the title. Tavrik writes pages in UTF-8, and says so, so that a browser
// does not take them for another character set.
std::string TemplateHead(std::string_view generatorLine, std::string_view titleLine) {
  // Words between colons, such as :metadescription:, stay in the text as placeholders. Both
  // arguments are given without a line end, as Lines adds it.
  return Lines({
      "<html>",
      "<head>",
      "<meta charset=\"utf-8\">",
      generatorLine,
      "<meta name=\"MSSmartTagsPreventParsing\" content=\"TRUE\">",
      "<meta name=\"description\" content=\":metadescription:\">",
      "<meta name=\"keywords\" content=\":metakeywords:\">",
      titleLine,
      "<style type=\"text/css\">",
      "<!--",
      "H1 {color:black}",
      "H2 {}",
      "H3 {}",
      "H4 {}",
      "H5 {}",
      "H6 {}",
      "-->",
      "</style>",
      "</head>",
  });
}

constexpr std::string_view kGeneratorLine = "<meta name=\"Generator\" content=\"Vask Tavrik 4.0\">";
constexpr std::string_view kTitleLine = "<title>:title:</title>";

// The START and END lines enclose the pattern of one question's link. The ListOfLinks anchor is
// the target of kBackToMainCell on the other pages, so renaming it here alone breaks their way
// back.
std::string MakeMainTemplate() {
  return TemplateHead(kGeneratorLine, kTitleLine) +
         Lines({
             // Existing templates have no blank before size=; ours keep that.
             "<body background=\":bgimage.main:\"><font face=\":font.face:\"size=\":font.size:\">",
             "<h1 align=\"center\">:heading:</h1><br>",
             "<A NAME=\"ListOfLinks\"></A>",
             "<START>",
             "<A HREF=\":answerhtmlfile:\">:question:</A>",
             "<BR>",
             "<END>",
             "<hr>",
             "<center><a href=\":homepage:\">:homepage.linktext:</a></center>",
             "</body>",
             "</html>",
         });
}

// The body line of the answer and full-FAQ templates.
constexpr std::string_view kAnswerBodyLine =
    "<body background=\":bgimage.answer:\"><font face=\":font.face:\" size=\":font.size:\">";

// The middle cell of the answer and full-FAQ pages' link row.
constexpr std::string_view kBackToMainCell =
    "<td align=\"center\" width =\"60%\"><a href=\":mainfaq:#ListOfLinks\">Back to "
    ":title:</a></td>";

std::string MakeAnswerTemplate() {
  return TemplateHead("<meta name=\"generator\" content=\"Vask Tavrik 4.0\">",
                      "<title>:question:</title>") +
         Lines({
             kAnswerBodyLine,
             "<h2 align=\"center\">:question:</h2>",
             "<hr>",
             ":answer:",
             "<hr>",
             "<table align=\"center\" width=\"90%\">",
             "<tr>",
             "<td align=\"center\" width =\"20%\"><a href=\":previousanswer:\">Previous</a></td>",
             kBackToMainCell,
             "<td align=\"center\" width =\"20%\"><a href=\":nextanswer:\">Next</a></td>",
             "</tr>",
             "</table>",
             "</body>",
             "</html>",
         });
}

// There are two patterns: STARTFFQ to ENDFFQ for the links, STARTFFA to ENDFFA for the answers. A
// link and its anchor both use :question: and must keep the same text to meet. The TOP anchor,
// target of the Back to top links, lies outside both patterns.
std::string MakeFullFaqTemplate() {
  return TemplateHead(kGeneratorLine, kTitleLine) +
         Lines({
             kAnswerBodyLine,
             "<A NAME=\"TOP\"></A>",
             "<UL>",
             "<STARTFFQ>",
             "<LI><A HREF=\"#:question:\">:question:</A></LI>",
             "<ENDFFQ>",
             "</UL>",
             "<HR>",
             "<STARTFFA>",
             "<A NAME=\":question:\"></A>",
             ":question:<br>",
             ":answer:",
             "<hr>",
             "<table align=\"center\" width=\"90%\">",
             "<tr>",
             "<td align=\"center\" width =\"20%\"><a href=\"#TOP\">Back to top</a></td>",
             kBackToMainCell,
             "<td align=\"center\" width =\"20%\"><a href=\"#TOP\">Back to top</a></td>",
             "</tr>",
             "</table>",
             "<hr>",
             "<ENDFFA>",
             "</body>",
             "</html>",
         });
}

void CreateFaqFolder(const std::string& faqDir) {
  if (!CreateFolder(faqDir)) {
    // errno is saved at once, before another call can change it. ENOTDIR stands in when it is 0,
    // so the error thrown always carries a number.
    const int err = errno;
    throw ErrnoError(err != 0 ? err : ENOTDIR, faqDir);
  }
}

// Must be the reference line that WriteStarterFiles puts in the list, FAQ00001, plus .TXT, or the
// starter question loses its answer.
constexpr const char* kStarterAnswerName = "FAQ00001.TXT";

// The templates a new project gets, in the order they are written.
struct StarterTemplate {
  const char* name;
  const std::string& (*builtIn)();
};

constexpr StarterTemplate kStarterTemplates[] = {
    {"MAIN.TPL", BuiltInMainTemplate},
    {"ANSWER.TPL", BuiltInAnswerTemplate},
    {"FULLFAQ.TPL", BuiltInFullFaqTemplate},
};

}  // namespace

// The static is made at the first call, and only once even with several threads, so callers can
// use the reference without a copy. The three template functions below work the same way.
const std::string& BuiltInProjectFile() {
  static const std::string text = MakeProjectFile();
  return text;
}

const std::string& BuiltInMainTemplate() {
  static const std::string text = MakeMainTemplate();
  return text;
}

const std::string& BuiltInAnswerTemplate() {
  static const std::string text = MakeAnswerTemplate();
  return text;
}

const std::string& BuiltInFullFaqTemplate() {
  static const std::string text = MakeFullFaqTemplate();
  return text;
}

std::string DefaultProjectFileName() { return std::string(kProjectBaseName) + ".TQA"; }

// The files that WriteStarterFiles makes, without the project file. Templates come from the shared
// table, so a new row reaches both functions; the list and the answer are named by hand and must
// be kept in step.
std::vector<std::string> StarterFileNames() {
  std::vector<std::string> names = {kQuestionListName, kStarterAnswerName};
  for (const StarterTemplate& t : kStarterTemplates) names.push_back(t.name);
  return names;
}

void WriteDefaultProjectFile(AppState& app) {
  ProjectContext& c = app.Context;
  // ProjectDir must end with its separator, since the name is simply appended. The path is set
  // before anything is written and stays set when a write fails.
  c.ProjectFilePath = c.ProjectDir + DefaultProjectFileName();

  const std::optional<std::string> userDefault = app.paths.FindDataFile("DEFAULT.TQA");
  if (!userDefault) {
    WriteFileAtomic(c.ProjectFilePath, BuiltInProjectFile());
    return;
  }

  // The user's own defaults, minus what belongs to one project only. The
  // changes are made before the file is written, so the new project file
  // appears once, complete.
  IniDocument doc = IniDocument::Parse(ReadFileBytes(*userDefault));
  // The full path under this project's folder, where the built-in file has just HTML: a ProjectDir
  // of /home/me/faq/ gives /home/me/faq/HTML/, which is then encoded as a setting value.
  doc.Set("IO", "HTMLDir", EncodeSettingValue(c.ProjectDir + "HTML" + kPathSeparator));
  // Number 1 is taken by the starter answer, FAQ00001, so the next one is 2.
  doc.Set("IO", "HighFAQNum", "2");
  doc.Set("WebSite", "UploadTo", "");
  doc.Set("Appearance", "MainBGImage", "");
  doc.Set("Appearance", "AnswerBGImage", "");
  WriteFileAtomic(c.ProjectFilePath, doc.Serialize());

  app.host.ShowMessage(
      std::string("Tavrik has used your DEFAULT.TQA file to create this new FAQ.") + kCrLf + kCrLf +
          "These settings were not copied:" + kCrLf + kCrLf + "\tHTML folder" + kCrLf +
          "\tFTP Upload To folder" + kCrLf + "\tMain and Answer Background images" + kCrLf + kCrLf +
          "Please use the Settings feature to set these and verify that all other " +
          "settings are correct.",
      kProgramTitle);
}

// The folder comes first because the answer and the templates are written into it. Nothing is
// undone when a later write throws: the files made so far stay.
void WriteStarterFiles(AppState& app) {
  const ProjectContext& c = app.Context;
  CreateFaqFolder(c.FaqDir);
  // A question takes two lines in the list: its text, then the reference line that names its
  // answer file.
  WriteFileAtomic(c.QuestionListPath, Lines({"Here is a starter FAQ", "FAQ00001"}));
  WriteFileAtomic(c.FaqDir + kStarterAnswerName, Lines({"Here's the answer to your starter FAQ"}));
  for (const StarterTemplate& t : kStarterTemplates) {
    const std::string target = c.FaqDir + t.name;
    // Looked up one template at a time, so the user's own answer template can stand beside a
    // built-in main one.
    if (auto own = app.paths.FindDataFile(t.name)) {
      CopyFileTo(*own, target);
    } else {
      WriteFileAtomic(target, t.builtIn());
    }
  }
}

}  // namespace tavrik
