// The files a new project starts with: the project file, the starter entry
// and the three page templates.
#pragma once

#include <string>
#include <vector>

namespace tavrik {

struct AppState;

// The built-in default project file, line for line, CR LF line ends.
const std::string& BuiltInProjectFile();
// The built-in templates "MAIN.TPL", "ANSWER.TPL" and "FULLFAQ.TPL".
const std::string& BuiltInMainTemplate();
const std::string& BuiltInAnswerTemplate();
const std::string& BuiltInFullFaqTemplate();

// The name WriteDefaultProjectFile gives the project file.
std::string DefaultProjectFileName();
// The names of the files WriteStarterFiles puts into FaqDir, in the order
// it writes them: the question list, the starter answer, the templates.
std::vector<std::string> StarterFileNames();

// Sets ProjectFilePath and writes the project file there: a copy of the
// program's DEFAULT.TQA (with the keys that belong to one project reset, and
// a message), or the built-in one. Raises AppError.
void WriteDefaultProjectFile(AppState& app);
// Creates FaqDir and writes the starter question list, answer and templates
// (the program's own template files where it has them). Raises AppError.
void WriteStarterFiles(AppState& app);

}  // namespace tavrik
