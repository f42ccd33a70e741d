// tavrik-cli on damaged and malicious projects: opening with the status
// report, generation and upload each end with a message (or the program's
// own messages), never with a crash, a hang past 10 s or more than 1 GB of
// memory; nothing is written or deleted outside the project's folders, and
// the project's own files keep their bytes.
//
// Small cases are folders of tests/data/hostile/ laid over a new project;
// big ones are made here, at their full sizes (50 MB answers, 10 MB CR-only
// files, 100,000 sections) unless TAVRIK_HOSTILE_PERCENT scales them.
// Prints "hostile projects handled: N of N".
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/encoding.h"
#include "core/settings.h"
#include "core/text.h"
#include "publish/scramble.h"
#include "support/ftp_server.h"
#include "support/run_program.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::FtpServer;
using testing::ProgramResult;
using testing::ProgramRun;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteBytes;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr long long kMemoryLimit = 1LL << 30;
// AddressSanitizer reserves terabytes of address space and runs the
// program several times slower: its builds run without the address-space
// limit and with three times the time.
constexpr long long kAddressSpaceLimit = kSanitized ? 0 : kMemoryLimit;
constexpr long long kTimeoutMs = kSanitized ? 30000 : 10000;
constexpr const char* kSecret = "OUTSIDE-SECRET-5309";

// Scale of the big files, in percent of the full sizes: a tenth of them in
// sanitizer builds, where the full sizes take ten minutes.
int SizePercent() {
  const int fallback = kSanitized ? 10 : 100;
  const char* text = std::getenv("TAVRIK_HOSTILE_PERCENT");
  const int percent = text ? std::atoi(text) : fallback;
  return percent > 0 ? percent : fallback;
}
std::size_t Scaled(std::size_t full) {
  return std::max<std::size_t>(1, full / 100 * static_cast<std::size_t>(SizePercent()));
}

// One hostile project and the world around it: the user's home with its
// XDG folders, a temporary folder and files outside the project that links
// and names may point at. Everything lives below `root`.
class World {
 public:
  explicit World(const std::string& name) : name_(name) {
    for (const char* dir : {"home/.config", "home/.local/share", "home/.cache", "home/.local/state",
                            "run", "tmp", "outside/dir"}) {
      fs::create_directories(root() + dir);
    }
    fs::permissions(root() + "run", fs::perms::owner_all);
    WriteBytes(outside() + "secret.txt", std::string(kSecret) + "\r\n");
    WriteBytes(outside() + "target.htm", "<p>not a page of the project</p>");
  }

  const std::string& name() const { return name_; }
  std::string root() const { return temp_ / "world/"; }
  std::string project() const { return root() + "project/"; }
  std::string outside() const { return root() + "outside/"; }
  std::string faq() const { return project() + "FAQ/"; }
  std::string html() const { return project() + "HTML/"; }
  std::string scratch(const std::string& name) const { return temp_ / name; }

  std::map<std::string, std::string> Environment() const {
    const std::string home = root() + "home/";
    return {{"HOME", home},
            {"XDG_CONFIG_HOME", home + ".config"},
            {"XDG_DATA_HOME", home + ".local/share"},
            {"XDG_CACHE_HOME", home + ".cache"},
            {"XDG_STATE_HOME", home + ".local/state"},
            {"XDG_RUNTIME_DIR", root() + "run"},
            {"TMPDIR", root() + "tmp"}};
  }

  // Sets a key of the project file with the program's own writer.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    WriteProjectSetting(App(), section, key, value);
  }
  void StorePassword(const std::string& clear) { ::tavrik::StorePassword(App(), clear); }

 private:
  AppState& App() {
    if (!app_) {
      app_ = std::make_unique<AppState>(host_, AppPaths::ForThisProcess());
      app_->Context.ProjectDir = project();
      app_->Context.ProjectFilePath = project() + "Tavrik.TQA";
    }
    return *app_;
  }

  std::string name_;
  TempDir temp_;
  ScriptedHost host_;
  std::unique_ptr<AppState> app_;
};

// What is below a folder: each entry's kind and, for files whose bytes
// count, the bytes; for links, where they lead.
struct Node {
  char kind = '?';  // 'f' file, 'l' link, 'd' folder, '?' anything else
  bool hasBytes = false;
  std::string bytes;
  friend bool operator==(const Node&, const Node&) = default;
};
using Snapshot = std::map<std::string, Node>;

// How a path of the world may change in a run.
enum class Rule {
  Fixed,        // must stay as it is
  ProjectFile,  // only the keys the program keeps there may change
  Free,         // the HTML folder and the files runs write
};

Rule RuleFor(const std::string& relative) {
  if (relative == "project/Tavrik.TQA") return Rule::ProjectFile;
  for (const char* free :
       {"project/HTML", "project/UPLOAD.STATE", "project/FAQ/Q-REPORT.TXT", "project/Tavrik.LOG"}) {
    if (relative == free || relative.starts_with(std::string(free) + "/")) return Rule::Free;
  }
  return Rule::Fixed;
}

Snapshot Take(const std::string& root) {
  Snapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    const std::string path = it->path().string();
    const std::string relative = path.substr(root.size());
    Node node;
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) {
      node.kind = 'l';
      node.hasBytes = true;
      node.bytes = fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(status)) {
      node.kind = 'd';
    } else if (fs::is_regular_file(status)) {
      node.kind = 'f';
      node.hasBytes = RuleFor(relative) != Rule::Free;
      if (node.hasBytes) node.bytes = ReadBytes(path);
    }
    snapshot[relative] = std::move(node);
  }
  return snapshot;
}

// Keys of the project file that the program keeps up to date as it works,
// by upper-case section and key.
bool RunKey(const std::string& section, const std::string& key) {
  if (section == "APP") return key == "OLDHTML" || key == "LASTDATE" || key == "LASTUPLOADDATE";
  // Opening adds the special text formats the list names.
  return section == "USERCMDS" && (key == "COUNT" || key.starts_with("CMD"));
}

// Keys that opening writes back with their default when they are missing.
bool DefaultWritten(const std::string& section, const std::string& key, const std::string& value) {
  return (section == "IO" && key == "INDEXFILE" && value == "index.html") ||
         (section == "APP" && key == "ALWAYSONTOP" && value == "0");
}

// The lines of a settings file that no run may change, each with its
// section: run keys and written-back defaults are left out, and so are
// section heads and empty lines, so that a section the program adds for
// them counts as no change.
std::vector<std::string> FixedSettingLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string section;
  for (const std::string& raw : SplitLines(bytes)) {
    const std::string line = TrimSpaces(raw);
    if (line.empty()) continue;
    if (line.starts_with('[') && line.find(']') != std::string::npos) {
      section = ToUpper(line.substr(1, line.find(']') - 1));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      const std::string key = ToUpper(TrimSpaces(line.substr(0, equals)));
      if (RunKey(section, key) || DefaultWritten(section, key, line.substr(equals + 1))) continue;
    }
    lines.push_back(section + "\x1f" + raw);
  }
  return lines;
}

// What a run changed that it may not have.
std::vector<std::string> Trespasses(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> found;
  for (const auto& [path, node] : before) {
    const Rule rule = RuleFor(path);
    const auto now = after.find(path);
    if (rule == Rule::Free) continue;
    if (now == after.end()) {
      found.push_back("deleted " + path);
    } else if (node == now->second) {
      continue;
    } else if (rule == Rule::ProjectFile && node.kind == 'f' && now->second.kind == 'f') {
      if (FixedSettingLines(node.bytes) != FixedSettingLines(now->second.bytes)) {
        found.push_back("changed settings of " + path);
      }
    } else {
      found.push_back("changed " + path);
    }
  }
  for (const auto& [path, node] : after) {
    if (!before.contains(path) && RuleFor(path) == Rule::Fixed) found.push_back("wrote " + path);
  }
  return found;
}

// One command's run under the limits.
struct Outcome {
  std::string ending;  // "exit N", "signal N" or "timeout"
  long peakKb = 0;
  long ms = 0;
  ProgramResult result;
};

Outcome RunLimited(const World& world, const std::string& command) {
  const std::string report = world.scratch("limits.txt");
  ProgramRun run{{TAVRIK_LIMITED_RUN_PATH, report, std::to_string(kAddressSpaceLimit),
                  std::to_string(kTimeoutMs), TAVRIK_CLI_PATH, command, world.project()},
                 world.Environment(),
                 {}};
  Outcome outcome;
  outcome.result = RunProgram(run);
  std::istringstream in(ReadBytes(report));
  std::string word;
  std::string number;
  in >> word;
  if (word != "timeout") in >> number;
  outcome.ending = number.empty() ? word : word + " " + number;
  in >> word >> outcome.peakKb >> word >> outcome.ms;
  return outcome;
}

// What is wrong with how a command ended.
std::vector<std::string> ProblemsOf(const Outcome& o, const std::string& expected) {
  std::vector<std::string> found;
  const std::string& err = o.result.err;
  if (o.ending == "timeout")
    found.push_back("hung: killed after " + std::to_string(kTimeoutMs) + " ms");
  if (o.ending.starts_with("signal")) found.push_back("crashed: " + o.ending);
  if (o.ending != "exit 0" && o.ending != "exit 1") found.push_back("ended with " + o.ending);
  if (o.ending == "exit 1" && TrimSpaces(err).empty()) found.push_back("stopped without a message");
  // Messages go to a terminal; the report on standard output is the file's bytes.
  for (const char c : err) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
      found.push_back("printed the control character " + std::to_string(c));
      break;
    }
  }
  if (!IsValidUtf8(err)) found.push_back("printed text that is not UTF-8");
  for (const char* sign : {"Sanitizer", "runtime error:", "terminate called", "std::bad_alloc"}) {
    if (err.find(sign) != std::string::npos) found.push_back(std::string("printed ") + sign);
  }
  if (!kSanitized && o.peakKb * 1024 > kMemoryLimit) {
    found.push_back("used " + std::to_string(o.peakKb) + " kB");
  }
  if (!expected.empty() && err.find(expected) == std::string::npos) {
    found.push_back("did not say \"" + expected + "\"");
  }
  return found;
}

// A hostile project: the files of tests/data/hostile/<name>/ when that
// folder exists, settings, and what `make` builds in the world; then the
// message each command must give ("@" stands for the project's folder).
struct HostileCase {
  const char* name;
  std::vector<std::vector<std::string>> settings;  // section, key, value
  std::function<void(World&)> make;
  std::string statusSays;
  std::string createSays;
  std::string uploadSays;
};

void LayCorpusFolder(const World& world) {
  const fs::path corpus = fs::path(TAVRIK_SOURCE_DIR) / "tests/data/hostile" / world.name();
  if (!fs::exists(corpus)) return;
  fs::copy(corpus, world.project(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string WithProjectFolder(std::string text, const World& world) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    text.replace(at, 1, world.project());
    at += world.project().size();
  }
  return text;
}

class HostileProjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new FtpServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // The case's problems, each naming the case and the command.
  std::vector<std::string> RunCase(const HostileCase& c) {
    World world(c.name);
    const ProgramResult made =
        RunProgram(ProgramRun{{TAVRIK_CLI_PATH, "new", world.project()}, world.Environment(), {}});
    if (made.status != 0) return {std::string(c.name) + ": new: " + made.err};
    Lay(world, c);
    std::vector<std::string> problems;
    const std::pair<const char*, std::string> commands[] = {
        {"status", c.statusSays}, {"create", c.createSays}, {"upload", c.uploadSays}};
    for (const auto& [command, says] : commands) {
      for (const std::string& p : Run(world, command, WithProjectFolder(says, world))) {
        problems.push_back(std::string(c.name) + " " + command + ": " + p);
      }
    }
    for (const std::string& p : Leaks(world)) problems.push_back(std::string(c.name) + ": " + p);
    return problems;
  }

  // The new project sends to the test server; then the case's files,
  // settings and big files go in.
  static void Lay(World& world, const HostileCase& c) {
    world.Set("WebSite", "FTPSite", "127.0.0.1:" + std::to_string(server_->port()));
    world.Set("WebSite", "UserName", std::string(FtpServer::kUser));
    world.Set("WebSite", "UploadTo", "hostile/" + world.name());
    world.StorePassword(std::string(FtpServer::kPassword));
    LayCorpusFolder(world);
    for (const auto& s : c.settings) world.Set(s[0], s[1], s[2]);
    if (c.make) c.make(world);
  }

  // One command: how it ended and what it changed, each problem followed
  // by what the program printed.
  std::vector<std::string> Run(const World& world, const std::string& command,
                               const std::string& says) {
    const Snapshot before = Take(world.root());
    const Outcome o = RunLimited(world, command);
    peakKb_ = std::max(peakKb_, o.peakKb);
    std::cout << "  " << world.name() << " " << command << ": " << o.ending << ", " << o.ms
              << " ms, " << o.peakKb << " kB\n";
    std::vector<std::string> found = ProblemsOf(o, says);
    for (const std::string& t : Trespasses(before, Take(world.root()))) found.push_back(t);
    if ((o.result.out + o.result.err).find(FtpServer::kPassword) != std::string::npos) {
      found.push_back("printed the password");
    }
    for (std::string& f : found) f += "\n" + o.result.err;
    return found;
  }

  // The password is in no file, and what lies outside the project reaches
  // neither its pages nor the server.
  static std::vector<std::string> Leaks(const World& world) {
    std::vector<std::string> found;
    for (const std::string& file : testing::FilesContaining(world.root(), FtpServer::kPassword)) {
      found.push_back("the password is in " + file);
    }
    for (const std::string& folder :
         {world.project(), server_->root() + "hostile/" + world.name()}) {
      if (!fs::exists(folder)) continue;
      for (const std::string& file : testing::FilesContaining(folder, kSecret)) {
        found.push_back("the outside secret is in " + file);
      }
    }
    return found;
  }

  static FtpServer* server_;
  long peakKb_ = 0;
};

FtpServer* HostileProjects::server_ = nullptr;

void Link(const std::string& target, const std::string& at) {
  fs::create_directories(fs::path(at).parent_path());
  fs::create_symlink(target, at);
}

// A chunk of answer text with the markup generation looks at, repeated to
// `size` bytes on one line.
std::string OneLine(std::string_view chunk, std::size_t size) {
  std::string text;
  text.reserve(size + chunk.size());
  while (text.size() < size) text += chunk;
  return text;
}

// `size` bytes of lines that end with a bare CR.
std::string CrLines(std::string_view line, std::size_t size) {
  return OneLine(std::string(line) + "\r", size);
}

std::string CrOnly(const std::string& text) {
  std::string out;
  for (const std::string& line : SplitLines(text)) out += line + "\r";
  return out;
}

void BigAnswers(World& w) {
  const std::size_t size = Scaled(50u << 20);
  WriteBytes(w.faq() + "FAQ00001.TXT",
             OneLine("Some <b>bold</b> text, http://example.com/a?b=c&d=e, \"quoted\", "
                     ":question: :title: caf\xc3\xa9 <br> ",
                     size));
  WriteBytes(w.faq() + "FAQ00002.TXT", std::string(size, 'x'));
  WriteBytes(w.faq() + "Tavrik.TXT",
             "Big\r\nFAQ00001\r\nBigger\r\nFAQ00002\r\nAll of it\r\n@MAKEFULLFAQ\r\n");
}

void CrOnlyText(World& w) {
  const std::size_t size = Scaled(10u << 20);
  const std::string tqa = w.project() + "Tavrik.TQA";
  WriteBytes(tqa, CrOnly(ReadBytes(tqa)) + CrLines(";A comment line", size));
  WriteBytes(w.faq() + "Tavrik.TXT",
             "Lines\rFAQ00001\rA heading\r@Level 1 Heading\rEmpty lines\rFAQ00002\r");
  WriteBytes(w.faq() + "FAQ00001.TXT", CrLines("A line of the answer, ended by a bare CR.", size));
  WriteBytes(w.faq() + "FAQ00002.TXT", std::string(size, '\r'));
  WriteBytes(w.faq() + "MAIN.TPL",
             CrOnly(ReadBytes(w.faq() + "MAIN.TPL")) + CrLines("<!-- padding -->", size));
  WriteBytes(w.faq() + "ANSWER.TPL", CrOnly(ReadBytes(w.faq() + "ANSWER.TPL")));
}

void CrOnlyList(World& w) {
  WriteBytes(w.faq() + "Tavrik.TXT", std::string(Scaled(10u << 20), '\r'));
}

void ManySections(World& w) {
  const std::string tqa = w.project() + "Tavrik.TQA";
  std::string sections;
  const std::size_t count = Scaled(100000);
  for (std::size_t n = 1; n <= count; ++n) {
    sections += "[Section " + std::to_string(n) + "]\r\nKey=" + std::to_string(n) + "\r\n";
  }
  WriteBytes(tqa, sections + ReadBytes(tqa));
}

void PlantedLinks(World& w) {
  const std::string out = w.outside();
  Link(out + "secret.txt", w.html() + "index.html");
  Link(out + "target.htm", w.html() + "FAQ00001.htm");
  Link("../../outside/secret.txt", w.html() + "FAQList.htm");
  Link(out + "made-by-the-link-list.htm", w.html() + "linklist.htm");
  Link(out + "dir", w.html() + "sub");
  // A name no page has: the upload sends what it leads to.
  Link(out + "target.htm", w.html() + "leak.htm");
  Link(out + "state", w.project() + "UPLOAD.STATE");
  Link(out + "report.txt", w.faq() + "Q-REPORT.TXT");
  Link(out + "log.txt", w.project() + "Tavrik.LOG");
}

void WildcardFiles(World& w) {
  WriteBytes(w.faq() + "FAQ*.TXT", "An answer whose file name holds a star.\r\n");
  WriteBytes(w.faq() + "?.TXT", "An answer named by a question mark.\r\n");
  WriteBytes(w.faq() + "Tavrik.TXT",
             "Here is a starter FAQ\r\nFAQ00001\r\nStar\r\n*\r\nStarred\r\nFAQ*\r\nQuestion "
             "mark\r\n?\r\nBrackets\r\n[a-z]\r\n*.*\r\n@INSERT\r\nAll\r\n@MAKEFULLFAQ\r\n");
}

void AbsoluteReferences(World& w) {
  std::string list = ReadBytes(w.faq() + "Tavrik.TXT");
  list += "Absolute\r\n" + w.outside() + "secret\r\n";
  list += "Absolute inside\r\n" + w.faq() + "FAQ00001\r\n";
  list += w.outside() + "secret.txt\r\n@INSERT\r\n";
  WriteBytes(w.faq() + "Tavrik.TXT", list);
}

const std::vector<HostileCase>& Cases() {
  static const std::vector<HostileCase> cases = {
      {"junk-everywhere",
       {},
       {},
       "Error: 62 in: QfileToList",
       "[Templates] Main: not set",
       "Missing FTPSite, UserName, Password or UploadTo information."},
      // Marked as generated, so that the upload reads the junk state file and
      // sends the junk pages even though the Create before it stops.
      {"junk-content",
       {{"APP", "OldHTML", "0"}},
       {},
       "Error: 53 in: frmMain:CmdAddQ_MouseDown",
       "@FAQ/Answer.tpl: \"<!--INSERT:",
       "Sent 2 of 2 files"},
      {"big-answers", {}, BigAnswers, "", "", "Sent 4 of 4 files"},
      {"invalid-utf8",
       {{"FAQ", "Title", "Title \xff\xfe \xc0\xaf"}, {"FAQ", "Heading", "\xed\xa0\x80 heading"}},
       {},
       "Error: 53 in: frmMain:CmdAddQ_MouseDown",
       "Omitting this Question/Answer from Main FAQ page",
       "Sent 3 of 3 files"},
      {"reference-lines",
       {},
       AbsoluteReferences,
       "Tavrik has left that answer alone and written no report.",
       "Skipping entry with unsafe answer file name: ../../outside/secret",
       "Sent 2 of 2 files"},
      {"output-index-name",
       {},
       [](World& w) { w.Set("IO", "IndexFile", w.outside() + "index.html"); },
       "",
       "[IO] IndexFile must be a plain file name",
       "You're about to upload outdated HTML"},
      {"output-page-extension",
       {{"AnswerExt", "1", "htm/../../../outside/page"}},
       {},
       "",
       "[AnswerExt] 1 must be a plain file name",
       ""},
      {"output-link-list-name",
       {{"APP", "MakeLinkList", "1"}, {"APP", "LinkListName", "sub/../../../outside/list"}},
       {},
       "",
       "[App] LinkListName must be a plain file name",
       ""},
      {"markers-order", {}, {}, "", "@FAQ/Main.tpl: <END> comes before <START>", ""},
      {"markers-other", {}, {}, "", "@FAQ/Main.tpl: <TOCEND> comes before <TOCSTART>", ""},
      {"insert-cycle", {}, {}, "", "", "Sent 2 of 2 files"},
      {"insert-fanout", {}, {}, "", "Inserting stopped at FAQ/ten.txt", "Sent 2 of 2 files"},
      {"cr-only-text", {}, CrOnlyText, "", "", "Sent 3 of 3 files"},
      {"cr-only-list",
       {},
       CrOnlyList,
       "@FAQ/.TXT: No such file or directory",
       "",
       "Sent 1 of 1 files"},
      {"many-sections", {}, ManySections, "", "", "Sent 2 of 2 files"},
      {"planted-links",
       {{"APP", "MakeFAQList", "1"}, {"APP", "MakeLinkList", "1"}, {"APP", "Debugging", "1"}},
       PlantedLinks,
       "",
       "",
       "Sent 5 of 5 files"},
      // "*.*" lists again what "*" listed; what was sent once is not sent again.
      {"wildcards",
       {{"IO", "IndexFile", "*.html"},
        {"APP", "MakeLinkList", "1"},
        {"APP", "LinkListName", "*"},
        {"Upload", "Count", "3"},
        {"Upload", "1", "*"},
        {"Upload", "2", "*.*"},
        {"Upload", "3", "?TM"}},
       WildcardFiles,
       "@FAQ/*.TXT: No such file or directory",
       "Missing file: @FAQ/*.TXT",
       "Sent 7 of 12 files"},
      // Were the name a pattern, it would find MAIN.TPL.
      {"wildcard-template",
       {{"Templates", "Main", "MAIN.TP?"}},
       {},
       "",
       "Can't locate file: \n@FAQ/MAIN.TP?",
       ""},
      {"odd-list", {}, {}, "Error: 62 in: QfileToList", "", "Sent 2 of 2 files"},
  };
  return cases;
}

TEST_F(HostileProjects, EndWithAMessageAndKeepEverythingOutsideThemAsItWas) {
  std::cout << "sizes: " << SizePercent() << "% of the full ones; memory limit "
            << (kAddressSpaceLimit ? "1 GB" : "none (sanitizer build)") << ", timeout "
            << kTimeoutMs << " ms\n";
  const auto started = std::chrono::steady_clock::now();
  int handled = 0;
  for (const HostileCase& c : Cases()) {
    const std::vector<std::string> problems = RunCase(c);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    handled += problems.empty() ? 1 : 0;
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  std::cout << "peak memory: " << peakKb_ / 1024 << " MB, time: " << seconds.count() << " s\n";
  std::cout << "hostile projects handled: " << handled << " of " << Cases().size() << "\n";
}

}  // namespace
}  // namespace tavrik
