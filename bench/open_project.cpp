// Opening a 10,000-entry project until the main window shows with its list
// filled (target 300 ms), and moving one entry, which rewrites the list file
// (target 50 ms). Runs on the offscreen platform; it prints, it never fails.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "content/startup.h"
#include "core/app_state.h"
#include "core/files.h"
#include "support/scripted_host.h"
#include "ui/main_window.h"

namespace {

// Counts headings and questions together: 477 headings and 9,523 questions.
constexpr int kEntries = 10000;

// A project with 10,000 entries: a heading before every 20 questions.
class LargeProject {
 public:
  LargeProject() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern + "/";
    folder_ = root_ + "faq/";
    std::filesystem::create_directories(folder_ + "FAQ");
    std::filesystem::create_directories(root_ + "program");
    std::filesystem::create_directories(root_ + "config");
    tavrik::WriteFileAtomic(folder_ + "TAVRIK.TQA",
                            "[FAQ]\r\nTitle=Large FAQ\r\n[App]\r\nRememberWindowPositions=YES\r\n"
                            "AlwaysOnTop=0\r\n[IO]\r\nIndexFile=index.html\r\n"
                            "[UserCMDS]\r\nCount=1\r\nCMD1=Level 1 Heading\r\n",
                            tavrik::Durability::Fast);
    std::string list;
    int question = 0;
    for (int i = 0; i < kEntries; ++i) {
      // A group is one heading and twenty questions, hence 21: entry 0 opens Section 1, entry 21
      // opens Section 2.
      if (i % 21 == 0) {
        list +=
            "Section " + std::to_string(i / 21 + 1) + " of the questions\r\n@Level 1 Heading\r\n";
        continue;
      }
      ++question;
      const std::string number = std::to_string(question);
      list += "How does feature number " + number + " work when the options are changed?\r\n";
      // Pads to five digits, so 42 gives FAQ00042. The number must not grow beyond five digits,
      // since 5 - size is unsigned and would wrap to a huge count.
      list += "FAQ" + std::string(5 - number.size(), '0') + number + "\r\n";
    }
    // Just the list is written; the answers it refers to get no files, so this project serves for
    // opening and reordering, not for generating.
    tavrik::WriteFileAtomic(folder_ + "FAQ/Tavrik.TXT", list, tavrik::Durability::Fast);
  }
  ~LargeProject() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string ProjectFile() const { return folder_ + "TAVRIK.TQA"; }
  tavrik::AppPaths Paths() const {
    const std::string config = root_ + "config";
    // The configuration and data folders point into the temporary folder and HOME is empty, so the
    // settings of the person running this do not affect the timing.
    return tavrik::AppPaths::ForProgramDir(
        root_ + "program/", [config](const char* name) -> std::optional<std::string> {
          const std::string n = name;
          if (n == "XDG_CONFIG_HOME" || n == "XDG_DATA_HOME") return config;
          if (n == "XDG_DATA_DIRS" || n == "HOME") return std::string();
          return std::nullopt;
        });
  }

 private:
  std::string root_;
  std::string folder_;
};

// Made at the first call, shared by both benchmarks and removed when the process ends.
LargeProject& Project() {
  static LargeProject project;
  return project;
}

// The program as start-up leaves it: state, host and main window.
struct Program {
  // Members are built in the order host, state, window, each needing the one before it, and are
  // destroyed the other way round.
  Program() : app(host, Project().Paths()), window(app) {}
  // Loads the project before the form is set up and shown, then runs events until the window is
  // exposed. It gives up after 100 rounds of at most 10 ms, so a window that never appears yields
  // false and not a hang.
  bool Open() {
    const bool opened = tavrik::OpenProject(app, Project().ProjectFile()).empty();
    window.FormLoad();
    window.show();
    // Shown means exposed and painted once with the list in it.
    for (int i = 0; i < 100 && !(window.windowHandle() && window.windowHandle()->isExposed());
         ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    return opened && window.windowHandle() && window.windowHandle()->isExposed();
  }
  tavrik::ScriptedHost host;
  tavrik::AppState app;
  tavrik::frmBrindo window;
};

void BM_OpenProjectUntilShown(benchmark::State& state) {
  // Writes the project's files now, so the first timed pass does not pay for them.
  Project();
  for (auto _ : state) {
    // A new program for each pass, so nothing loaded earlier is reused. It is destroyed at the end
    // of the body, after timing has resumed, so closing counts too.
    Program program;
    if (!program.Open()) state.SkipWithError("the project did not open");
    // Found by object name; findChild returns null if the widget is renamed, and the next line
    // uses the pointer unchecked.
    auto* list = program.window.centralWidget()->findChild<QListView*>("lstQuestions");
    benchmark::DoNotOptimize(list->model()->rowCount());
    state.PauseTiming();
    if (list->model()->rowCount() != kEntries) state.SkipWithError("the list is not filled");
    state.ResumeTiming();
  }
  state.counters["target_ms"] = 300;
}
BENCHMARK(BM_OpenProjectUntilShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MoveEntry(benchmark::State& state) {
  Program program;
  if (!program.Open()) state.SkipWithError("the project did not open");
  // An entry in the middle has neighbours on both sides, so it can move either way. The view is
  // then told of the index set here.
  program.app.ListIndex = kEntries / 2;
  program.app.view->SelectionChanged();
  auto* down = program.window.centralWidget()->findChild<QPushButton*>("cmdDown");
  auto* up = program.window.centralWidget()->findChild<QPushButton*>("cmdUp");
  bool goingDown = true;
  // Down and up take turns, so every second move restores the order and the entry never drifts to
  // an end of the list, however many passes are run.
  for (auto _ : state) {
    (goingDown ? down : up)->click();
    // Runs the events the click left behind, so their cost is part of the move.
    QApplication::processEvents();
    goingDown = !goingDown;
  }
  state.counters["target_ms"] = 50;
}
BENCHMARK(BM_MoveEntry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Written out because widgets need a QApplication that exists before the first benchmark and lasts
// until the final one is done.
int main(int argc, char** argv) {
  // A benchmark has no display of its own to show windows on.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
