// The page pass (FillPagePlaceholders, with its one-scan plan) against the
// same placeholders replaced one after another with the literal
// replacement rule: each placeholder only when the page held it after its
// inserts, in the fixed order, each step working on the result of those
// before it, the user placeholders last.
//
// The input is three control bytes (which page: main, full FAQ or an
// answer page; the shortening length of next and previous questions; the
// answer file base name), then parts separated by NUL bytes: the page; the
// current question; Title, Heading, Home, HomeLinkText, Font,
// FontSize, MainBGImage, AnswerBGImage, the meta keywords and description,
// DateFormat, TimeFormat; the question table, one "question TAB reference"
// per line; the user placeholders, one "placeholder TAB replacement" per
// line; the main page's name and the answer pages' extension.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/project_context.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "generator/inserts.h"
#include "generator/page_pass.h"
#include "generator/placeholders.h"
#include "generator/site_settings.h"
#include "literal_replace.h"

namespace {

using namespace tavrik;

// Everything the pass reads, from the input.
struct PassInput {
  explicit PassInput(std::string_view input) {
    const std::string_view control = input.substr(0, 3);
    auto controlByte = [&](std::size_t k) {
      return k < control.size() ? static_cast<unsigned char>(control[k]) : 0u;
    };
    std::vector<std::string_view> parts = fuzzing::Fields(input.substr(control.size()), '\0');
    parts.resize(std::max<std::size_t>(parts.size(), 19));
    page = parts[0];
    current = parts[1];
    std::string* fields[] = {
        &settings.Title,           &settings.Heading,       &settings.Home,
        &settings.HomeLinkText,    &settings.Font,          &settings.FontSize,
        &settings.MainBGImage,     &settings.AnswerBGImage, &settings.MetaKeywords,
        &settings.MetaDescription, &settings.DateFormat,    &settings.TimeFormat};
    for (std::size_t k = 0; k < std::size(fields); ++k) fields[k]->assign(parts[2 + k]);
    if (!parts[14].empty()) {
      for (std::string_view line : fuzzing::Fields(parts[14], '\n')) {
        const std::size_t tab = line.find('\t');
        table.push_back({std::string(line.substr(0, tab)),
                         tab == std::string_view::npos ? "" : std::string(line.substr(tab + 1))});
      }
    }
    for (std::string_view line : fuzzing::Fields(parts[15], '\n')) {
      const std::size_t tab = line.find('\t');
      if (tab == 0 || line.empty()) continue;  // rows without a placeholder are skipped
      settings.UserPlaceholders.push_back(
          {std::string(line.substr(0, tab)),
           tab == std::string_view::npos ? "" : std::string(line.substr(tab + 1))});
    }
    project.IndexFileName = parts[16].empty() ? "index.html" : std::string(parts[16]);
    project.AnswerExt = parts[17].empty() ? "htm" : std::string(parts[17]);
    constexpr std::array<const char*, 4> kBaseNames = {"FAQ", "Q", "", "\xc3\x89T"};
    project.AnswerFileBaseName = kBaseNames[controlByte(2) % kBaseNames.size()];
    settings.NextPreviousQuestionLength = static_cast<signed char>(controlByte(1)) % 24;

    const unsigned which = controlByte(0);
    if (which % 3 == 0 || table.empty()) {
      pageNumber = which % 2 ? kFullFaqPageNumber : kMainPageNumber;
    } else {
      pageNumber = 1 + static_cast<int>(which / 3 % table.size());
    }
  }

  std::string page;
  std::string current;
  SiteSettings settings;
  std::vector<QuestionRow> table;
  ProjectContext project;
  int pageNumber = kMainPageNumber;
};

// The pass as written, step by step.
class LiteralPass {
 public:
  LiteralPass(const PassInput& in, const AppServices& services) : in_(in), services_(services) {}

  // The page, or nothing when a replacement would not end in reason.
  std::optional<std::string> Run(std::string page) {
    text_ = std::move(page);
    asWrittenFolded_ = FoldCase(text_);
    const ProjectContext& c = in_.project;
    const bool answerPage = in_.pageNumber > 0;
    const QuestionRow* row = answerPage ? &in_.table[in_.pageNumber - 1] : nullptr;

    Step(":QUESTION:", in_.current);
    if (Has(":QUESTION.S:")) Step(":QUESTION.S:", Stripped(in_.current));
    Step(":FAQFILENAME:", row ? c.AnswerFileBaseName + Number(row->ReferenceLine) : "NA");
    Step(":FAQNUMBER:", row ? Number(row->ReferenceLine) : "NA");
    Step(":ANSWERHTMLFILE:", row ? PageName(row->ReferenceLine) : "NA");
    if (answerPage) Neighbours();
    const QuestionRow* first = nullptr;
    const QuestionRow* last = nullptr;
    int released = 0;
    for (const QuestionRow& r : in_.table) {
      if (!Linkable(r)) continue;
      ++released;
      if (!first) first = &r;
      last = &r;
    }
    if (first) Step(":FIRSTANSWER:", PageName(first->ReferenceLine));
    if (last) Step(":LASTANSWER:", PageName(last->ReferenceLine));
    if (answerPage) Step(":CURRENTPAGENUMBER:", std::to_string(in_.pageNumber));
    Step(":TOTALPAGES:", std::to_string(released));
    const SiteSettings& s = in_.settings;
    Step(":HOMEPAGE:", s.Home);
    Step(":HOMEPAGE.LINKTEXT:", s.HomeLinkText);
    Step(":TITLE:", s.Title);
    Step(":HEADING:", s.Heading);
    Step(":MAINFAQ:", c.IndexFileName);
    Step(":FONT.FACE:", s.Font);
    Step(":FONT.SIZE:", s.FontSize);
    Step(":BGIMAGE.MAIN:", s.MainBGImage);
    Step(":BGIMAGE.ANSWER:", s.AnswerBGImage);
    Step(":METAKEYWORDS:", s.MetaKeywords);
    Step(":METADESCRIPTION:", s.MetaDescription);
    if (Has(":TIME:")) Step(":TIME:", CurrentTimeText(services_, s));
    if (Has(":DATE:")) Step(":DATE:", CurrentDateText(services_, s));
    for (const UserPlaceholder& user : s.UserPlaceholders) Step(user.Placeholder, user.Replacement);
    if (literal_.exhausted() || gaveUp_) return std::nullopt;
    return text_;
  }

 private:
  // Whether the page held `name` after its inserts, letter case ignored.
  bool Has(std::string_view name) const {
    return asWrittenFolded_.find(FoldCase(name)) != std::string::npos;
  }

  void Step(std::string_view name, std::string_view value) {
    if (gaveUp_ || !Has(name)) return;
    std::optional<std::string> next = literal_.ReplaceAll(text_, name, value, false);
    if (!next) {
      gaveUp_ = true;
      return;
    }
    text_ = std::move(*next);
  }

  std::string Stripped(std::string text) {
    for (const UserPlaceholder& user : in_.settings.UserPlaceholders) {
      std::optional<std::string> next = literal_.ReplaceAll(text, user.Placeholder, "", false);
      if (!next) {
        gaveUp_ = true;
        return {};
      }
      text = std::move(*next);
    }
    return text;
  }

  // The reference line without as many characters as the base name has.
  std::string Number(const std::string& reference) const {
    const std::size_t cut = LeftChars(reference, CharCount(in_.project.AnswerFileBaseName)).size();
    return reference.substr(cut);
  }
  std::string PageName(const std::string& reference) const {
    return in_.project.AnswerFileBaseName + Number(reference) + "." + in_.project.AnswerExt;
  }
  static bool Linkable(const QuestionRow& row) {
    return (row.Question.empty() || row.Question[0] != '*') && IsSafeAnswerName(row.ReferenceLine);
  }
  std::string Shortened(const std::string& question) const {
    const std::string text = question.substr(0, question.find('|'));
    const int n = in_.settings.NextPreviousQuestionLength;
    return n >= 1 ? LeftChars(text, static_cast<std::size_t>(n)) + " ..." : text;
  }

  void Neighbours() {
    const std::vector<QuestionRow>& table = in_.table;
    const std::size_t p = static_cast<std::size_t>(in_.pageNumber);
    const QuestionRow* next = nullptr;
    for (std::size_t k = p + 1; k <= table.size() && !next; ++k) {
      if (Linkable(table[k - 1])) next = &table[k - 1];
    }
    const QuestionRow* previous = nullptr;
    for (std::size_t k = p - 1; k >= 1 && !previous; --k) {
      if (Linkable(table[k - 1])) previous = &table[k - 1];
    }
    if (Has(":NEXTANSWER:")) {
      Step(":NEXTANSWER:", next ? PageName(next->ReferenceLine) : in_.project.IndexFileName);
      Step(":NEXTQUESTION:", next ? Shortened(next->Question) : "");
    }
    if (Has(":PREVIOUSANSWER:")) {
      Step(":PREVIOUSANSWER:",
           previous ? PageName(previous->ReferenceLine) : in_.project.IndexFileName);
      Step(":PREVIOUSQUESTION:", previous ? Shortened(previous->Question) : "");
    }
  }

  const PassInput& in_;
  const AppServices& services_;
  // Room for every step over a page of a few kilobytes.
  fuzzing::LiteralReplacer literal_{16 * fuzzing::kLiteralBudget};
  std::string text_;
  std::string asWrittenFolded_;
  bool gaveUp_ = false;
};

DateTime FixedNow() { return DateTime{2026, 12, 22, 13, 19, 21}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PassInput in(fuzzing::AsText(data, size));
  fuzzing::NullHost host;
  AppServices services(host, AppPaths{});
  services.clock = FixedNow;
  // No folder may be read: an insert marker gives empty text.
  const ReadScope scope;

  // The inserts are the same routine on both sides; the rule checked is
  // the placeholders'.
  std::string page;
  Inserts literalInserts(host, scope);
  bool unclosed = false;
  try {
    page = literalInserts.ProcessInserts(in.page);
  } catch (const AppError&) {
    unclosed = true;
  }
  std::optional<std::string> expected;
  if (!unclosed) {
    expected = LiteralPass(in, services).Run(page);
    if (!expected) return 0;
  }

  Inserts inserts(host, scope);
  PageContext context = MakePageContext(in.project, in.table, in.settings, inserts);
  context.currentQuestion = in.current;
  try {
    const std::string actual = FillPagePlaceholders(services, context, in.page, in.pageNumber);
    if (unclosed || actual != *expected) fuzzing::Mismatch();
  } catch (const AppError&) {
    if (!unclosed) fuzzing::Mismatch();
  }
  return 0;
}
