// The screens of the new-FAQ wizard: what each one says, its caption and
// buttons, and the order the arrow buttons walk them in. Kept free of
// widgets so that the window only shows what is decided here.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppPaths;

// The screens, by the numbers the wizard's CurrentScreen holds.
inline constexpr int kIntroScreen = 0;
inline constexpr int kFolderScreen = 1;
inline constexpr int kTemplateScreen = 2;
inline constexpr int kPersonalizeScreen = 3;
inline constexpr int kPreviewScreen = 4;
inline constexpr int kDoneScreen = 99;

inline constexpr const char* kWizardSteps = "4";
inline constexpr const char* kWizardMainCaption = "Create a new FAQ";

// Shown when the user goes on from the folder step without having made a
// new FAQ.
inline constexpr const char* kNoNewFaqNote =
    "You haven't created a new FAQ, so any settings you change will apply to the current FAQ.";
inline constexpr const char* kNoTemplateChosen = "No template chosen";
// Shown by the steps that work on the open FAQ when there is none.
inline constexpr const char* kWizardNoFaq =
    "No FAQ is open.  Click the back arrow and choose a folder for your new FAQ first.";

struct WizardScreen {
  int number = kIntroScreen;
  std::string caption;  // the window's caption
  bool backEnabled = true;
  bool nextEnabled = true;
  std::string action;       // the action button's caption
  bool actionShown = true;  // shown and enabled, or hidden and disabled
  std::string text;         // ScreenText
  std::string tagText;      // ScreenTagText, the closing hint
};

// The screen of that number (an unknown number: the introduction).
// `steps` is named in the introduction, `mainCaption` heads its caption.
WizardScreen ScreenOf(int number, std::string_view mainCaption, std::string_view steps);
// What the explanation box shows: the text, two line breaks, the hint.
std::string Explanation(const WizardScreen& screen);

// The screen a WizardMode opens at: 1 to 4 that step, anything else the
// introduction.
int ScreenForWizardMode(int mode);
// The screens the forward and back arrows lead to; the screen itself where
// the arrow is disabled.
int NextScreen(int screen);
int PreviousScreen(int screen);

// The folder named in the message about missing template sets: the one that
// holds the program's "TEMPLATE" folder when there is one, else the folder
// the program's data is installed in (share/tavrik beside the program's
// folder). No trailing separator.
std::string TemplateSetsHome(const AppPaths& paths);
// The message shown when there is no template set to choose from.
std::string NoTemplateSetsMessage(const AppPaths& paths);

}  // namespace tavrik
