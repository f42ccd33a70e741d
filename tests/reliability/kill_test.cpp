// The operations that save, killed with SIGKILL at seeded moments: Create
// (a first site and a changed one), new, copy, upload and the crash driver's
// edits. After each kill every file is one of its versions (before, after or
// in between, never truncated or mixed), the project opens, and the next
// Create or Upload finishes what was half done.
//
// TAVRIK_KILLS sets the number of kills (spread over the operations),
// TAVRIK_SEED the seed; both are printed with the figures.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"
#include "content/startup.h"
#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/settings.h"
#include "edit_run.h"
#include "file_versions.h"
#include "publish/change_marks.h"
#include "publish/scramble.h"
#include "support/current_folder.h"
#include "support/file_limits.h"
#include "support/ftp_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;
using testing::FileTree;
using testing::FileVersions;
using testing::FtpServer;
using testing::KilledRunResult;
using testing::ProgramRun;
using testing::ReadBytes;
using testing::ReadFileTree;
using testing::RunCli;
using testing::RunProgramKilledAfter;
using testing::TempDir;
using testing::VersionCheck;
using testing::WriteBytes;

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::stoull(value) : otherwise;
}

// Core files may be written while it lives (SIGKILL itself never writes
// one): any that appear are searched for the password.
class ScopedCoreFiles {
 public:
  ScopedCoreFiles() {
    getrlimit(RLIMIT_CORE, &saved_);
    rlimit all = saved_;
    all.rlim_cur = all.rlim_max;
    setrlimit(RLIMIT_CORE, &all);
  }
  ~ScopedCoreFiles() { setrlimit(RLIMIT_CORE, &saved_); }
  ScopedCoreFiles(const ScopedCoreFiles&) = delete;
  ScopedCoreFiles& operator=(const ScopedCoreFiles&) = delete;

 private:
  rlimit saved_{};
};

// The sizes of the projects: large enough that a kill lands inside the
// writes, small enough for the short form's time.
constexpr int kLargeProject = 2000;
constexpr int kCopiedProject = 150;
constexpr int kUploadedProject = 120;
constexpr int kEdits = 40;
constexpr std::size_t kPictureBytes = 6 << 20;

// Fills `folder` with the benchmarks' synthetic FAQ of `count` questions.
void MakeSyntheticProject(const std::string& folder, int count, std::uint64_t seed) {
  const std::string script =
      "import random, sys; sys.path.insert(0, '" TAVRIK_BENCH_DIR
      "'); import synthetic_faq; synthetic_faq.make_project(sys.argv[1], sys.argv[2], "
      "int(sys.argv[3]), random.Random(int(sys.argv[4])))";
  const auto made = testing::RunProgram({"/usr/bin/python3", "-c", script, TAVRIK_CLI_PATH, folder,
                                         std::to_string(count), std::to_string(seed)});
  ASSERT_EQ(made.status, 0) << made.err;
}

void Create(const std::string& project) {
  const auto created = RunCli({"create", project});
  ASSERT_EQ(created.status, 0) << created.out << created.err;
}

// Changes a third of the answers and adds questions, so that a Create
// rewrites some pages, writes new ones and leaves the rest.
void ChangeContent(const std::string& project, int count) {
  const std::string faq = project + "FAQ/";
  for (int i = 1; i <= count; i += 3) {
    char name[32];
    std::snprintf(name, sizeof name, "FAQ%05d.TXT", i);
    WriteBytes(faq + name, ReadBytes(faq + name) + "A sentence added later.\r\n");
  }
  std::string list = ReadBytes(faq + "Tavrik.TXT");
  for (int i = count + 1; i <= count + count / 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "FAQ%05d", i);
    list += "A question added later, number " + std::to_string(i) + "?\r\n" + name + "\r\n";
    WriteBytes(faq + name + ".TXT", "Its answer, " + std::to_string(i) + ".\r\n");
  }
  WriteBytes(faq + "Tavrik.TXT", list);
}

// The project's upload settings, as the settings dialog writes them.
void SetUpUpload(const std::string& project, const FtpServer& server) {
  ScriptedHost host;
  AppState app(host, AppPaths::ForThisProcess());
  app.Context.ProjectDir = project;
  app.Context.ProjectFilePath = project + "Tavrik.TQA";
  WriteProjectSetting(app, "WebSite", "FTPSite", "127.0.0.1:" + std::to_string(server.port()));
  WriteProjectSetting(app, "WebSite", "UserName", std::string(FtpServer::kUser));
  WriteProjectSetting(app, "WebSite", "UploadTo", "www/faq");
  ASSERT_TRUE(StorePassword(app, FtpServer::kPassword));
}

std::string RandomBytes(std::size_t size, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Empties the server's folder of files for the next upload. Its folders
// stay: the server process may be standing in one.
void RemoveSentFiles(const std::string& remote) {
  for (const auto& [path, bytes] : ReadFileTree(remote)) fs::remove(remote + path);
}

// The lines of a text, each with its line break.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t newline = text.find('\n', at);
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    lines.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// True when `bytes` is a state file that an upload writes on its way to
// `state`, the one its complete run wrote: the same first line, then the
// records of some of the files, each as in `state` and in its order. (The
// files go over two connections at once, so which of them are done at a
// moment varies from run to run.)
bool IsStateOnTheWay(std::string_view bytes, const std::string& state) {
  const std::vector<std::string> complete = LinesOf(state);
  const std::vector<std::string> found = LinesOf(bytes);
  if (complete.empty() || found.empty() || found[0] != complete[0]) return false;
  std::size_t next = 1;
  for (std::size_t i = 1; i < found.size(); ++i) {
    while (next < complete.size() && complete[next] != found[i]) ++next;
    if (next == complete.size()) return false;
    ++next;
  }
  return true;
}

// The remote paths the state file records, without their leading "/".
std::vector<std::string> RecordedRemotePaths(const std::string& state) {
  std::vector<std::string> paths;
  const std::vector<std::string> lines = LinesOf(state);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string path = lines[i].substr(lines[i].rfind('\t') + 1);
    path = path.substr(0, path.find_last_not_of("\r\n") + 1);
    paths.push_back(path.starts_with('/') ? path.substr(1) : path);
  }
  return paths;
}

// What one kind of operation is, and what is known of its complete run.
struct Operation {
  std::string name;
  std::string world;  // the folder as the run finds it; the project is world + "faq/"
  std::function<ProgramRun(const std::string& world)> run;
  // The checks after a kill beyond the files' versions: the project opens
  // and the next run finishes the work.
  std::function<void(const std::string& world)> afterKill;
  FileVersions versions;
  nanoseconds duration{};
  int kills = 0;
  int midOperation = 0;
  int damaged = 0;
  int leftovers = 0;
  std::set<std::string> leftoverKinds;  // their names without the random part
};

ProgramRun Cli(std::vector<std::string> args) {
  args.insert(args.begin(), TAVRIK_CLI_PATH);
  return ProgramRun{std::move(args), {}, {}};
}

// Why the project does not open as the program opens it, or nothing.
std::string OpenProblem(const std::string& project) {
  ScriptedHost host;
  AppState app(host, AppPaths::ForThisProcess());
  const testing::ScopedCurrentFolder keep;
  return OpenProject(app, project + "Tavrik.TQA");
}

void ExpectOpens(const std::string& project) { EXPECT_EQ(OpenProblem(project), ""); }

// The files of `folder` below `world`, without the temporary files.
FileTree Part(const FileTree& world, const std::string& folder) {
  FileTree part;
  for (const auto& [path, bytes] : world) {
    if (path.starts_with(folder) && !testing::IsTemporaryFileName(path)) part.emplace(path, bytes);
  }
  return part;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_ = FromEnvironment("TAVRIK_SEED", std::random_device{}());
    kills_ = static_cast<int>(FromEnvironment("TAVRIK_KILLS", 50));
    std::cout << "seed: " << seed_ << " (TAVRIK_SEED), kills: " << kills_ << " (TAVRIK_KILLS)\n";
  }

  std::string Folder(const std::string& name) {
    const std::string folder = scratch_ / (name + "/");
    fs::create_directories(folder);
    return folder;
  }

  void AddCreate(const std::string& name, const std::string& bare, bool changed);
  void AddNew();
  void AddCopy();
  void AddUpload();
  void AddEdits(const std::string& bare);
  // Runs the operation to its end on a copy of its world: its duration,
  // and the files it leaves as their new versions.
  FileTree RunComplete(Operation& op);
  // Makes the driver's edits in this process, learning every version each
  // file passes through; the files must end as the driver left them.
  void RecordEdits(Operation& op, const FileTree& driven);
  void Kill(Operation& op, nanoseconds moment, int number);
  void Report() const;

  std::uint64_t seed_ = 0;
  int kills_ = 0;
  TempDir scratch_;
  FtpServer server_;
  std::vector<std::unique_ptr<Operation>> ops_;
  std::vector<std::string> captured_;  // what the killed runs printed
  int cores_ = 0;
  int halfMadeProjects_ = 0;  // left by a killed new
  int killedMidFile_ = 0;     // uploads killed while a file was under way
  int incompleteSeen_ = 0;    // the server's notes of files cut short so far
};

FileTree KillTest::RunComplete(Operation& op) {
  const std::string world = Folder("complete-" + op.name);
  testing::CopyFolderAsItIs(op.world, world);
  const KilledRunResult done = RunProgramKilledAfter(op.run(world), std::nullopt);
  EXPECT_EQ(done.status, 0) << op.name << ": " << done.out << done.err;
  op.duration = done.elapsed;
  op.versions.AddTree(ReadFileTree(op.world));
  FileTree after = ReadFileTree(world);
  op.versions.AddTree(after);
  return after;
}

void KillTest::AddCreate(const std::string& name, const std::string& bare, bool changed) {
  auto op = std::make_unique<Operation>();
  op->name = name;
  op->world = Folder("world-" + name);
  testing::CopyFolderAsItIs(bare, op->world + "faq");
  if (changed) {
    Create(op->world + "faq/");
    ChangeContent(op->world + "faq/", kLargeProject);
  }
  op->run = [](const std::string& world) { return Cli({"create", world + "faq/"}); };
  const FileTree site = Part(RunComplete(*op), "faq/HTML/");
  op->afterKill = [site](const std::string& world) {
    ExpectOpens(world + "faq/");
    Create(world + "faq/");
    EXPECT_TRUE(Part(ReadFileTree(world), "faq/HTML/") == site)
        << "the next Create left another site";
  };
  ops_.push_back(std::move(op));
}

void KillTest::AddNew() {
  auto op = std::make_unique<Operation>();
  op->name = "new";
  op->world = Folder("world-new");
  op->run = [](const std::string& world) { return Cli({"new", world + "faq/"}); };
  const FileTree made = RunComplete(*op);
  // A project that new left half made is no project yet: it need not open,
  // and new refuses its folder, naming the files there.
  op->afterKill = [this, made](const std::string& world) {
    const FileTree found = ReadFileTree(world);
    if (found == made) {
      ExpectOpens(world + "faq/");
      return;
    }
    const auto again = RunCli({"new", world + "faq/"});
    if (found.empty()) {
      EXPECT_EQ(again.status, 0) << again.err;
      return;
    }
    ++halfMadeProjects_;
    EXPECT_EQ(again.status, 1) << again.err;
  };
  ops_.push_back(std::move(op));
}

void KillTest::AddCopy() {
  auto op = std::make_unique<Operation>();
  op->name = "copy";
  op->world = Folder("world-copy");
  MakeSyntheticProject(op->world + "faq/", kCopiedProject, seed_);
  Create(op->world + "faq/");
  op->run = [](const std::string& world) { return Cli({"copy", world + "faq/", world + "copy/"}); };
  RunComplete(*op);
  // The copy's project file is first the original's, then has its keys
  // changed.
  op->versions.AddVersion("copy/TAVRIK.TQA", ReadBytes(op->world + "faq/Tavrik.TQA"));
  op->afterKill = [](const std::string& world) { ExpectOpens(world + "faq/"); };
  ops_.push_back(std::move(op));
}

void KillTest::AddUpload() {
  auto op = std::make_unique<Operation>();
  op->name = "upload";
  op->world = Folder("world-upload");
  const std::string project = op->world + "faq/";
  MakeSyntheticProject(project, kUploadedProject, seed_ + 1);
  Create(project);
  // A file that takes a while to send, so that kills land inside one.
  WriteBytes(project + "HTML/photo.jpg", RandomBytes(kPictureBytes, seed_));
  SetUpUpload(project, server_);
  op->run = [](const std::string& world) { return Cli({"upload", world + "faq/"}); };
  const std::string remote = server_.root() + "www/";
  const FileTree after = RunComplete(*op);
  const FileTree sent = ReadFileTree(remote);
  for (const auto& [path, bytes] : sent) {
    EXPECT_EQ(bytes, after.at("faq/HTML/" + path.substr(4))) << path;
  }
  const std::string state = after.at(std::string("faq/") + kUploadStateName);
  op->versions.AddRule(std::string("faq/") + kUploadStateName,
                       [state](std::string_view bytes) { return IsStateOnTheWay(bytes, state); });
  RemoveSentFiles(remote);
  op->afterKill = [this, sent, state, remote](const std::string& world) {
    // What the state file says was sent is on the server whole.
    const std::string killed = ReadBytes(world + "faq/" + kUploadStateName);
    for (const std::string& path : RecordedRemotePaths(killed)) {
      EXPECT_EQ(ReadBytes(server_.root() + path), sent.at(path.substr(4))) << path;
    }
    ExpectOpens(world + "faq/");
    const auto repaired = RunCli({"upload", world + "faq/"});
    captured_.push_back(repaired.out + repaired.err);
    EXPECT_EQ(repaired.status, 0) << repaired.err << ReadBytes(server_.folder() + "server.err");
    EXPECT_TRUE(ReadFileTree(remote) == sent) << "the server lacks a file or holds a wrong one";
    EXPECT_EQ(ReadBytes(world + "faq/" + kUploadStateName), state);
    // The server notes a file cut short by the kill once it sees the
    // connection gone, which is before it has served the next upload.
    const int incomplete = server_.CountEvents("INCOMPLETE ");
    if (incomplete > incompleteSeen_) ++killedMidFile_;
    incompleteSeen_ = incomplete;
    RemoveSentFiles(remote);
  };
  ops_.push_back(std::move(op));
}

void KillTest::AddEdits(const std::string& bare) {
  auto op = std::make_unique<Operation>();
  op->name = "edits";
  op->world = Folder("world-edits");
  testing::CopyFolderAsItIs(bare, op->world + "faq");
  Create(op->world + "faq/");
  const std::uint64_t seed = seed_;
  op->run = [seed](const std::string& world) {
    return ProgramRun{{TAVRIK_CRASH_DRIVER_PATH, world + "faq/Tavrik.TQA", std::to_string(seed),
                       std::to_string(kEdits)},
                      {},
                      {}};
  };
  const FileTree driven = RunComplete(*op);
  RecordEdits(*op, driven);
  op->afterKill = [](const std::string& world) {
    ExpectOpens(world + "faq/");
    Create(world + "faq/");
  };
  ops_.push_back(std::move(op));
}

// The program's files as the crash driver finds them.
AppPaths DriverPaths() {
  return AppPaths::ForProgramDir(fs::path(TAVRIK_CRASH_DRIVER_PATH).parent_path().string() + "/",
                                 [](const char* name) -> std::optional<std::string> {
                                   const char* value = std::getenv(name);
                                   if (!value) return std::nullopt;
                                   return std::string(value);
                                 });
}

void KillTest::RecordEdits(Operation& op, const FileTree& driven) {
  const std::string world = Folder("recorded-edits");
  testing::CopyFolderAsItIs(op.world, world);
  const auto relative = [&world](const std::string& path) { return path.substr(world.size()); };
  // A file holds the bytes of its last write until its next write (seen
  // here just before the new bytes take its name), the end of the edit or
  // its removal (seen after the edit).
  std::set<std::string> written;
  WriteFaults faults;
  faults.beforeNaming = [&](const std::string& target) {
    ASSERT_TRUE(target.starts_with(world)) << target;
    written.insert(relative(target));
    op.versions.AddVersion(relative(target), TryReadFileBytes(target));
  };
  testing::ScopedWriteFaults recording(faults);
  std::ostringstream out;
  std::ostringstream err;
  ConsoleHost host(out, err);
  std::string problem;
  {
    const testing::ScopedCurrentFolder keep;
    problem =
        RunEdits(host, DriverPaths(), EditRun{world + "faq/Tavrik.TQA", seed_, kEdits}, [&](int) {
          for (const std::string& path : written) {
            op.versions.AddVersion(path, TryReadFileBytes(world + path));
          }
          written.clear();
        });
  }
  EXPECT_EQ(problem, "") << err.str();
  EXPECT_TRUE(ReadFileTree(world) == driven)
      << "the driver's edits differ from the same edits here";
}

void KillTest::Kill(Operation& op, nanoseconds moment, int number) {
  const std::string world = scratch_ / "kill/";
  fs::remove_all(world);
  testing::CopyFolderAsItIs(op.world, world);
  const KilledRunResult run = RunProgramKilledAfter(op.run(world), moment);
  captured_.push_back(run.out + run.err);
  SCOPED_TRACE("kill " + std::to_string(number) + ": " + op.name + " at " +
               std::to_string(moment.count() / 1000) + " us, seed " + std::to_string(seed_));
  ++op.kills;
  if (run.killed) {
    ++op.midOperation;
  } else {
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0) << run.out << run.err << ReadBytes(server_.folder() + "server.err");
  }
  const VersionCheck check = op.versions.Check(ReadFileTree(world));
  op.damaged += static_cast<int>(check.damaged.size());
  op.leftovers += static_cast<int>(check.leftovers.size());
  for (const std::string& name : check.leftovers) {
    op.leftoverKinds.insert(name.substr(0, name.rfind(".tmp")));
  }
  cores_ += static_cast<int>(check.cores.size());
  for (const std::string& damage : check.damaged) ADD_FAILURE() << damage;
  // Core files included.
  EXPECT_TRUE(testing::FilesContaining(world, FtpServer::kPassword).empty());
  op.afterKill(world);
}

void KillTest::Report() const {
  int kills = 0;
  int damaged = 0;
  int mid = 0;
  int leftovers = 0;
  for (const auto& op : ops_) {
    std::cout << op->name << ": " << op->kills << " kills, " << op->midOperation
              << " mid-operation, " << op->kills - op->midOperation << " after it finished, "
              << op->damaged << " damaged files, " << op->leftovers
              << " temporary files left behind; a complete run takes "
              << op->duration.count() / 1'000'000 << " ms\n";
    for (const std::string& kind : op->leftoverKinds)
      std::cout << "  left behind: " << kind << "\n";
    kills += op->kills;
    damaged += op->damaged;
    mid += op->midOperation;
    leftovers += op->leftovers;
  }
  std::cout << "mid-operation: " << mid << ", after it finished: " << kills - mid
            << ", temporary files left behind: " << leftovers << ", core files: " << cores_
            << ", projects new left half made: " << halfMadeProjects_
            << ", uploads killed in the middle of a file: " << killedMidFile_ << "\n";
  std::cout << "kills: " << kills << ", damaged files: " << damaged << "\n";
}

TEST_F(KillTest, EveryFileIsOneOfItsVersionsAfterEachKill) {
  const std::string bare = Folder("bare");
  MakeSyntheticProject(bare, kLargeProject, seed_);
  AddCreate("create", bare, false);
  AddCreate("recreate", bare, true);
  AddNew();
  AddCopy();
  AddUpload();
  AddEdits(bare);
  ASSERT_FALSE(HasFailure()) << "the complete runs went wrong";

  const ScopedCoreFiles cores;
  std::mt19937_64 moments(seed_);
  for (int i = 0; i < kills_; ++i) {
    Operation& op = *ops_[static_cast<std::size_t>(i) % ops_.size()];
    Kill(op,
         nanoseconds(static_cast<nanoseconds::rep>(
             moments() % static_cast<std::uint64_t>(op.duration.count()))),
         i + 1);
  }
  Report();
  EXPECT_TRUE(testing::FilesContaining(server_.folder(), FtpServer::kPassword).empty());
  for (const std::string& text : captured_) {
    EXPECT_EQ(text.find(FtpServer::kPassword), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tavrik
