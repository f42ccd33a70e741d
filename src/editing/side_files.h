// Opening a side file of the project (a template, a keyword file, the
// consolidated text ...) for editing: in the preferred external editor
// (App/HTMLEditor) when one is set, else in the program's own editor in its
// side-file mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// What the program's own editor shows for a side file.
struct SideFileEdit {
  std::string text;     // the answer box
  std::string name;     // the answer-file box: the name as given
  std::string caption;  // "Editing " + the name as given
};

// The path is `name` when that is an existing file, else FaqDir + name +
// ".TXT"; a missing file is created empty. With an external editor set, it
// is started on the file and nothing is returned (a program that does not
// start is an error report). Otherwise app.EditAnyPath and app.EditMode are
// set for the side-file mode, and the file's text is returned without its
// final line break, and without a second one before it (a file ending in
// two opens without either; CR LF, LF and CR all count). Reports under
// "EditSideFile".
std::optional<SideFileEdit> BeginEditSideFile(AppState& app, std::string_view name);

// Starts `editor` (a command line, split as a shell would split it, no shell
// run) with the path as one more word, in a normal window and without
// waiting; the user's text editor when `editor` is empty. Raises AppError 53
// when it does not start.
void StartEditor(AppState& app, const std::string& editor, const std::string& path);

}  // namespace tavrik
