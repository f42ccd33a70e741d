// Whole answers through ProcessAnswerLine, line by line as generation reads
// them, against the rules of answer text written out literally: the same
// HTML, the same depth after every line, the same include messages. Also
// checked: a line moves the depth by at most one, grows the HTML by little
// more than itself (or by an included file), the HTML is the same whether
// the messages are shown or only kept, and every message kept was shown.
// The input is a flag byte (bit 0: diagnostics mode), then the answer.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "generator/answer_text.h"
#include "scratch_folder.h"

namespace {

using namespace tavrik;

// The FAQ folder the includes read from, with files inside, a link and a
// file that lie outside it, and a hidden one.
struct Fixture {
  Fixture() {
    scratch.Write("secret.txt", "outside the FAQ folder");
    scratch.Write("FAQ/inc.txt", "<b>included</b>\r\n");
    scratch.Write("FAQ/list.txt", "<ul>\r\n<li>one\r\n</ul>\r\n\r\n");
    scratch.Write("FAQ/Mixed.TXT", "letter case");
    scratch.Write("FAQ/sub/deep.txt", "<INCLUDE \"inc.txt\">");
    scratch.Write("FAQ/.hidden", "hidden");
    scratch.Link("FAQ/link.txt", "../secret.txt");
    faqDir = scratch.path() + "FAQ/";
    scope.emplace(std::vector<std::string>{faqDir});
  }
  fuzzing::ScratchFolder scratch;
  std::string faqDir;
  std::optional<ReadScope> scope;
};

// The largest fixture file: what one include line may add.
constexpr std::size_t kLargestInclude = 32;
// What a line adds besides its own text: line breaks, paragraph tags and
// the diagnostics comment.
constexpr std::size_t kLineOverhead = 64;

class CountingHost : public fuzzing::NullHost {
 public:
  void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

constexpr std::array<std::array<const char*, 2>, 14> kTags{{
    {"<UL", "</UL>"},
    {"<OL", "</OL>"},
    {"<PRE", "</PRE>"},
    {"<TABLE", "</TABLE>"},
    {"<CODE", "</CODE>"},
    {"<FORM", "</FORM>"},
    {"<DIR", "</DIR>"},
    {"<SCRIPT", "</SCRIPT>"},
    {"<NOBREAK", "</NOBREAK>"},
    {"<DL", "</DL>"},
    {"<MENU", "</MENU>"},
    {"<LISTING", "</LISTING>"},
    {"<NOBR", "</NOBR>"},
    {"<XMP", "</XMP>"},
}};

// One answer by the rules as they read.
class LiteralAnswer {
 public:
  LiteralAnswer(AppState& app, const ReadScope& scope) : app_(app), scope_(scope) {}

  void Line(const std::string& line) {
    const std::string upper = ToUpper(line);
    if (upper.substr(0, 3) == "<HR") {
      html += line + "\r\n";
      return;
    }
    const int before = depth;
    for (const auto& [opening, closing] : kTags) {
      const char* matched = nullptr;
      if (upper.find(opening) != std::string::npos) {
        ++depth;
        matched = opening;
      } else if (upper.find(closing) != std::string::npos) {
        --depth;
        matched = closing;
      }
      if (!matched) continue;
      if (app_.Context.DebugMode) {
        html += "<!-- NOBREAKLEVEL: " + std::to_string(depth) + " " + matched + " tag -->";
      }
      break;
    }
    const bool closesOutermost = before == 1 && depth == 0;
    if (line.find_first_not_of(' ') == std::string::npos) {
      html += depth <= 0 ? "<p></p>\r\n" : "\r\n";
    } else if (upper.substr(0, 8) == "<INCLUDE") {
      Include(line);
    } else if (depth >= 1 || closesOutermost) {
      html += "\r\n" + line;
      if (closesOutermost) html += "\r\n";
    } else {
      Ordinary(TrimSpaces(line));
    }
  }

  std::string html;
  int depth = 0;
  std::vector<std::string> messages;

 private:
  void Include(const std::string& line) {
    std::string name;
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos) {
      name = line.substr(0, line.find('"'));
    } else {
      name = line.substr(quote + 1);
      name = name.substr(0, name.find('"'));
    }
    const ReadScope::Lookup found = scope_.Look(app_.Context.FaqDir + name);
    std::string content;
    if (found.result == ReadScope::Lookup::Result::Found && ReadWholeFile(found.path, content)) {
      html += content;
      return;
    }
    std::string message = "Can't locate INCLUDE file: " + name;
    if (found.result == ReadScope::Lookup::Result::Outside) {
      message += "\r\n(" + found.reason + ")";
    }
    messages.push_back(message);
  }

  void Ordinary(const std::string& t) {
    const std::string upper = ToUpper(t);
    // The tests below look at ASCII text only, which the end of the HTML
    // gives in upper case on its own.
    const std::string upperHtml =
        ToUpper(std::string_view(html).substr(html.size() - std::min<std::size_t>(html.size(), 9)));
    if (upper.substr(0, 3) == "<P>" || upper.substr(0, 3) == "<P " || EndsWith(upper, "</P>")) {
      html += t + "\r\n";
    } else if (html.size() > 9 && EndsWith(upperHtml, "</P>\r\n") &&
               !EndsWith(upperHtml, "<P></P>\r\n")) {
      html = html.substr(0, html.size() - 6) + "<br>\r\n" + t + "</p>\r\n";
    } else {
      html += "<p>" + t + "</p>\r\n";
    }
  }

  AppState& app_;
  const ReadScope& scope_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  std::string_view input = fuzzing::AsText(data, size);
  if (input.empty()) return 0;
  const bool debug = (input[0] & 1) != 0;
  const std::string_view answer = input.substr(1);

  CountingHost host;
  AppState app(host, AppPaths{});
  app.Context.FaqDir = fixture.faqDir;
  app.Context.DebugMode = debug;
  const ReadScope& scope = *fixture.scope;

  // As generation runs it: messages shown.
  const AnswerInProgress shown = AnswerToHtml(app, scope, answer);
  if (host.shown != shown.includeMessages) fuzzing::Mismatch();

  // Line by line with the messages only kept, each line against the rules.
  AnswerInProgress kept;
  LiteralAnswer literal(app, scope);
  const std::vector<std::string> lines = SplitLines(answer);
  std::size_t next = 0;
  ForEachLine(answer, [&](std::string_view line) {
    if (next >= lines.size() || lines[next] != line) fuzzing::Mismatch();
    const std::size_t grownFrom = kept.html.size();
    const int depthFrom = kept.depth;
    ProcessAnswerLine(app, scope, kept, line, IncludeMessages::KeepOnly);
    literal.Line(lines[next++]);
    if (kept.depth - depthFrom > 1 || depthFrom - kept.depth > 1) fuzzing::Mismatch();
    if (kept.html.size() > grownFrom + line.size() + kLineOverhead + kLargestInclude) {
      fuzzing::Mismatch();
    }
    if (kept.html != literal.html || kept.depth != literal.depth) fuzzing::Mismatch();
  });
  if (next != lines.size()) fuzzing::Mismatch();
  if (kept.includeMessages != literal.messages) fuzzing::Mismatch();
  if (kept.html != shown.html || kept.includeMessages != shown.includeMessages) {
    fuzzing::Mismatch();
  }
  if (host.shown.size() != shown.includeMessages.size()) fuzzing::Mismatch();
  return 0;
}
