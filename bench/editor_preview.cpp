// The answer editor's preview of a 200 KB answer (target 50 ms of the
// window thread's time for a refresh after a typical edit): making the
// page's HTML, reading it into a document (the bulk of setHtml), setHtml in
// the QTextBrowser until painted, the refresh as typing brings it (the
// document read on the preview's own thread) after a change everywhere and
// after one edited line, and the refresh made at once on the window's
// thread. Runs on the offscreen platform; it prints, it never fails.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "core/app_state.h"
#include "editing/answer_preview_html.h"
#include "editor/answer_preview.h"
#include "support/scripted_host.h"

namespace {

constexpr std::size_t kAnswerBytes = 200 * 1024;

// An answer as users write them: paragraphs of running text with inline
// tags and links, lists, a table and preformatted code, LF line breaks as
// the answer box gives them. Answers of other `subject`s differ in every
// section.
std::string LargeAnswer(const std::string& subject = "settings") {
  const std::string section =
      "The <b>" + subject +
      " dialog</b> keeps the options of the whole FAQ; see\n"
      "<a href=\"FAQ00002.HTM\">the second answer</a> for the folders it uses and\n"
      "the <i>upload</i> page for the server's name and password.\n"
      "\n"
      "Steps to follow:\n"
      "<ul>\n"
      "<li>Open the project file from the <code>File</code> menu.</li>\n"
      "<li>Choose <b>Settings</b> and fill in the title &amp; the address.</li>\n"
      "<li>Press <u>Generate</u> to write the pages.</li>\n"
      "</ul>\n"
      "<table border=1><tr><th>Key</th><th>Meaning</th></tr>\n"
      "<tr><td>Ctrl+T</td><td>inserts the tag chosen last</td></tr>\n"
      "<tr><td>Ctrl+S</td><td>checks the spelling of the answer</td></tr>\n"
      "</table>\n"
      "<pre>\n"
      "  tavrik-cli generate /home/user/faq\n"
      "  tavrik-cli upload /home/user/faq\n"
      "</pre>\n"
      "A line that ends the section, with an image <img src=\"logo.png\"> in it.\n"
      "\n";
  std::string text;
  text.reserve(kAnswerBytes + section.size());
  while (text.size() < kAnswerBytes) text += section;
  return text;
}

// A project folder with its HTML folder, removed at the end.
class Project {
 public:
  Project() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern + "/";
    std::filesystem::create_directories(root_ + "faq/FAQ");
    std::filesystem::create_directories(root_ + "faq/HTML");
    std::filesystem::create_directories(root_ + "program");
    std::filesystem::create_directories(root_ + "config");
  }
  ~Project() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  tavrik::AppPaths Paths() const {
    const std::string config = root_ + "config";
    return tavrik::AppPaths::ForProgramDir(
        root_ + "program/", [config](const char* name) -> std::optional<std::string> {
          const std::string n = name;
          if (n == "XDG_CONFIG_HOME" || n == "XDG_DATA_HOME") return config;
          if (n == "XDG_DATA_DIRS" || n == "HOME") return std::string();
          return std::nullopt;
        });
  }
  void Use(tavrik::ProjectContext& c) const {
    c.ProjectDir = root_ + "faq/";
    c.ProjectFilePath = c.ProjectDir + "Tavrik.TQA";
    c.FaqDir = c.ProjectDir + "FAQ/";
    c.HtmlDir = c.ProjectDir + "HTML/";
  }

 private:
  std::string root_;
};

struct Program {
  Program() : app(host, project.Paths()) { project.Use(app.Context); }
  Project project;
  tavrik::ScriptedHost host;
  tavrik::AppState app;
};

// A window the size of the editor's answer box, shown and painted.
template <class Window>
void ShowWindow(Window& window) {
  window.resize(640, 400);
  window.show();
  QApplication::processEvents();
}

void BM_PreviewHtml(benchmark::State& state) {
  Program program;
  const std::string answer = LargeAnswer();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tavrik::MakeAnswerPreview(program.app, answer).html.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_PreviewHtml)->Unit(benchmark::kMillisecond);

void BM_PreviewSetHtml(benchmark::State& state) {
  Program program;
  const QString page =
      QString::fromStdString(tavrik::MakeAnswerPreview(program.app, LargeAnswer()).html);
  QTextBrowser browser;
  ShowWindow(browser);
  for (auto _ : state) {
    browser.setHtml(page);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PreviewSetHtml)->Unit(benchmark::kMillisecond);

// Reading the page into a document, off any window: where the time of
// setHtml goes.
void BM_PreviewReadDocument(benchmark::State& state) {
  Program program;
  const QString page =
      QString::fromStdString(tavrik::MakeAnswerPreview(program.app, LargeAnswer()).html);
  for (auto _ : state) {
    QTextDocument document;
    document.setHtml(page);
    benchmark::DoNotOptimize(document.blockCount());
  }
}
BENCHMARK(BM_PreviewReadDocument)->Unit(benchmark::kMillisecond);

// Lets the window's events run for `ms` milliseconds, idle between them.
void RunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Each refresh as typing brings it, the answer alternating between `a` and
// `b`: the document is read on the preview's own thread, so the window's
// thread works only to make the page's HTML, to bring the shown document
// up to date (or put the new one in place) and to lay out and paint it,
// which it does in the events after the page is shown, run here too. Real
// time runs from the change through the refresh delay to those events;
// the CPU time is the window thread's alone, what typing waits for.
void BackgroundRefreshes(benchmark::State& state, const std::string& a, const std::string& b) {
  Program program;
  tavrik::AnswerPreview preview(program.app);
  ShowWindow(preview);
  const QString answers[] = {QString::fromStdString(a), QString::fromStdString(b)};
  bool shown = false;
  QObject::connect(&preview, &tavrik::AnswerPreview::Refreshed, [&] { shown = true; });
  int next = 0;
  const auto refresh = [&] {
    shown = false;
    preview.SetAnswerText(answers[next]);
    next = 1 - next;
    while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    RunEvents(300);
  };
  refresh();  // the first page, read and laid out whole
  for (auto _ : state) refresh();
  state.counters["target_ms"] = 50;
}

// A refresh where every section changed: the whole document is read and
// laid out again.
void BM_PreviewBackgroundRefresh(benchmark::State& state) {
  BackgroundRefreshes(state, LargeAnswer(), LargeAnswer("options"));
}
BENCHMARK(BM_PreviewBackgroundRefresh)->Unit(benchmark::kMillisecond);

// A refresh after a typical edit: one line in the middle of the answer
// changed.
void BM_PreviewOneLineEdited(benchmark::State& state) {
  const std::string answer = LargeAnswer();
  std::string edited = answer;
  const std::size_t line = edited.find("A line that ends", edited.size() / 2);
  edited.insert(line + 2, "changed ");
  BackgroundRefreshes(state, answer, edited);
}
BENCHMARK(BM_PreviewOneLineEdited)->Unit(benchmark::kMillisecond);

// The refresh made at once on the window's thread, every section changed.
void BM_PreviewRefresh(benchmark::State& state) {
  Program program;
  tavrik::AnswerPreview preview(program.app);
  ShowWindow(preview);
  const QString answers[] = {QString::fromStdString(LargeAnswer()),
                             QString::fromStdString(LargeAnswer("options"))};
  int next = 0;
  for (auto _ : state) {
    preview.SetAnswerText(answers[next]);
    next = 1 - next;
    preview.RefreshNow();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PreviewRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A benchmark has no display of its own to show windows on.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
