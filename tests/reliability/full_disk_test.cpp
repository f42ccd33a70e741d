// Every operation that saves, on a disk that fills up at each of its writes
// in turn: the n-th whole-file write failing with ENOSPC for n = 1, 2, ...
// (write_faults.h), and a small tmpfs filled up to its last k pages for
// k = 0, 1, .... A run that meets the full disk must end with status 1 and
// the report naming the file, leave every file as its last completed write
// left it (the old content, where no write of it completed), and leave no
// temporary file behind. Both sweeps go on until the operation passes, and
// print their figures.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/entry_operations.h"
#include "content/startup.h"
#include "core/app_state.h"
#include "core/console_host.h"
#include "core/question_list_file.h"
#include "core/settings.h"
#include "core/write_faults.h"
#include "project/cli_commands.h"
#include "project/settings_form.h"
#include "publish/scramble.h"
#include "support/current_folder.h"
#include "support/file_limits.h"
#include "support/scripted_host.h"
#include "support/scripted_transfer.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScopedWriteFaults;
using ::tavrik::testing::ScriptedTransfer;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;

constexpr const char* kPassword = "Full-disk clear password 7Qx";
constexpr const char* kNoRoom = ": No space left on device";

// Every file below the roots by path, hidden ones included, with its bytes.
using Tree = std::map<std::string, std::string>;

Tree Snapshot(const std::vector<std::string>& roots) {
  Tree tree;
  for (const std::string& root : roots) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string path = e.path().lexically_normal().string();
      if (!e.is_directory()) tree[path] = ReadBytes(path);
    }
  }
  return tree;
}

// Copies a folder's files and keeps their modification times, which the
// upload's change marks and the status report look at.
void CopyTree(const std::string& from, const std::string& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    if (e.is_regular_file()) {
      fs::last_write_time(to / fs::relative(e.path(), from), e.last_write_time());
    }
  }
}

void EmptyFolder(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
}

struct Run {
  int status = kCliStopped;
  std::string printed;  // standard output and standard error
};

Run Cli(const std::vector<std::string>& args, const TransferFactory& transfers = {}) {
  const testing::ScopedCurrentFolder keep;
  std::ostringstream out;
  std::ostringstream err;
  const int status = TavrikCliMain(args, "test", out, err, transfers);
  return {status, out.str() + err.str()};
}

// A command of the main window on the opened project, its boxes printed as
// the command line prints them: status 1 when it failed or showed an error
// report.
Run InWindow(const std::string& project, const std::function<bool(AppState&)>& command) {
  const testing::ScopedCurrentFolder keep;
  std::ostringstream out;
  std::ostringstream err;
  ConsoleHost host(out, err);
  AppState app(host, AppPaths::ForThisProcess());
  const std::string problem = OpenProject(app, project + "TAVRIK.TQA");
  if (!problem.empty()) return {kCliStopped, problem};
  const bool done = command(app);
  return {done && host.errorReports() == 0 ? kCliDone : kCliStopped, out.str() + err.str()};
}

// The folders the operations work in, all below `work`: a project with an
// earlier generation, upload, copy and reports, and edits made since; the
// earlier copy; and the place of a new project. `base` keeps that state,
// and each run starts from a fresh copy of it.
struct Sandbox {
  TempDir root;
  std::string work = root / "work/";
  std::string base = root / "base/";
  std::string project = work + "faq/";
  std::string copy = work + "copy/";
  std::string fresh = work + "fresh/";
  std::string home = std::getenv("HOME");

  Sandbox() {
    fs::create_directories(work);
    Build();
    CopyTree(work, base);
  }

  void Reset() const {
    EmptyFolder(work);
    CopyTree(base, work);
  }

  // A fresh pretend server for the next upload.
  TransferFactory Server() {
    server_ = ScriptedTransfer();
    return server_.Factory();
  }

 private:
  void Check(const Run& run) { ASSERT_EQ(run.status, kCliDone) << run.printed; }

  void Build() {
    Check(Cli({"new", project}));
    ScriptedHost host;
    AppState app(host, AppPaths::ForThisProcess());
    app.Context.ProjectFilePath = project + "TAVRIK.TQA";
    app.Context.ProjectDir = project;
    // The server the project uploads to.
    const std::pair<const char*, const char*> account[] = {
        {"FTPSite", "ftp.example.org"}, {"UserName", "me"}, {"UploadTo", "www"}};
    for (const auto& [key, value] : account) WriteProjectSetting(app, "WebSite", key, value);
    ASSERT_TRUE(StorePassword(app, kPassword));
    SetEntries(3);
    Check(Cli({"create", project}));
    Check(Cli({"upload", project}, Server()));
    Check(Cli({"copy", project, copy}));
    Check(Cli({"status", project}));
    Check(Cli({"consolidate", project}));
    // Dated long ago, so that the next generation and upload always write
    // their dates, whatever the clock says.
    WriteProjectSetting(app, "App", "LastDate", "1/2/2001 10:00:00 AM");
    WriteProjectSetting(app, "App", "LastUploadDate", "1/2/2001 10:00:00 AM");
    // What the user did since: a new title, an answer changed, one added.
    WriteProjectSetting(app, "FAQ", "Title", "A title changed since");
    SetEntries(4);
    WriteBytes(project + "FAQ/FAQ00002.TXT", "The second answer, changed since.\r\n");
  }

  void SetEntries(int count) {
    EntryList list;
    for (int i = 1; i <= count; ++i) {
      const std::string ref = "FAQ0000" + std::to_string(i);
      list.push_back({"Question " + std::to_string(i) + "?", ref});
      if (!fs::exists(project + "FAQ/" + ref + ".TXT")) {
        WriteBytes(project + "FAQ/" + ref + ".TXT",
                   "The answer to question " + std::to_string(i) + ".\r\n");
      }
    }
    WriteBytes(project + "FAQ/Tavrik.TXT", SerializeQuestionList(list));
  }

  ScriptedTransfer server_;
};

struct Operation {
  const char* name;
  std::function<Run(Sandbox&)> run;
  // Run before the snapshot, with room to spare.
  std::function<Run(Sandbox&)> prepare;
};

// tavrik-cli with these arguments, where "PROJECT", "COPY" and "NEW" stand
// for the sandbox's folders; an upload goes to a fresh pretend server.
std::function<Run(Sandbox&)> Command(std::vector<std::string> args) {
  return [args](Sandbox& s) {
    std::vector<std::string> line = args;
    for (std::string& arg : line) {
      if (arg == "PROJECT") arg = s.project;
      if (arg == "COPY") arg = s.copy;
      if (arg == "NEW") arg = s.fresh;
    }
    return Cli(line, s.Server());
  };
}

// Makes the project's generation write the search files, the sitemap, its
// record and robots.txt as well.
Run UseSiteFiles(Sandbox& s) {
  ScriptedHost host;
  AppState app(host, AppPaths::ForThisProcess());
  app.Context.ProjectFilePath = s.project + "TAVRIK.TQA";
  app.Context.ProjectDir = s.project;
  WriteProjectSetting(app, "WebSite", "SiteURL", "https://www.example.org/faq/");
  const std::string main = s.project + "FAQ/MAIN.TPL";
  std::string text = ReadBytes(main);
  text.insert(text.find("</body>"), ":searchbox:\r\n");
  WriteBytes(main, text);
  return {kCliDone, ""};
}

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"new", Command({"new", "NEW"}), {}},
      {"create", Command({"create", "PROJECT"}), {}},
      {"create --only", Command({"create", "--only", "FAQ00002", "PROJECT"}), {}},
      {"create with search and sitemap", Command({"create", "PROJECT"}), UseSiteFiles},
      {"copy", Command({"copy", "PROJECT", "COPY"}), {}},
      // What the generation changed is sent.
      {"upload", Command({"upload", "PROJECT"}), Command({"create", "PROJECT"})},
      {"status", Command({"status", "PROJECT"}), {}},
      {"consolidate", Command({"consolidate", "PROJECT"}), {}},
      {"list edit",
       [](Sandbox& s) {
         return InWindow(s.project, [](AppState& app) {
           app.ListIndex = 0;
           return MoveDown(app);
         });
       },
       {}},
      {"answers",
       [](Sandbox& s) {
         return InWindow(s.project, [](AppState& app) {
           app.FindText = "answer";
           app.ReplaceText = "reply";
           ReplaceInAnswers(app);
           return true;
         });
       },
       {}},
      {"settings",
       [](Sandbox& s) {
         return InWindow(s.project, [](AppState& app) {
           const SettingsFields loaded = LoadSettingsFields(app);
           SettingsFields fields = loaded;
           fields.Title = "Title saved";
           fields.Heading = "Heading saved";
           fields.Font = "Verdana";
           fields.FTPSite = "ftp2.example.org";
           fields.UserName = "you";
           fields.Password = std::string(kPassword) + "-new";
           fields.UploadTo = "site";
           fields.Connections = 3;
           fields.RemoveStale = true;
           return SaveSettingsFields(app, fields, loaded);
         });
       },
       {}},
  };
  return operations;
}

// What a run should have left: the files as they were, except those a
// completed whole-file write changed on purpose, each with what it wrote
// last.
struct Observed {
  Tree expected;
  long long completed = 0;   // whole-file writes completed
  std::string failedTarget;  // the file of the write that failed
};

// Records, while it lives, what each completed whole-file write left in its
// file, over the files as they were before; writes with `faults`.
class WriteRecorder {
 public:
  WriteRecorder(Tree before, WriteFaults faults) : observed_{std::move(before), 0, {}} {
    faults.afterWriting = [this](const std::string& target) {
      const std::string path = fs::path(target).lexically_normal().string();
      observed_.expected[path] = ReadBytes(path);
      ++observed_.completed;
    };
    scoped_.emplace(std::move(faults));
  }
  long long writesBegun() const { return InjectedWriteFaults().writesBegun; }
  Observed Take() {
    const std::string& failed = InjectedWriteFaults().failedTarget;
    if (!failed.empty()) observed_.failedTarget = fs::path(failed).lexically_normal().string();
    scoped_.reset();
    return std::move(observed_);
  }

 private:
  Observed observed_;
  std::optional<ScopedWriteFaults> scoped_;
};

// How many times the clear password is in the files and the printed text.
int PasswordOccurrences(const Tree& files, const std::string& printed) {
  int count = 0;
  const auto countIn = [&count](const std::string& text) {
    for (std::size_t at = text.find(kPassword); at != std::string::npos;
         at = text.find(kPassword, at + 1)) {
      ++count;
    }
  };
  for (const auto& [path, bytes] : files) countIn(bytes);
  countIn(printed);
  return count;
}

// What a sweep found.
struct Figures {
  int failedRuns = 0;
  int keptRuns = 0;  // every file as its last completed write left it
  int filesLeft = 0;

  // `runs` says what the failed runs were: write points or fill levels.
  std::string Line(const std::string& sweep, const char* runs) const {
    std::ostringstream line;
    line << sweep << ": " << failedRuns << " " << runs << ", old content kept: " << keptRuns
         << " of " << failedRuns << ", temp files left: " << filesLeft;
    return line.str();
  }
};

// Checks a run that met the full disk; `what` names it for a replay.
void CheckFailedRun(const std::string& what, const Run& run, const Tree& after,
                    const Observed& observed, Figures& figures) {
  ++figures.failedRuns;
  EXPECT_EQ(run.status, kCliStopped) << what << "\n" << run.printed;
  EXPECT_FALSE(observed.failedTarget.empty()) << what << ": no write ran out of room";
  EXPECT_THAT(run.printed, ::testing::HasSubstr(observed.failedTarget + kNoRoom)) << what << "\n"
                                                                                  << run.printed;
  bool kept = true;
  for (const auto& [path, bytes] : after) {
    const auto it = observed.expected.find(path);
    if (it == observed.expected.end()) {
      ++figures.filesLeft;
      kept = false;
      ADD_FAILURE() << what << ": left behind " << path;
    } else if (it->second != bytes) {
      kept = false;
      ADD_FAILURE() << what << ": changed by a failed write " << path;
    }
  }
  for (const auto& [path, bytes] : observed.expected) {
    if (!after.count(path)) {
      kept = false;
      ADD_FAILURE() << what << ": lost " << path;
    }
  }
  if (kept) ++figures.keptRuns;
  EXPECT_EQ(PasswordOccurrences(after, run.printed), 0) << what;
}

// A disk that is full at some level: the n-th write failing, or so many
// pages left.
struct FullDisk {
  const char* level;  // what the level counts, for the replay
  int first;
  // Makes the disk full at `level` for the next run, after the snapshot,
  // and gives the faults it writes with.
  std::function<WriteFaults(int level)> fill;
  // Gives the room back after the run.
  std::function<void()> empty = [] {};
};

constexpr int kMostLevels = 500;

// Runs the operation on a disk full at the disk's first level, the next, ...
// until a run passes: all of its writes completed. Every run before it is
// checked as one that met the full disk.
void Sweep(Sandbox& s, const Operation& op, const std::string& way, const FullDisk& disk,
           Figures& figures) {
  for (int level = disk.first;; ++level) {
    const std::string what =
        std::string(op.name) + way + ", " + disk.level + " " + std::to_string(level);
    ASSERT_LT(level, kMostLevels) << what << ": the operation never passes";
    s.Reset();
    if (op.prepare) {
      const Run ready = op.prepare(s);
      ASSERT_EQ(ready.status, kCliDone) << what << ": the preparation\n" << ready.printed;
    }
    Tree before = Snapshot({s.work, s.home});
    WriteRecorder recorder(std::move(before), disk.fill(level));
    const Run run = op.run(s);
    const long long begun = recorder.writesBegun();
    const Observed observed = recorder.Take();
    disk.empty();
    if (observed.completed == begun) {
      EXPECT_EQ(run.status, kCliDone) << what << "\n" << run.printed;
      EXPECT_GT(level, disk.first) << what << ": no write met the full disk";
      std::cout << "  " << op.name << way << ": " << level - disk.first << " runs with a full disk"
                << std::endl;
      return;
    }
    CheckFailedRun(what, run, Snapshot({s.work, s.home}), observed, figures);
  }
}

// The n-th write failing for n = 1, 2, ..., in both ways of writing a new
// file.
TEST(FullDiskTest, EveryWriteOfEveryOperationMayFindTheDiskFull) {
  Sandbox s;
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Figures figures;
  for (const bool unnamed : {true, false}) {
    const FullDisk disk{"write", 1, [unnamed](int n) {
                          WriteFaults faults;
                          faults.noUnnamedFiles = !unnamed;
                          faults.failWrite = n;
                          return faults;
                        }};
    for (const Operation& op : Operations()) {
      Sweep(s, op, unnamed ? "" : " without unnamed files", disk, figures);
    }
  }
  std::cout << figures.Line("injected write errors: " + std::to_string(Operations().size()) +
                                " operations, with and without unnamed files",
                            "write points")
            << std::endl;
}

// Why a tmpfs of the process's own cannot be mounted on `folder`; empty when
// it has been. The process enters a mount namespace of its own first (and a
// user namespace when it is not root), so that nothing else sees the mount
// and it goes when the process does.
std::string MountPrivateTmpfs(const std::string& folder) {
  const auto failed = [](const std::string& step) { return step + ": " + std::strerror(errno); };
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return failed("unshare(CLONE_NEWNS)");
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return failed("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
    }
    // The same user inside as outside, so that the files keep their owner.
    const std::pair<const char*, std::string> maps[] = {
        {"/proc/self/setgroups", "deny"},
        {"/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1"},
        {"/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"},
    };
    for (const auto& [file, text] : maps) {
      const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
      const bool written =
          fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) ::close(fd);
      if (!written) return failed(std::string("writing ") + file);
    }
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return failed("making the mounts private");
  }
  if (::mount("tavrik-full-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=4m,mode=0700") != 0) {
    return failed("mount -t tmpfs");
  }
  return {};
}

constexpr int kChildSkipped = 77;

// Runs `body` in a child process that has mounted a tmpfs of its own on
// `folder`; the child's test failures are printed by the child and make
// its exit status. Empty when it ran, else why it could not mount.
std::string InChildWithTmpfs(const std::string& folder, const std::function<void()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
  std::cout.flush();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return std::string("fork: ") + std::strerror(errno);
  if (child == 0) {
    ::close(channel[0]);
    const std::string problem = MountPrivateTmpfs(folder);
    if (!problem.empty()) {
      (void)!::write(channel[1], problem.data(), problem.size());
      ::_exit(kChildSkipped);
    }
    body();
    std::cout.flush();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(channel[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    problem.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildSkipped) return problem;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child's failures are printed above; wait status " << status;
  return {};
}

// Fills the file system of `folder` with the file `filler` up to its last
// `pages` pages.
void FillUpTo(const std::string& folder, const std::string& filler, int pages) {
  struct statvfs st {};
  ASSERT_EQ(::statvfs(folder.c_str(), &st), 0);
  const auto free = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
  const auto keep = static_cast<unsigned long long>(pages) * st.f_frsize;
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  if (free > keep) {
    EXPECT_EQ(::posix_fallocate(fd, 0, static_cast<off_t>(free - keep)), 0);
  }
  ::close(fd);
}

// A real full disk: a small tmpfs on which each operation runs with 0, 1,
// 2, ... pages left.
TEST(FullDiskTest, EveryOperationKeepsTheOldContentOnAFullTmpfs) {
  Sandbox s;
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const std::string problem = InChildWithTmpfs(s.work, [&s] {
    const FullDisk disk{"pages left", 0,
                        [&](int pages) {
                          FillUpTo(s.work, s.work + ".filler", pages);
                          return WriteFaults{};
                        },
                        [&] { fs::remove(s.work + ".filler"); }};
    Figures figures;
    for (const Operation& op : Operations()) Sweep(s, op, "", disk, figures);
    std::cout << figures.Line("full tmpfs: " + std::to_string(Operations().size()) + " operations",
                              "fill levels")
              << std::endl;
  });
  if (!problem.empty()) GTEST_SKIP() << "no tmpfs of the test's own can be mounted: " << problem;
}

}  // namespace
}  // namespace tavrik
