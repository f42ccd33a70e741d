// What the answer editor reads when it opens: its settings from the project
// file, the starter texts of a new question, the cross-reference and tag
// list items, and whether a side file is one of the project's templates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;

struct NewFaqOptions {
  bool OmitSaveButton = false;    // App/OmitSaveButton is 1
  bool EnableSpellCheck = false;  // App/EnableSpellCheck is 1
  int EditorFontSize = 10;        // App/EditorFontSize, 10 below 1
  std::string EditorFont = "Arial";
  bool NewFAQHold = false;   // App/NewFAQHold is "1"
  bool FocusAnswer = false;  // App/NewFAQFocus is "ANSWER" in any case
};
NewFaqOptions ReadNewFaqOptions(AppState& app);

// FaqDir + "QUESTION.TXT" and "ANSWER.TXT" when they exist, with ":TIME:"
// and ":DATE:" (any letter case) replaced by the current time and date.
struct StarterTexts {
  std::optional<std::string> Question;
  std::optional<std::string> Answer;
};
StarterTexts ReadStarterTexts(AppState& app);

// The cross-reference list: every entry of the question list as the main
// window lists it, each tab shown as five spaces.
std::vector<std::string> CrossReferenceItems(const AppState& app);

// The tag list after reloading the custom tag table: "Select a tag", then
// the tag names in table order; `Selected` is Editor/LastHTMLTag when it
// names a tag, else 0.
struct TagListItems {
  std::vector<std::string> Items;
  int Selected = 0;
};
TagListItems ReadTagListItems(AppState& app);

// True when the file name of `path` equals, letter case ignored, one of the
// template names of the project file (Templates/Main, Answer, FullFaq): the
// HTML tools make sense only there.
bool IsProjectTemplate(AppState& app, std::string_view path);

}  // namespace tavrik
