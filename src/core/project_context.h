// The open project's paths, naming and switches.
#pragma once

#include <string>

namespace tavrik {

// The base of the project file's, the question list's and the log's names.
inline constexpr const char* kProjectBaseName = "Tavrik";
// The project file a folder is opened by and the file dialog proposes. File
// names match in any letter case, so this and ProjectFilePath's "Tavrik.TQA"
// name the same file.
inline constexpr const char* kProjectFileName = "TAVRIK.TQA";
inline constexpr const char* kQuestionListName = "Tavrik.TXT";

struct ProjectContext {
  std::string ProjectDir;        // with trailing separator
  std::string ProjectFilePath;   // ProjectDir + kProjectBaseName + ".TQA"
  std::string FaqDir;            // ProjectDir + "FAQ/"
  std::string QuestionListPath;  // FaqDir + "Tavrik.TXT"
  std::string HtmlDir;           // output folder, with trailing separator
  std::string IndexFileName;     // file name of the main page
  std::string IndexPath;         // HtmlDir + IndexFileName
  std::string AnswerExt;         // extension of answer pages, without the dot
  std::string AnswerFileBaseName = "FAQ";
  bool DebugMode = false;
  bool PowerUser = false;
  bool AlwaysOnTop = false;
  bool AutoLocations = false;
  std::string HtmlEditor = "(DEFAULT)";
  bool FaqLoaded = false;
  bool UiReady = false;
};

}  // namespace tavrik
