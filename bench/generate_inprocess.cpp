// Whole-site generation in this process, on synthetic FAQs of 1,000 and
// 10,000 questions (answers of about 1.5 KB, a heading every 20 questions, a
// full-FAQ entry, the default templates), beside the floor: writing the same
// files with plain open/write/close. Prints the time per run and the ratio to
// the floor; it never fails on a missed target.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/host.h"
#include "core/project_settings.h"
#include "generator/generation.h"
#include "project/default_files.h"

namespace {

using namespace tavrik;
namespace fs = std::filesystem;

// Answers nothing, shows nothing.
class SilentHost : public Host {
 public:
  // Messages go to stderr because the benchmark library prints its results on stdout, so a message
  // raised in a run is still seen but does not mix with the figures.
  void ShowMessage(const std::string& text, const std::string&) override {
    std::cerr << "message: " << text << "\n";
  }
  // Every question is answered No at once, so generation never waits for a person while the clock
  // runs.
  Answer Ask(const std::string&, const std::string&, Buttons) override { return Answer::No; }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&,
                                      bool) override {
    return std::nullopt;
  }
  std::optional<FileDialogResult> ChooseFile(const FileDialogSpec&) override {
    return std::nullopt;
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t) override { return std::nullopt; }
  // Reports success without opening anything, so showing the finished site starts no browser
  // during a timed run.
  bool OpenDocument(const std::string&) override { return true; }
  bool StartProgram(const std::string&, WindowMode) override { return false; }
  bool OpenInTextEditor(const std::string&) override { return false; }
  void SetClipboardText(const std::string&) override {}
  void Beep() override {}
  void ShowProgress() override {}
  void HideProgress() override {}
  void SetProgress(const std::string&) override {}
  void ShowCancelButton(bool) override {}
  bool CancelRequested() override { return false; }
  void PumpEvents() override {}
  void SetBusy(bool) override {}
};

// Ends every line with CRLF, the last one too: {"a", ""} gives "a\r\n\r\n", and an empty list
// gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Sentence draws its indexes from 0 to 19, so a change in the number of words here needs the same
// change there. Each word must begin with a lower-case ASCII letter, since Sentence capitalises by
// subtracting 32.
const char* kWords[] = {"site",   "page",    "answer",  "question", "folder", "template", "upload",
                        "server", "program", "list",    "heading",  "entry",  "project",  "file",
                        "editor", "browser", "content", "setting",  "link",   "table"};

// Joins `words` randomly picked words with single spaces and closes them with a full stop. `words`
// must be at least 1, because the first character is changed without a check for an empty string.
std::string Sentence(std::mt19937& rng, int words) {
  std::uniform_int_distribution<int> pick(0, 19);
  std::string s;
  for (int i = 0; i < words; ++i) {
    if (i) s += ' ';
    s += kWords[pick(rng)];
  }
  // In ASCII a capital lies 32 below its small letter: 's' is 115, and 83 is 'S'.
  s[0] = static_cast<char>(s[0] - 32);
  return s + ".";
}

// Adds sentences until they reach 1,400 bytes, counting the two bytes of each CRLF but not the
// blank lines. A twelve-word sentence takes about 85 bytes, so an answer usually has about 17 of
// them.
std::string AnswerText(std::mt19937& rng, int i) {
  std::vector<std::string> lines;
  std::size_t size = 0;
  while (size < 1400) {
    lines.push_back(Sentence(rng, 12));
    size += lines.back().size() + 2;
    if (lines.size() % 4 == 0) lines.push_back("");
  }
  if (i % 5 == 0) {
    lines.push_back("<ul>");
    lines.push_back("<li>" + Sentence(rng, 5) + "</li>");
    lines.push_back("<li>" + Sentence(rng, 5) + "</li>");
    lines.push_back("</ul>");
  }
  return Lines(lines);
}

// One synthetic project and the program state that generates it.
struct Project {
  std::string root;
  std::string folder;
  // Declared before `app`, which is built on a reference to it; members are destroyed in reverse
  // order, so the host outlives the state.
  SilentHost host;
  std::unique_ptr<AppState> app;
  double floorSeconds = 0;

  explicit Project(int questions) {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tavrik-bench-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/";
    folder = root + "faq/";
    const std::string faq = folder + "FAQ/";
    CreateFolders(faq);
    CreateFolders(root + "program");
    WriteFileAtomic(folder + "TAVRIK.TQA", BuiltInProjectFile(), Durability::Fast);
    WriteFileAtomic(faq + "MAIN.TPL", BuiltInMainTemplate(), Durability::Fast);
    WriteFileAtomic(faq + "ANSWER.TPL", BuiltInAnswerTemplate(), Durability::Fast);
    WriteFileAtomic(faq + "FULLFAQ.TPL", BuiltInFullFaqTemplate(), Durability::Fast);

    // The fixed seed makes the same texts on every run with the same standard library, so timings
    // of different builds can be compared.
    std::mt19937 rng(1);
    // An entry takes two lines: its title, then either an answer's reference or a command that
    // begins with @.
    std::string list = "The whole FAQ on one page\r\n@MAKEFULLFAQ\r\n";
    for (int i = 1; i <= questions; ++i) {
      // Questions 1, 21, 41 and so on open a section: 21 gives (21 - 1) / 20 + 1 = 2. With 1,000
      // questions there are 50 sections.
      if ((i - 1) % 20 == 0) {
        list += "Section " + std::to_string((i - 1) / 20 + 1) + "\r\n@Level 2 Heading\r\n";
      }
      char ref[16];
      // Question 42 becomes FAQ00042, which is both the reference in the list and the name of the
      // answer's file, so the two must be formed alike.
      std::snprintf(ref, sizeof ref, "FAQ%05d", i);
      std::string q = Sentence(rng, 6);
      // Overwrites the full stop that Sentence put at the end.
      q.back() = '?';
      list += "Question " + std::to_string(i) + ": " + q + "\r\n" + ref + "\r\n";
      WriteFileAtomic(faq + ref + ".TXT", AnswerText(rng, i), Durability::Fast);
    }
    WriteFileAtomic(faq + "Tavrik.TXT", list, Durability::Fast);

    const std::string config = root + "config";
    // Variables other than XDG_CONFIG_HOME read as empty, which keeps the real home folder and
    // settings of whoever runs the benchmark out of the result.
    auto env = [config](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "XDG_CONFIG_HOME") return config;
      return std::string();
    };
    app = std::make_unique<AppState>(host, AppPaths::ForProgramDir(root + "program/", env));
    ProjectContext& c = app->Context;
    c.ProjectDir = folder;
    c.ProjectFilePath = folder + "Tavrik.TQA";
    c.FaqDir = faq;
    c.QuestionListPath = faq + "Tavrik.TXT";
    // The working directory belongs to the whole process, so the project built last decides it for
    // the others as well.
    if (chdir(folder.c_str()) != 0) std::perror("chdir");
    // The paths above have to be set first: this call and the next ones are given only the state
    // to find their files by.
    ReadINI(*app);
    c.FaqLoaded = true;
    QfileToList(*app);

    // A first run makes the pages; the floor writes what it made.
    MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite);
    floorSeconds = Floor();
  }
  ~Project() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The median time of writing the site's files with nothing but
  // open/write/close, into a fresh folder each time.
  double Floor() const {
    std::vector<std::pair<std::string, std::string>> files;
    // The constructor does not create the HTML folder itself. A generation must have made it
    // before this point, since the iterator throws when the folder is missing.
    for (const auto& entry : fs::directory_iterator(folder + "HTML")) {
      files.emplace_back(entry.path().filename().string(), ReadFileBytes(entry.path().string()));
    }
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
      const std::string out = root + "floor/";
      std::error_code ec;
      // Clearing the previous run's folder stays before the clock starts, so deletion is not
      // counted; creating the folder is.
      fs::remove_all(out, ec);
      const auto start = std::chrono::steady_clock::now();
      ::mkdir(out.c_str(), 0755);
      for (const auto& [name, bytes] : files) {
        const int fd = ::open((out + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) continue;
        std::size_t done = 0;
        // write may take fewer bytes than it was offered, so the rest is offered again from
        // `done`. A result of zero or less ends the loop, which would otherwise spin for ever.
        while (done < bytes.size()) {
          const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
          if (n <= 0) break;
          done += static_cast<std::size_t>(n);
        }
        ::close(fd);
      }
      times.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // The third of five sorted times, so one slow run does not move the floor.
    return times[times.size() / 2];
  }
};

// Builds a project the first time its size is asked for and keeps it until the process ends, when
// the map's destruction removes the temporary folders. A size that is filtered out on the command
// line is never built.
Project& ProjectOf(int questions) {
  static std::map<int, std::unique_ptr<Project>> projects;
  auto& p = projects[questions];
  if (!p) p = std::make_unique<Project>(questions);
  return *p;
}

void BM_GenerateSite(benchmark::State& state) {
  // Fetched before any clock starts, because the first call for a size writes all its files,
  // generates once and measures the floor.
  Project& project = ProjectOf(static_cast<int>(state.range(0)));
  double total = 0;
  rusage before{};
  // RUSAGE_SELF adds up all threads of the process, so with parallel work user_ms can exceed the
  // real time.
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool done =
        MakeTemplateFAQ(*project.app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite);
    benchmark::DoNotOptimize(done);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // The microsecond part may be negative and the sum still holds: from 1.9 s to 3.1 s is 2 - 0.8 =
  // 1.2 s.
  auto seconds = [](const timeval& a, const timeval& b) {
    return static_cast<double>(b.tv_sec - a.tv_sec) +
           static_cast<double>(b.tv_usec - a.tv_usec) / 1e6;
  };
  const double runs = static_cast<double>(state.iterations());
  state.counters["user_ms"] = seconds(before.ru_utime, after.ru_utime) * 1000 / runs;
  state.counters["sys_ms"] = seconds(before.ru_stime, after.ru_stime) * 1000 / runs;
  const double perRun = total / runs;
  state.counters["floor_ms"] = project.floorSeconds * 1000;
  // A value of 1.5 means that generating took half as long again as merely writing the same files.
  state.counters["x_floor"] = perRun / project.floorSeconds;
}

// The run count is fixed at five for both sizes, and UseRealTime reports elapsed time, which
// includes waiting for the disk that CPU time would leave out.
BENCHMARK(BM_GenerateSite)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
