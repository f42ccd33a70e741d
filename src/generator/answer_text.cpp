#include "generator/answer_text.h"

#include <array>
#include <cstring>

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "generator/fast_replace.h"

namespace tavrik {

namespace {

struct BlockTag {
  const char* opening;  // a prefix: "<UL" also opens on "<ul class=...>"
  const char* closing;
};

// Elements whose lines keep their own layout; the first row a line mentions
// decides, so the order matters ("<NOBREAK" before "<NOBR").
constexpr std::array<BlockTag, 14> kBlockTags{{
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

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool MatchesAt(std::string_view line, std::size_t pos, const char* upperText) {
  for (std::size_t k = 0; upperText[k]; ++k) {
    if (pos + k >= line.size() || UpperAscii(line[pos + k]) != upperText[k]) return false;
  }
  return true;
}

// The depth change of a line (+1, -1 or 0) and the table text that caused
// it. Every tag begins with "<", so only those positions are looked at; the
// result is that of testing the rows in order against the whole line.
int DepthChange(std::string_view line, const char*& matched) {
  unsigned openings = 0;
  unsigned closings = 0;
  std::size_t pos = line.find('<');
  while (pos != std::string_view::npos) {
    for (std::size_t r = 0; r < kBlockTags.size(); ++r) {
      if (MatchesAt(line, pos, kBlockTags[r].opening)) openings |= 1u << r;
      if (MatchesAt(line, pos, kBlockTags[r].closing)) closings |= 1u << r;
    }
    pos = line.find('<', pos + 1);
  }
  for (std::size_t r = 0; r < kBlockTags.size(); ++r) {
    if (openings & (1u << r)) {
      matched = kBlockTags[r].opening;
      return 1;
    }
    if (closings & (1u << r)) {
      matched = kBlockTags[r].closing;
      return -1;
    }
  }
  return 0;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// Letter case ignored; `upper` is ASCII in upper case.
bool StartsWithUpper(std::string_view text, std::string_view upper) {
  if (text.size() < upper.size()) return false;
  for (std::size_t k = 0; k < upper.size(); ++k) {
    if (UpperAscii(text[k]) != upper[k]) return false;
  }
  return true;
}

bool EndsWithUpper(std::string_view text, std::string_view upper) {
  return text.size() >= upper.size() &&
         StartsWithUpper(text.substr(text.size() - upper.size()), upper);
}

std::string_view TrimmedView(std::string_view text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The name of an include line: after its first double quote up to the next
// one (or the end); with no double quote at all, from the start of the line.
std::string IncludeName(std::string_view line) {
  std::size_t open = line.find('"');
  std::size_t start = open == std::string_view::npos ? 0 : open + 1;
  std::size_t close = line.find('"', start);
  return std::string(
      line.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start));
}

}  // namespace

void ProcessAnswerLine(AppState& app, const ReadScope& scope, AnswerInProgress& answer,
                       std::string_view line, IncludeMessages messages) {
  std::string& html = answer.html;
  if (StartsWithUpper(line, "<HR")) {
    html.append(line);
    html += kCrLf;
    return;
  }

  const int before = answer.depth;
  const char* matched = nullptr;
  answer.depth += DepthChange(line, matched);
  if (app.Context.DebugMode && answer.depth != before) {
    html += "<!-- NOBREAKLEVEL: " + std::to_string(answer.depth) + " " + matched + " tag -->";
  }
  const bool closesOutermost = before == 1 && answer.depth == 0;

  if (IsBlank(line)) {
    html += answer.depth <= 0 ? "<p></p>\r\n" : kCrLf;
    return;
  }
  if (StartsWithUpper(line, "<INCLUDE")) {
    const std::string name = IncludeName(line);
    const ReadScope::Lookup found = scope.Look(app.Context.FaqDir + name);
    std::string content;
    if (found.result == ReadScope::Lookup::Result::Found && ReadWholeFile(found.path, content)) {
      html += content;
    } else {
      std::string message = "Can't locate INCLUDE file: " + name;
      if (found.result == ReadScope::Lookup::Result::Outside) {
        message += kCrLf + ("(" + found.reason + ")");
      }
      if (messages == IncludeMessages::Show) app.host.ShowMessage(message, kProgramTitle);
      answer.includeMessages.push_back(std::move(message));
    }
    return;
  }
  if (answer.depth >= 1 || closesOutermost) {
    html += kCrLf;
    html.append(line);
    if (closesOutermost) html += kCrLf;
    return;
  }

  const std::string_view t = TrimmedView(line);
  if (StartsWithUpper(t, "<P>") || StartsWithUpper(t, "<P ") || EndsWithUpper(t, "</P>")) {
    html.append(t);
    html += kCrLf;
    return;
  }
  if (html.size() > 9 && EndsWithUpper(html, "</P>\r\n") && !EndsWithUpper(html, "<P></P>\r\n")) {
    // The line continues the paragraph above it.
    html.resize(html.size() - 6);
    html += "<br>\r\n";
    html.append(t);
    html += "</p>\r\n";
    return;
  }
  html += "<p>";
  html.append(t);
  html += "</p>\r\n";
}

AnswerInProgress AnswerToHtml(AppState& app, const ReadScope& scope,
                              std::string_view answerFileBytes, IncludeMessages messages) {
  AnswerInProgress answer;
  answer.html.reserve(answerFileBytes.size() + answerFileBytes.size() / 4 + 64);
  ForEachLine(answerFileBytes, [&](std::string_view line) {
    app.host.PumpEvents();
    ProcessAnswerLine(app, scope, answer, line, messages);
  });
  return answer;
}

}  // namespace tavrik
