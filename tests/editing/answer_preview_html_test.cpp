/*
 * Compares the preview of an answer with what generation makes of the same text. The fixture's
 * Generated supplies the expected HTML through AnswerToHtml, and the tests look for it in the
 * results of PreviewAnswerHtml and MakeAnswerPreview. Both sides work on the same app and host, so
 * Generated removes its own traces from the host; what is recorded after it belongs to the
 * preview. The preview must show no box, let no events run and write no file, and its messages go
 * into the page.
 */
#include "editing/answer_preview_html.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/text.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Every file and folder below `folder`, sorted.
std::vector<std::string> Tree(const std::string& folder) {
  std::vector<std::string> names;
  // The order in which a directory is walked is not specified, so the names are sorted before two
  // trees are compared.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class AnswerPreviewHtmlTest : public testing::AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("p", "");
    UseProject(project);
  }
  // Generation's HTML of the answer; its boxes and event pumps are not
  // counted.
  std::string Generated(const std::string& answer) {
    // The count from before the call is put back afterwards, not set to zero, so pumps made by an
    // earlier preview in the same test still show up at its end.
    const int pumps = host.pumps;
    const std::string html = AnswerToHtml(*app, ReadScope::ForProject(*app), answer).html;
    host.Clear();
    host.pumps = pumps;
    return html;
  }
  std::string project;
};

TEST_F(AnswerPreviewHtmlTest, AnswerHtmlIsWhatGenerationMakes) {
  // The texts mix plain lines with blank lines, block tags, unmatched closing tags, <nobreak>, a
  // UTF-8 letter and an empty answer, where the two could differ over line breaks.
  const char* answers[] = {
      "one\r\ntwo\r\nthree",
      "one\r\n\r\ntwo\r\n",
      "  spaced  \r\n   \r\n\r\n",
      "<ul>\r\n<li>a</li>\r\n</ul>\r\nafter",
      "<pre>\r\n\r\n  x\r\n</pre>",
      "<table><tr><td>x</td></tr></table>\r\nplain\r\n</table>\r\nout",
      "</ul>\r\n<ul>\r\n<ul>\r\nin",
      "<hr>\r\n <hr> x\r\n<p>mine</p>\r\nnext",
      "<nobreak>\r\nkeep\r\n  as is\r\n</nobreak>\r\ncaf\xC3\xA9",
      "",
  };
  for (const bool debug : {false, true}) {
    app->Context.DebugMode = debug;
    const ReadScope scope = ReadScope::ForProject(*app);
    for (const char* answer : answers) {
      // Made anew in each debug mode, so both sides are compared under the same setting.
      const std::string expected = Generated(answer);
      EXPECT_EQ(PreviewAnswerHtml(*app, scope, answer).html, expected) << answer;
      // The answer box gives LF line breaks.
      const std::string boxText = ReplaceEach(answer, "\r\n", "\n", true);
      EXPECT_EQ(PreviewAnswerHtml(*app, scope, boxText).html, expected) << answer;
      const AnswerPreviewPage preview = MakeAnswerPreview(*app, boxText);
      // Nothing may stand between the body tag and the answer, so a message paragraph would fail
      // here too.
      EXPECT_THAT(preview.html, HasSubstr("<body>\r\n" + expected + "</body>"));
    }
  }
  EXPECT_EQ(host.pumps, 0);
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(AnswerPreviewHtmlTest, IncludesReadAsGenerationReadsThemWithMessagesInThePage) {
  root.Write("p/FAQ/part.txt", "<b>shared</b>\r\n");
  // This file exists, and "../../secret.txt" counted from p/FAQ leads to it. It must be refused
  // for its place, not for being absent.
  root.Write("secret.txt", "private");
  const std::string answer =
      "before\n<INCLUDE \"part.txt\">\n<INCLUDE \"gone.txt\">\n<INCLUDE "
      "\"../../secret.txt\">\nafter";
  const std::string expected = Generated(answer);
  // Taken after Generated has run, so a file made by generation would not be blamed on the
  // preview. Names are compared, not contents.
  const std::vector<std::string> before = Tree(root.path());

  const AnswerPreviewPage preview = MakeAnswerPreview(*app, answer);

  // Messages come ahead of the answer, in the order of the includes. The refused file's message
  // goes on after "<br>(" with a reason that is not pinned down here.
  EXPECT_THAT(preview.html, HasSubstr("<body>\r\n<p style=\"color:#b00000\">Can't locate INCLUDE "
                                      "file: gone.txt</p>\r\n<p style=\"color:#b00000\">Can't "
                                      "locate INCLUDE file: ../../secret.txt<br>("));
  EXPECT_THAT(preview.html, HasSubstr(expected + "</body>"));
  EXPECT_THAT(expected, HasSubstr("<b>shared</b>"));
  EXPECT_THAT(preview.html, Not(HasSubstr("private")));
  // No box as the user types, no events let run, nothing written.
  EXPECT_THAT(host.Messages(), IsEmpty());
  EXPECT_EQ(host.pumps, 0);
  EXPECT_EQ(Tree(root.path()), before);
}

TEST_F(AnswerPreviewHtmlTest, MessagesAreEscapedAndLinksLeadIntoTheHtmlFolder) {
  const AnswerPreviewPage preview = MakeAnswerPreview(*app, "<INCLUDE \"a<b>&c.txt\">");
  EXPECT_THAT(preview.html, HasSubstr("file: a&lt;b&gt;&amp;c.txt</p>"));
  // Relative links in the preview are meant to resolve as they do on a page in the HTML folder.
  EXPECT_EQ(preview.baseFolder, project + "HTML/");
}

}  // namespace
}  // namespace tavrik
