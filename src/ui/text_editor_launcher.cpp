#include "ui/text_editor_launcher.h"

#include <cstdlib>

#include <QProcess>
#include <QStandardPaths>

#include "core/desktop_entry.h"
#include "core/files.h"
#include "core/process.h"

namespace tavrik {

bool LaunchDefaultTextEditor(const std::string& path) {
  // Opening the file itself would pick the program for its own type: a
  // ".TQA" or ".TPL" file is nobody's text file by name, yet it is text.
  if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) return false;
  QProcess query;
  query.start("xdg-mime", {"query", "default", "text/plain"});
  if (!query.waitForFinished(3000) || query.exitCode() != 0) {
    query.kill();
    return false;
  }
  const std::string id =
      QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().toStdString();
  const auto env = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
  };
  const auto entry = FindDesktopEntry(id, env);
  if (!entry) return false;
  const auto bytes = TryReadFileBytes(*entry);
  if (!bytes) return false;
  const auto argv = DesktopEntryCommand(*bytes, path);
  return argv && StartDetached(*argv);
}

}  // namespace tavrik
