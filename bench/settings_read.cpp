// What reading a setting costs: 10,000 reads from a 200-line project file
// through the settings cache and through INIGetSettingString, against
// parsing the file again for every read.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/app_state.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "support/scripted_host.h"

namespace {

// With 190 keys this is 52 full rounds and 120 reads more, so every key is read many times in one
// pass.
constexpr int kReads = 10000;

// A project folder with a 200-line TAVRIK.TQA: ten sections of nineteen
// keys each, and the keys to read in turn.
class ProjectFixture {
 public:
  ProjectFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern + "/";
    std::string text;
    for (int s = 0; s < 10; ++s) {
      std::string section = "Section" + std::to_string(s);
      text += "[" + section + "]\r\n";
      // Nineteen keys and their section line make 20 lines, and ten sections make the 200.
      for (int k = 0; k < 19; ++k) {
        std::string key = "Key" + std::to_string(k);
        text += key + "=value of " + section + " " + key + "\r\n";
        // Kept in file order, so index 20 is Key1 of Section1.
        keys_.push_back({section, key});
      }
    }
    tavrik::WriteFileAtomic(file(), text);
  }
  ~ProjectFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  const std::string& folder() const { return folder_; }
  std::string file() const { return folder_ + "TAVRIK.TQA"; }
  const std::pair<std::string, std::string>& key(int i) const {
    // Wraps round after the last key: 190 gives the first one again. `i` must not be negative, as
    // it is converted to an unsigned type first.
    return keys_[static_cast<std::size_t>(i) % keys_.size()];
  }

 private:
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> keys_;
};

// Times reads of the one project file under the name given in `spelling`, which lets two
// benchmarks differ in nothing but the letter case of the path.
void ReadThroughCache(benchmark::State& state, const std::string& spelling) {
  ProjectFixture project;
  std::string path = project.folder() + spelling;
  // Lives across all passes, so what it keeps from the first read can serve the later ones.
  tavrik::IniCache cache;
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i) {
      const auto& [section, key] = project.key(i);
      benchmark::DoNotOptimize(cache.Read(path, section, key));
    }
  }
  // Counts single reads, so the rate printed is reads per second and can be compared between the
  // benchmarks here.
  state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_IniCacheRead(benchmark::State& state) { ReadThroughCache(state, "TAVRIK.TQA"); }
BENCHMARK(BM_IniCacheRead)->Unit(benchmark::kMillisecond);

// The program asks for "Tavrik.TQA"; projects made on Windows often hold
// "TAVRIK.TQA".
void BM_IniCacheReadOtherSpelling(benchmark::State& state) {
  // On a case-sensitive file system no file has exactly this name, so the cache has to match it to
  // TAVRIK.TQA.
  ReadThroughCache(state, "Tavrik.TQA");
}
BENCHMARK(BM_IniCacheReadOtherSpelling)->Unit(benchmark::kMillisecond);

void BM_INIGetSettingString(benchmark::State& state) {
  ProjectFixture project;
  tavrik::ScriptedHost host;
  // Answers every variable with the project's folder. It holds `project` by reference, which is
  // therefore declared before the state that uses it.
  auto env = [&](const char*) -> std::optional<std::string> { return project.folder(); };
  tavrik::AppState app(host, tavrik::AppPaths::ForProgramDir(project.folder(), env));
  std::string path = project.file();
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i) {
      const auto& [section, key] = project.key(i);
      benchmark::DoNotOptimize(tavrik::INIGetSettingString(app, section, key, path));
    }
  }
  state.SetItemsProcessed(state.iterations() * kReads);
  // A read that turned to the host would have timed the failure path, so the result is rejected.
  // The check comes after the loop and costs no measured time.
  if (!host.calls.empty()) state.SkipWithError("a read reported a failure");
}
BENCHMARK(BM_INIGetSettingString)->Unit(benchmark::kMillisecond);

// The baseline: what every read would cost without the cache.
void BM_ParseOnEveryRead(benchmark::State& state) {
  ProjectFixture project;
  std::string path = project.file();
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i) {
      const auto& [section, key] = project.key(i);
      // Reading and parsing stay inside the inner loop on purpose: one pass goes through 10,000
      // times 200 lines, two million in all.
      tavrik::IniDocument doc = tavrik::IniDocument::Parse(tavrik::ReadFileBytes(path));
      benchmark::DoNotOptimize(doc.Get(section, key));
    }
  }
  state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_ParseOnEveryRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
