// The search box's script (data/SEARCH/search.js) in headless Chromium:
// typed words find their questions in any order, letter case and accents
// aside; the matches are marked; arrow keys, Enter and Escape work; the
// list's ARIA state follows; and index text never becomes markup. Then the
// Modern set's generated pages: the main page's search box and the answer
// pages' FAQ data for search engines.
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "core/files.h"
#include "core/text.h"
#include "support/temp_dir.h"
#include "templates/chromium_probe.h"
#include "templates/sample_sites.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::TempDir;

const fs::path kSearchScript = fs::path(TAVRIK_SOURCE_DIR) / "data" / "SEARCH" / "search.js";

// What a page that uses the search box carries in its place.
const char kSearchBox[] =
    "<form class=\"tavrik-search\" role=\"search\" action=\"#\" onsubmit=\"return false\">\r\n"
    "<label for=\"tavrik-search-input\">Search this FAQ</label>\r\n"
    "<input id=\"tavrik-search-input\" type=\"search\" role=\"combobox\" autocomplete=\"off\" "
    "spellcheck=\"false\" "
    "aria-controls=\"tavrik-search-results\" aria-autocomplete=\"list\" "
    "aria-expanded=\"false\">\r\n"
    "<ul id=\"tavrik-search-results\" role=\"listbox\" aria-label=\"Search results\" "
    "hidden></ul>\r\n"
    "<p id=\"tavrik-search-status\" class=\"tavrik-search-status\" role=\"status\" "
    "aria-live=\"polite\"></p>\r\n"
    "</form>\r\n"
    "<script src=\"search-index.js\" defer></script>\r\n"
    "<script src=\"search.js\" defer></script>";

// A page of the given title with the search box; `index` names the index
// script it loads instead of search-index.js.
std::string SearchPage(const std::string& title, const std::string& index = "search-index.js") {
  return "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
         title + "</title>\r\n<link rel=\"stylesheet\" href=\"tavrik-modern.css\">\r\n</head>\r\n" +
         "<body>\r\n" + ReplaceEach(kSearchBox, "search-index.js", index, true) +
         "\r\n</body>\r\n</html>\r\n";
}

// A folder with a page that uses the search box over `index` (the text of
// search-index.js), the shipped script and style sheet, and a page for
// each of `pages` to follow links to.
std::string SearchSite(const TempDir& dir, const std::string& index,
                       const std::vector<std::string>& pages) {
  const std::string html = dir.MakeFolder("site/");
  WriteFileAtomic(html + "index.html", SearchPage("FAQ"));
  WriteFileAtomic(html + "search-index.js", index);
  WriteFileAtomic(html + "search.js", ReadFileBytes(kSearchScript.string()));
  WriteFileAtomic(html + "tavrik-modern.css",
                  ReadFileBytes((testing::kSetsDir / "Modern" / "tavrik-modern.css").string()));
  for (const std::string& page : pages) {
    WriteFileAtomic(html + page, "<!DOCTYPE html>\r\n<title>" + page + "</title>\r\n");
  }
  return html;
}

// The steps of one page: "type TEXT" puts TEXT in the search field as
// typing does; "key NAME" presses a key there. A key that leaves the page
// may only be the last step of the last page.
struct Session {
  std::string page;
  std::vector<std::string> steps;
};

std::string JsString(const std::string& text) {
  return "\"" + ReplaceEach(ReplaceEach(text, "\\", "\\\\", true), "\"", "\\\"", true) + "\"";
}

// A probe that runs the sessions, each page in its own frame, and writes
// after every step the search box's state: a line
//   open|closed "field" active-option "status"
// then one line per option, "*" before the chosen one, its link, its
// question and its excerpt with the marked words in brackets. Broken rules
// of the list's ARIA state come as lines of their own. After a key that
// left the page comes "page NAME", the page it went to.
std::string SearchProbePage(const std::vector<Session>& sessions) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>search</title></head>\n"
          "<body>\n";
  std::string list;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    page << "<iframe id=\"f" << i << "\" src=\"" << sessions[i].page
         << "\" style=\"width:900px;height:700px\"></iframe>\n";
    list += std::string(i ? "," : "") + "{page:" + JsString(sessions[i].page) + ",steps:[";
    for (std::size_t k = 0; k < sessions[i].steps.size(); ++k) {
      list += (k ? "," : "") + JsString(sessions[i].steps[k]);
    }
    list += "]}";
  }
  page << "<pre id=\"result\"></pre>\n<script>\nvar sessions = [" << list << "];\n"
       << R"js(
var lines = [];
function finish() { document.getElementById('result').textContent = lines.join('\n'); }
function bracketed(node) {
  var text = '';
  if (node) node.childNodes.forEach(function (c) {
    text += c.nodeName === 'MARK' ? '[' + c.textContent + ']' : c.textContent;
  });
  return text;
}
function state(d, input) {
  var list = d.getElementById('tavrik-search-results');
  var status = d.getElementById('tavrik-search-status');
  var active = input.getAttribute('aria-activedescendant');
  var out = [(list.hidden ? 'closed' : 'open') + ' "' + input.value + '" ' + (active || '-') +
             ' "' + status.textContent + '"'];
  if (input.getAttribute('role') !== 'combobox') out.push('field is no combobox');
  if (input.getAttribute('aria-expanded') !== String(!list.hidden)) out.push('aria-expanded wrong');
  Array.prototype.forEach.call(list.children, function (li, n) {
    var chosen = li.getAttribute('aria-selected') === 'true';
    if (li.getAttribute('role') !== 'option' || li.id !== 'tavrik-search-option-' + n ||
        chosen !== (li.id === active)) {
      out.push('option ' + n + ' has a wrong role, id or selection');
    }
    var link = li.querySelector('a');
    out.push('  ' + (chosen ? '*' : '') + link.getAttribute('href') + ' ' +
             bracketed(li.querySelector('.tavrik-search-question')) + ' / ' +
             bracketed(li.querySelector('.tavrik-search-excerpt')));
  });
  var foreign = list.querySelectorAll(':not(li):not(a):not(span):not(mark)').length;
  if (foreign) out.push(foreign + ' other elements in the list');
  return out;
}
window.addEventListener('load', function () {
  sessions.forEach(function (s, i) {
    var frame = document.getElementById('f' + i), w = frame.contentWindow;
    var input = w.document.getElementById('tavrik-search-input');
    frame.onload = function () {
      lines.push('page ' + frame.contentWindow.location.pathname.split('/').pop());
      finish();
    };
    s.steps.forEach(function (step) {
      var verb = step.slice(0, step.indexOf(' ')), arg = step.slice(step.indexOf(' ') + 1);
      lines.push('> ' + step);
      if (verb === 'type') {
        input.value = arg;
        input.dispatchEvent(new w.Event('input', {bubbles: true}));
      } else {
        input.dispatchEvent(new w.KeyboardEvent('keydown', {key: arg, bubbles: true,
                                                            cancelable: true}));
      }
      lines.push.apply(lines, state(w.document, input));
    });
  });
  finish();
});
</script>
</body></html>
)js";
  return page.str();
}

// What the probe saw of the sessions on pages of `html`.
testing::ProbeOutcome RunSearchProbe(const std::string& html,
                                     const std::vector<Session>& sessions) {
  WriteFileAtomic(html + "search-probe.html", SearchProbePage(sessions));
  return testing::RunProbePage(html, "search-probe.html", testing::ProbeTime::UntilIdle);
}

// Five questions: two about uploads, French with accents, accents written
// as combining marks beside a character beyond 16 bits, a long excerpt, and
// markup in an excerpt (escaped as the index writes "<").
const char kIndex[] =
    "window.TAVRIK_SEARCH_INDEX=["
    R"({"q":"How do I upload my site?","u":"FAQ00015.htm",)"
    R"("t":"Click Upload in the main window. Tavrik sends the files that changed."},)"
    R"({"q":"Which files are uploaded?","u":"FAQ00016.htm",)"
    R"("t":"The files whose types the upload list names."},)"
    R"({"q":"Où est le café ?","u":"FAQ00002.htm",)"
    R"("t":"Le CAFÉ est à gauche. \u003cimg src=x onerror=\"document.title='x'\"\u003e"},)"
    R"({"q":"Can I write a résumé?","u":"FAQ00003.htm",)"
    "\"t\":\"Yes: a re\xCC\x81sume\xCC\x81 matches too. \xF0\x9F\x98\x80 Nai\xCC\x88ve\"},"
    R"({"q":"Long answers","u":"FAQ00004.htm","t":"One two three four five six seven eight )"
    R"(nine ten eleven twelve thirteen fourteen fifteen sixteen. The needle is here."}];)";

TEST(SearchBoxTest, FindsWordsInAnyOrderWithoutCaseOrAccentsAndMarksThem) {
  TempDir dir;
  const std::string html = SearchSite(dir, kIndex, {});
  const testing::ProbeOutcome probe = RunSearchProbe(
      html, {{"index.html",
              {"type FILES upload", "type cafe", "type RESUME naive", "type needle", "type zzz"}}});
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  // Words in the question come first; the markup in the excerpt stays text.
  EXPECT_THAT(
      SplitLines(*probe.result),
      ElementsAreArray({
          "> type FILES upload",
          "open \"FILES upload\" - \"2 results\"",
          "  FAQ00016.htm Which [files] are [upload]ed? / The [files] whose types the [upload] "
          "list names.",
          "  FAQ00015.htm How do I [upload] my site? / Click [Upload] in the main window. Tavrik "
          "sends the [files] that changed.",
          "> type cafe",
          "open \"cafe\" - \"1 result\"",
          "  FAQ00002.htm Où est le [café] ? / Le [CAFÉ] est à gauche. <img src=x "
          "onerror=\"document.title='x'\">",
          "> type RESUME naive",
          "open \"RESUME naive\" - \"1 result\"",
          "  FAQ00003.htm Can I write a [résumé]? / Yes: a [re\xCC\x81sume\xCC\x81] matches too. "
          "\xF0\x9F\x98\x80 [Nai\xCC\x88ve]",
          "> type needle",
          "open \"needle\" - \"1 result\"",
          "  FAQ00004.htm Long answers / \xE2\x80\xA6 thirteen fourteen fifteen sixteen. The "
          "[needle] "
          "is here.",
          "> type zzz",
          "closed \"zzz\" - \"No results\"",
      }));
}

TEST(SearchBoxTest, ArrowKeysChooseEnterFollowsEscapeEmpties) {
  // Each step with the option chosen after it (-1: none; kEmpty: the
  // field is empty and the list closed). Down walks the options and back to
  // the field; Up from the field goes to the last option.
  constexpr int kEmpty = -2;
  const std::vector<std::pair<std::string, int>> steps = {
      {"type upload", -1},    {"key ArrowDown", 0}, {"key ArrowDown", 1}, {"key ArrowDown", -1},
      {"key Escape", kEmpty}, {"type upload", -1},  {"key ArrowUp", 1},   {"key Enter", 1}};
  const std::vector<std::string> options = {
      "FAQ00015.htm How do I [upload] my site? / Click [Upload] in the main window. Tavrik sends "
      "the files that changed.",
      "FAQ00016.htm Which files are [upload]ed? / The files whose types the [upload] list names."};
  std::vector<std::string> typed, expected;
  for (const auto& [step, chosen] : steps) {
    typed.push_back(step);
    expected.push_back("> " + step);
    if (chosen == kEmpty) {
      expected.push_back("closed \"\" - \"\"");
      continue;
    }
    const std::string active = chosen < 0 ? "-" : "tavrik-search-option-" + std::to_string(chosen);
    expected.push_back("open \"upload\" " + active + " \"2 results\"");
    for (int n = 0; n < 2; ++n) expected.push_back((n == chosen ? "  *" : "  ") + options[n]);
  }
  expected.push_back("page FAQ00016.htm");

  TempDir dir;
  const std::string html = SearchSite(dir, kIndex, {"FAQ00015.htm", "FAQ00016.htm"});
  const testing::ProbeOutcome probe = RunSearchProbe(html, {{"index.html", typed}});
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  EXPECT_THAT(SplitLines(*probe.result), ElementsAreArray(expected));
}

TEST(SearchBoxTest, CountsEveryResultAndSaysWhenTheIndexIsMissing) {
  std::string index = "window.TAVRIK_SEARCH_INDEX=[";
  std::vector<std::string> expected = {"> type widget",
                                       "open \"widget\" - \"12 results, the first 10 shown\""};
  for (int n = 1; n <= 12; ++n) {
    const std::string page = "FAQ" + std::to_string(n) + ".htm";
    index += std::string(n > 1 ? "," : "") + R"({"q":"Widget )" + std::to_string(n) + R"(","u":")" +
             page + R"(","t":""})";
    if (n <= 10) expected.push_back("  " + page + " [Widget] " + std::to_string(n) + " / ");
  }
  TempDir dir;
  const std::string html = SearchSite(dir, index + "];", {});
  WriteFileAtomic(html + "no-index.html", SearchPage("FAQ", "missing-index.js"));
  expected.insert(
      expected.end(),
      {"> type widget",
       "closed \"widget\" - \"Search is not available: search-index.js did not load.\""});
  const testing::ProbeOutcome probe =
      RunSearchProbe(html, {{"index.html", {"type widget"}}, {"no-index.html", {"type widget"}}});
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  EXPECT_THAT(SplitLines(*probe.result), ElementsAreArray(expected));
}

// A probe that writes, for each page, its FAQ data blocks: how many there
// are, then for each whether it parses, its type and number of pairs, and
// its first pair's question and answer; then the page's heading.
std::string FaqDataProbePage(const std::vector<std::string>& pages) {
  std::string frames, names;
  for (const std::string& page : pages) {
    frames += "<iframe src=\"" + page + "\"></iframe>\n";
    names += (names.empty() ? "" : ",") + JsString(page);
  }
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>data</title></head>\n"
         "<body>\n" +
         frames + "<pre id=\"result\"></pre>\n<script>\nvar pages = [" + names + "];\n" + R"js(
window.addEventListener('load', function () {
  var lines = [];
  document.querySelectorAll('iframe').forEach(function (frame, i) {
    var d = frame.contentDocument;
    var blocks = d.querySelectorAll('script[type="application/ld+json"]');
    lines.push(pages[i] + ': ' + blocks.length + ' blocks');
    blocks.forEach(function (block) {
      try {
        var data = JSON.parse(block.textContent), first = data.mainEntity[0];
        lines.push(/^https?:\/\/schema\.org\/?$/.test(data['@context']) + ' ' + data['@type'] +
                   ' ' + data.mainEntity.length);
        lines.push(first['@type'] + ' ' + first.name);
        lines.push(first.acceptedAnswer['@type'] + ' ' +
                   first.acceptedAnswer.text.replace(/\s+/g, ' '));
      } catch (e) {
        lines.push('does not parse: ' + e);
      }
    });
    lines.push('heading ' + d.querySelector('h1, h2').textContent);
  });
  document.getElementById('result').textContent = lines.join('\n');
});
</script>
</body></html>
)js";
}

// The Modern set's main page searches the generated sample: the index
// holds released questions only.
TEST(SearchBoxTest, ModernMainPageSearchesTheSample) {
  TempDir dir;
  const std::string html = testing::GenerateSample(dir, "Modern");
  ASSERT_FALSE(html.empty());
  const testing::ProbeOutcome probe =
      RunSearchProbe(html, {{"index.html", {"type SITE upload", "type merge"}}});
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  const std::vector<std::string> lines = SplitLines(*probe.result);
  EXPECT_THAT(lines, Contains(HasSubstr("FAQ00015.htm How do I [upload] my [site]? / ")))
      << *probe.result;
  // Only the held question's answer speaks of merging.
  EXPECT_THAT(lines, Contains("closed \"merge\" - \"No results\"")) << *probe.result;
}

// An answer page carries its own pair, the full-FAQ page every released
// pair, the main page none; Chromium parses each block.
TEST(SearchBoxTest, ModernPagesCarryFaqDataThatParses) {
  TempDir dir;
  const std::string html = testing::GenerateSample(dir, "Modern");
  ASSERT_FALSE(html.empty());
  WriteFileAtomic(html + "data-probe.html",
                  FaqDataProbePage({"FAQ00015.htm", "FULLFAQ.htm", "index.html"}));
  const testing::ProbeOutcome probe = testing::RunProbePage(html, "data-probe.html");
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  const std::vector<std::string> lines = SplitLines(*probe.result);
  ASSERT_EQ(lines.size(), 12u) << *probe.result;
  EXPECT_EQ(lines[0], "FAQ00015.htm: 1 blocks");
  EXPECT_EQ(lines[1], "true FAQPage 1");
  EXPECT_EQ(lines[2], "Question How do I upload my site?");
  EXPECT_THAT(lines[3], HasSubstr("Answer <p>First fill in the upload settings"));
  EXPECT_THAT(lines[3], HasSubstr("<b>Upload</b>"));
  EXPECT_EQ(lines[4], "heading How do I upload my site?");
  EXPECT_EQ(lines[5], "FULLFAQ.htm: 1 blocks");
  EXPECT_EQ(lines[6], "true FAQPage 20");  // 21 questions, one of them held
  EXPECT_EQ(lines[7], "Question What is Tavrik?");
  EXPECT_EQ(lines[10], "index.html: 0 blocks");
}

}  // namespace
}  // namespace tavrik
