// Names of project files as the project file, the templates and the answers
// give them, and the folders such names may lead into.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;

// A template or side-file name from the project file: an absolute name as
// it stands; a relative one as given (against the current folder) when
// such a file exists, otherwise in the project's FAQ folder. An empty name
// gives the FAQ folder itself.
std::string ResolveProjectFile(const AppState& app, std::string_view name);
// True when the name is found either way.
bool ProjectFileExists(const AppState& app, std::string_view name);

// The path as the system reaches it: in the spelling found on disk (letter
// case ignored), with every symbolic link followed and "." and ".." folded
// away; the part of it that does not exist (yet) is added as written.
// Relative paths are taken against the current folder. No trailing
// separator.
std::string RealPath(std::string_view path);
// True when `path` is `folder` or lies inside it; both are real paths,
// `folder` with a trailing separator.
bool LiesIn(std::string_view path, std::string_view folder);

// The folders that names from a project's files (templates, inserts,
// includes, "@INSERT" entries) may read from: the project folder with its
// FAQ folder, the template folder the program ships, and the folders the
// user lists in their own settings file, TAVRIK.INI, [Security]
// IncludeFolders (separated by ";"; a relative one is taken from the
// folder of TAVRIK.INI). The project file never adds a folder: a project
// received from someone else cannot make the program read, and so publish,
// the user's other files.
class ReadScope {
 public:
  explicit ReadScope(const std::vector<std::string>& folders = {});
  static ReadScope ForProject(AppState& app);

  struct Lookup {
    enum class Result { Found, Missing, Outside };
    Result result = Result::Missing;
    std::string path;    // the file as spelt on disk
    std::string real;    // where it leads, links followed
    std::string reason;  // for Missing and Outside: why it cannot be read
  };
  // Looks up the file at `path` (letter case ignored, as FileExists has
  // it): missing, found inside one of the folders, or leading outside them
  // (an absolute name, "..", a link).
  Lookup Look(std::string_view path) const;

  // Called with the path of every file found inside from now on: the run
  // that reads them keeps its writes off them.
  void OnFound(std::function<void(const std::string&)> seen) { seen_ = std::move(seen); }

  const std::vector<std::string>& folders() const { return folders_; }

 private:
  std::vector<std::string> folders_;  // real paths with trailing separator
  std::function<void(const std::string&)> seen_;
};

}  // namespace tavrik
