/*
 * Finds a desktop entry in the user's and the system's data folders, and turns an entry's text
 * into an argument list for opening a file. The two halves are independent: the search returns a
 * path, and the caller reads the file and passes its content on. The command is made in a fixed
 * order: string escapes are undone, the line is split into words, and only then are field codes
 * replaced, so a file path with blanks stays one argument.
 */
#include "core/desktop_entry.h"

#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace tavrik {

namespace {

// The user's folder comes first, so an entry there wins over a system one with the same id. Unset
// and empty variables are treated alike.
std::vector<std::string> DataFolders(const AppPaths::EnvReader& getenv) {
  std::vector<std::string> folders;
  const auto home = getenv("HOME");
  const auto dataHome = getenv("XDG_DATA_HOME");
  if (dataHome && !dataHome->empty()) {
    folders.push_back(*dataHome);
  } else if (home && !home->empty()) {
    folders.push_back(*home + "/.local/share");
  }
  const auto dataDirs = getenv("XDG_DATA_DIRS");
  const std::string dirs =
      dataDirs && !dataDirs->empty() ? *dataDirs : std::string("/usr/local/share:/usr/share");
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // With no colon left, min turns npos into the text's length; start then passes the end and the
    // loop stops. Empty pieces, as in "/a::/b", are skipped.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (end > start) folders.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// The string escapes of desktop entry values: \s \n \t \r \\.
std::string UnescapeValue(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    const char next = value[++i];
    switch (next) {
      case 's':
        out.push_back(' ');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '\\':
        out += "\\\\";
        break;  // kept for the word splitting below
      default:
        // An unknown escape keeps its backslash, so that the word splitting still sees it.
        out.push_back('\\');
        out.push_back(next);
    }
  }
  return out;
}

// The value of a key of the [Desktop Entry] group.
std::optional<std::string> MainGroupValue(std::string_view desktopFile, std::string_view key) {
  bool inMainGroup = false;
  for (const std::string& line : SplitLines(desktopFile)) {
    const std::string t = TrimBlanks(line);
    if (t.empty() || t[0] == '#') continue;
    if (t[0] == '[') {
      inMainGroup = t == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    if (TrimBlanks(t.substr(0, eq)) == key) return TrimBlanks(t.substr(eq + 1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindDesktopEntry(std::string_view id,
                                            const AppPaths::EnvReader& getenv) {
  // An id with a slash could lead out of the applications folder.
  if (id.empty() || id.find('/') != std::string_view::npos) return std::nullopt;
  for (const std::string& folder : DataFolders(getenv)) {
    const std::string path = folder + "/applications/" + std::string(id);
    if (FileExists(path)) return path;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> DesktopEntryCommand(std::string_view desktopFile,
                                                            const std::string& filePath) {
  // A program that needs a terminal would start without one and end at once.
  if (MainGroupValue(desktopFile, "Terminal") == "true") return std::nullopt;
  const auto exec = MainGroupValue(desktopFile, "Exec");
  if (!exec) return std::nullopt;
  auto words = SplitCommandLine(UnescapeValue(*exec));
  if (!words || words->empty()) return std::nullopt;
  std::vector<std::string> argv;
  bool fileGiven = false;
  for (const std::string& word : *words) {
    if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
      argv.push_back(filePath);
      fileGiven = true;
      continue;
    }
    std::string expanded;
    bool droppedCode = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        expanded.push_back(word[i]);
        continue;
      }
      const char code = word[++i];
      if (code == '%') {
        expanded.push_back('%');
      } else {
        // A dropped code leaves the rest of its word: "--name=%c" becomes "--name=", while "100%%"
        // becomes "100%".
        droppedCode = true;
      }
    }
    // A word that was only a dropped code, such as "%i", goes away; an argument that was empty
    // from the start stays.
    if (expanded.empty() && droppedCode) continue;
    argv.push_back(expanded);
  }
  // Tested before the file is appended, or an Exec of dropped codes alone would make the file
  // itself the program.
  if (argv.empty()) return std::nullopt;
  if (!fileGiven) argv.push_back(filePath);
  return argv;
}

}  // namespace tavrik
