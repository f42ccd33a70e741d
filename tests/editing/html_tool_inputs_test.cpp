/*
 * Checks the texts that the HTML tools put round a selection. ReadTagTexts takes them from a tag,
 * or from a file when the opening text starts with FILE; ReadLinkTexts takes them from the
 * project's settings or from defaults; CrossReferenceFor turns an entry of the question list into
 * a link target. The fixture opens a small project first, because file names and settings are
 * resolved against it.
 */
#include "editing/html_tool_inputs.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "core/tag_tables.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;

class HtmlToolInputsTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("faq", "[App]\r\n", "");
    UseProject(project);
  }
  // Called after the project is open, so the functions under test have to see settings changed in
  // the meantime.
  void Settings(const std::string& tqa) { root.Write("faq/TAVRIK.TQA", tqa); }
  std::string project;
};

// Makes a tag with the texts a test cares about. The name is a filler that the checks do not look
// at.
HtmlTag Tag(std::string begin, std::string lineBreak = "", std::string end = "") {
  HtmlTag t;
  t.Name = "t";
  t.BeginTag = std::move(begin);
  t.LineBreak = std::move(lineBreak);
  t.EndTag = std::move(end);
  return t;
}

TEST_F(HtmlToolInputsTest, PlainTagsGiveTheirOwnTexts) {
  const TagTexts t = ReadTagTexts(*app, Tag("<ul>", "\r\n", "</ul>"));
  EXPECT_EQ(t.opening, "<ul>");
  EXPECT_EQ(t.between, "\r\n");
  EXPECT_EQ(t.closing, "</ul>");
  EXPECT_EQ(ReadTagTexts(*app, Tag("<b>", "", "</b>")).between, "");
}

TEST_F(HtmlToolInputsTest, FileTagsOpenWithTheFilesText) {
  root.Write("faq/FAQ/head.txt", "project head\r\n");
  // The same name in both folders, with different text, shows that the project's copy wins over
  // the program's; shipped.txt exists in the program's folder alone and is still found.
  root.Write("faq/FAQ/both.txt", "project copy");
  root.Write("program/FAQ/both.txt", "program copy");
  root.Write("program/FAQ/shipped.txt", "shipped");
  root.Write("faq/parts/sig.txt", "signature");
  // A single byte E9 is not valid UTF-8. It is read as the Windows letter and comes out as the two
  // bytes C3 A9.
  root.Write("faq/FAQ/win.txt", "caf\xE9");
  struct Case {
    std::string begin;
    // The line break at the end of a file is dropped: "project head\r\n" opens as "project head".
    // A missing file puts a note in the text instead.
    std::string opening;
  } cases[] = {
      {"FILEhead.txt", "project head"},
      {"file HEAD.TXT", "MISSING FILE:  HEAD.TXT"},  // the name starts right after "FILE"
      {"FileHEAD.TXT", "project head"},              // any letter case
      {"FILEboth.txt", "project copy"},
      {"FILEshipped.txt", "shipped"},
      {"FILE" + project + "parts/sig.txt", "signature"},
      {"FILEparts/sig.txt", "signature"},  // a path, from the project folder
      {"FILEwin.txt", "caf\xC3\xA9"},
      {"FILEgone.txt", "MISSING FILE: gone.txt"},
      {"FILE", "MISSING FILE: "},
  };
  // Done before the loop because a relative name is among the cases; if the change fails, the test
  // ends here.
  ASSERT_EQ(chdir(project.c_str()), 0);
  for (const Case& c : cases)
    EXPECT_EQ(ReadTagTexts(*app, Tag(c.begin)).opening, c.opening) << c.begin;
  // A file that is merely missing is told in the text alone, with no box.
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(HtmlToolInputsTest, FileTagsReadNothingOutsideTheProject) {
  const std::string secret = root.Write("elsewhere/secret.txt", "secret");
  // The file exists, yet the text treats it as missing. The message checked below gives the real
  // reason.
  EXPECT_EQ(ReadTagTexts(*app, Tag("FILE" + secret)).opening, "MISSING FILE: " + secret);
  ASSERT_EQ(host.Messages().size(), 1u);
  // Only the start is compared, since the rest names where the path leads on this machine.
  EXPECT_THAT(host.Messages()[0],
              ::testing::StartsWith("The tag file " + secret + " is left out (it leads to "));
}

TEST_F(HtmlToolInputsTest, LinkTextsHaveTheirDefaultsPerTool) {
  // The default for cross-references ends without a quote, while the two-line link's opens one
  // that its middle text closes.
  const LinkTexts xref = ReadLinkTexts(*app, LinkUse::CrossReference);
  EXPECT_EQ(xref.before, "<a href=");
  EXPECT_EQ(xref.after, "</a>");
  const LinkTexts twoLines = ReadLinkTexts(*app, LinkUse::TwoLineLink);
  EXPECT_EQ(twoLines.before, "<a href=\"");
  EXPECT_EQ(twoLines.middle, "\">");
  EXPECT_EQ(twoLines.after, "</a>");

  // Once set, the same three texts serve both tools, and the differing defaults no longer count.
  Settings("[Links]\r\nAHREFBefore=<A HREF=\r\nAHREFMiddle='>\r\nAHREFAfter=</A>\r\n");
  for (LinkUse use : {LinkUse::CrossReference, LinkUse::TwoLineLink}) {
    const LinkTexts set = ReadLinkTexts(*app, use);
    EXPECT_EQ(set.before, "<A HREF=");
    EXPECT_EQ(set.middle, "'>");
    EXPECT_EQ(set.after, "</A>");
  }
}

TEST_F(HtmlToolInputsTest, CrossReferencesLinkPagesAndAnchorsButNeverHeldOrFirstItems) {
  Settings("[App]\r\nSpaceReplace=_\r\n");
  app->Context.AnswerExt = "htm";
  app->Context.IndexFileName = "faq.html";
  // Each entry pairs a question's text with its reference. A reference starting with "@" marks a
  // heading, and a text starting with "*" a question on hold.
  const EntryList entries = {{"First question", "FAQ00001"},
                             {"Getting started  here", "@Level 1"},
                             {"How do I?", " FAQ00003 "},
                             {"*Not yet", "FAQ00004"}};
  struct Case {
    int item;
    // A heading leads to an anchor on the index page, with each blank replaced: the two blanks in
    // "started  here" give two underscores. A question leads to its own page: " FAQ00003 " is
    // trimmed and gets ".htm". Items 4 and -1 lie outside the list and give nothing, as does item
    // 0.
    std::optional<std::string> target;
    std::string linkText;
  } cases[] = {
      {0, std::nullopt, ""},
      {1, "faq.html#Getting_started__here", "Getting started  here"},
      {2, "FAQ00003.htm", "How do I?"},
      {3, std::nullopt, ""},
      {4, std::nullopt, ""},
      {-1, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<CrossReference> x = CrossReferenceFor(*app, entries, c.item);
    // Ends the test on a mismatch, so below this line x and c.target are either both set or both
    // empty, and reading them is valid once x is known to be set.
    ASSERT_EQ(x.has_value(), c.target.has_value()) << c.item;
    if (!x) continue;
    EXPECT_EQ(x->target, *c.target) << c.item;
    EXPECT_EQ(x->linkText, c.linkText) << c.item;
  }
}

}  // namespace
}  // namespace tavrik
