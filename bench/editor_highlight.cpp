// What typing costs in a 200 KB answer with colouring and the spell check
// on: one line edited, coloured again (and spell checked) by the answer
// box's highlighter, against the same edit with colouring alone. Also the
// first colouring of the whole answer. Goal: one edited line under 5 ms.
// Uses the installed en_US dictionary (/usr/share/hunspell).
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include "editing/spell_checker.h"
#include "editing/spell_language.h"
#include "editor/answer_highlighter.h"

namespace {

using tavrik::AnswerHighlighter;
using tavrik::SpellChecker;

constexpr int kLinesPerRound = 10;

// About 200 KB of answer: paragraphs of running text with links, entities,
// lists, comments and a few misspellings, as answers are written.
QString BigAnswer() {
  const char* const lines[] = {
      "Tavrik keeps the answers of a FAQ as plain files and turns them into a web site.",
      "See <a href=\"http://www.example.com/help.htm\" title=\"Help page\">the help page</a>"
      " for details &amp; examples.",
      "<ul>",
      "<li>Questions are listed in the order you give them, and each has its answer.</li>",
      "<li>Headings group the questions; the tabel of contents follows them.</li>",
      "</ul>",
      "<!-- a note for the writer, not shown",
      "on the page --> Some text after the comment, with caf&eacute; and na&iuml;ve.",
      "Misspelled wrods are underlined as you type, and the speling dialog fixes them.",
      "",
  };
  static_assert(std::size(lines) == kLinesPerRound);
  QString text;
  while (text.size() < 200 * 1024) {
    for (const char* line : lines) text += QString::fromUtf8(line) + '\n';
  }
  return text;
}

// A new word of letters for each call: the dictionary is asked each time.
QString FreshWord(std::size_t n) {
  QString word;
  do {
    word += QChar('a' + static_cast<char>(n % 26));
    n /= 26;
  } while (n);
  return word + "x";
}

std::unique_ptr<SpellChecker> OpenEnglish() {
  auto files = tavrik::FindDictionary("en_US", {"/usr/share/hunspell/"});
  if (!files) return nullptr;
  return std::make_unique<SpellChecker>(*files, "/nonexistent/PersonalWords.TXT");
}

void EditOneLine(benchmark::State& state, bool spellCheck) {
  std::unique_ptr<SpellChecker> checker = spellCheck ? OpenEnglish() : nullptr;
  if (spellCheck && !checker) {
    state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
    return;
  }
  QPlainTextEdit box;
  box.setPlainText(BigAnswer());
  AnswerHighlighter highlighter(box.document(), checker.get());
  highlighter.rehighlight();
  // A line of running text with two misspellings, half way down.
  const int lineInMiddle = box.document()->blockCount() / 2 / kLinesPerRound * kLinesPerRound + 8;
  const QTextBlock middle = box.document()->findBlockByNumber(lineInMiddle);
  std::size_t n = 0;
  for (auto _ : state) {
    // The line's first word typed anew: the line keeps its length.
    QTextCursor cursor(middle);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    cursor.insertText(FreshWord(n++));
  }
  state.counters["bytes"] = static_cast<double>(box.document()->characterCount());
}

void BM_EditOneLineSpellCheckOn(benchmark::State& state) { EditOneLine(state, true); }
void BM_EditOneLineColouringOnly(benchmark::State& state) { EditOneLine(state, false); }

void BM_ColourWholeAnswerSpellCheckOn(benchmark::State& state) {
  std::unique_ptr<SpellChecker> checker = OpenEnglish();
  if (!checker) {
    state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
    return;
  }
  QPlainTextEdit box;
  box.setPlainText(BigAnswer());
  AnswerHighlighter highlighter(box.document(), nullptr);
  for (auto _ : state) {
    // A checker that has not seen the words yet, as when the editor opens.
    state.PauseTiming();
    highlighter.SetChecker(nullptr);
    checker = OpenEnglish();
    state.ResumeTiming();
    highlighter.SetChecker(checker.get());
  }
}

BENCHMARK(BM_EditOneLineSpellCheckOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneLineColouringOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourWholeAnswerSpellCheckOn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
