/*
 * Decides what a step-by-step wizard shows and where its arrows lead, as plain functions of a
 * screen number with no state between calls. ScreenOf takes the fixed part of a screen from one
 * table and lets a Fill function add the texts, which Explanation then joins. NextScreen and
 * PreviousScreen walk a second table, so a new screen needs a row in both tables and a case in
 * ScreenOf. The last two functions word the message for missing template sets.
 */
#include "ui/new_faq_wizard_screens.h"

#include <optional>

#include "core/app_paths.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

namespace {

const std::string kBreak = kCrLf;
// Built from kBreak, so it must stay below it: within one source file such constants are
// initialised from top to bottom.
const std::string kTwoBreaks = kBreak + kBreak;

// The fixed part of each screen; the introduction's text and caption are
// made from the wizard's Steps and MainCaption.
struct ScreenRow {
  // Must be unique, since the lookup stops at the first match.
  int number;
  // Null means that ScreenOf makes the caption from the wizard's main caption.
  const char* caption;
  bool backEnabled;
  bool nextEnabled;
  // Set even where the button is hidden, as on the introduction.
  const char* action;
  bool actionShown;
};

// The introduction has to stay first, because RowOf falls back to the first row. The disabled
// arrows, back on the introduction and forward on the done screen, match the two ends of kOrder.
constexpr ScreenRow kScreens[] = {
    {kIntroScreen, nullptr, false, true, "Choose Folder", false},
    {kFolderScreen, "Choose a folder", true, true, "Choose Folder", true},
    {kTemplateScreen, "Choose a template", true, true, "Choose Template", true},
    {kPersonalizeScreen, "Personalize your FAQ", true, true, "Personalize", true},
    {kPreviewScreen, "Preview your FAQ", true, true, "Preview", true},
    {kDoneScreen, "Done!", true, false, "Done", true},
};

// The walk of the arrows: each screen is followed by the next one here.
constexpr int kOrder[] = {kIntroScreen,       kFolderScreen,  kTemplateScreen,
                          kPersonalizeScreen, kPreviewScreen, kDoneScreen};

// Only the count in the first sentence comes from steps; the numbered list below it is fixed text,
// so a different count needs the list changed as well.
void FillIntro(WizardScreen& s, std::string_view steps) {
  s.text = "It takes only " + std::string(steps) +
           " simple steps to create a new FAQ:" + kTwoBreaks +
           "1 - Choose a folder for your new FAQ" + kBreak +
           "    (Skip this step if you're choosing options for an existing FAQ)" + kBreak +
           "2 - Pick a template to change the look of your FAQ" + kBreak +
           "3 - Personalize your FAQ" + kBreak + "4 - Preview the results" + kTwoBreaks +
           "Use the forward and back arrow buttons to skip a step or to change choices you've "
           "already made.";
  s.tagText =
      "Click the forward arrow button to move to the next step, choosing a folder for your FAQ";
}

void FillFolder(WizardScreen& s) {
  s.text =
      "You can create and maintain as many different FAQs as you like"
      " so long as you keep each FAQ in its own folder." +
      kTwoBreaks + "Click Choose Folder to select the folder for your new FAQ." + kTwoBreaks +
      "Choose an existing folder or click the NewThingie button "
      "in the Open dialog box to create a new folder." +
      kTwoBreaks + "Tavrik will create a new basic FAQ in the folder you choose.";
  s.tagText = "Once you've selected a folder, click the forward arrow button to continue." +
              kBreak +
              "In the next step, you'll select a template that sets the overall look of your FAQ.";
}

void FillTemplate(WizardScreen& s) {
  s.text = "Templates create an overall look for your FAQ." + kBreak +
           "Tavrik includes several you can choose from." + kTwoBreaks +
           "If you know a little HTML, you can edit Tavrik's templates or even "
           "create your own." +
           kTwoBreaks + "Click Choose Template to pick a template for your new FAQ.";
  s.tagText = "After you've chosen a template, click the forward button to continue." + kBreak +
              "Next, you'll personalize your FAQ to your own needs.";
}

void FillPersonalize(WizardScreen& s) {
  s.text =
      "Templates set the overall look of your FAQ, but you can personalize "
      "your FAQ with your own title, headings, font choices and even background images." +
      kBreak + "Click Personalize to enter these settings." + kTwoBreaks +
      "You can change these settings at any time later.  Just click Settings "
      "on the main Tavrik screen.";
  s.tagText = "Next, preview your FAQ.  Click the forward arrow to continue." + kTwoBreaks +
              "Don't forget: you can come back and change templates or personalization "
              "settings if you like.";
}

void FillPreview(WizardScreen& s) {
  s.text =
      "Click Preview to see what your FAQ looks like with your chosen template "
      "and personalization settings." +
      kTwoBreaks +
      "Don't forget - you can click the back arrow to go back and change "
      "any of the choices you've made so far.  You'll also be able to change your mind "
      "about any of these decisions at any time later.";
  s.tagText = "Click the forward arrow when you're finished.";
}

void FillDone(WizardScreen& s) {
  s.text = "Congratulations!" + kTwoBreaks + "You now have a new FAQ.  Well, almost ..." + kBreak +
           "Without some questions and answers, a FAQ -- Frequently Asked Questions -- list "
           "isn't much use.  So that's your next task.  Start entering questions and answers." +
           kTwoBreaks + "Click Done then click Add Q to begin.";
  // A single space, so Explanation ends this screen with two breaks and a blank instead of a hint.
  s.tagText = " ";
}

// The reference points into the constant table and stays valid for the whole run.
const ScreenRow& RowOf(int number) {
  for (const ScreenRow& row : kScreens) {
    if (row.number == number) return row;
  }
  return kScreens[0];
}

// Turns a screen number into its position in the walk, as the numbers have a gap: 4 is at place 4,
// but 99 is at place 5. An unknown number counts as the introduction, place 0.
int PlaceInOrder(int screen) {
  for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
    if (kOrder[i] == screen) return i;
  }
  return 0;
}

}  // namespace

WizardScreen ScreenOf(int number, std::string_view mainCaption, std::string_view steps) {
  const ScreenRow& row = RowOf(number);
  WizardScreen s;
  // The number comes from the row, not from the argument. Asking for 7 therefore gives a screen
  // numbered 0 that agrees with its own texts and buttons.
  s.number = row.number;
  s.caption = row.caption ? row.caption : std::string(mainCaption) + " - Introduction";
  s.backEnabled = row.backEnabled;
  s.nextEnabled = row.nextEnabled;
  s.action = row.action;
  s.actionShown = row.actionShown;
  switch (row.number) {
    case kFolderScreen:
      FillFolder(s);
      break;
    case kTemplateScreen:
      FillTemplate(s);
      break;
    case kPersonalizeScreen:
      FillPersonalize(s);
      break;
    case kPreviewScreen:
      FillPreview(s);
      break;
    case kDoneScreen:
      FillDone(s);
      break;
    // Only the introduction gets here, since row.number is one of the table's numbers.
    default:
      FillIntro(s, steps);
      break;
  }
  return s;
}

std::string Explanation(const WizardScreen& screen) {
  return screen.text + kTwoBreaks + screen.tagText;
}

// The range test relies on the folder to preview screens being numbered without a gap. Mode 3
// opens at 3, while 5 and even the done screen's 99 open at the introduction.
int ScreenForWizardMode(int mode) {
  return mode >= kFolderScreen && mode <= kPreviewScreen ? mode : kIntroScreen;
}

// From preview, place 4, this leads to place 5, which is 99. From there 5 + 1 is not below the six
// entries, so 99 is returned unchanged.
int NextScreen(int screen) {
  const int place = PlaceInOrder(screen);
  return place + 1 < static_cast<int>(std::size(kOrder)) ? kOrder[place + 1] : screen;
}

int PreviousScreen(int screen) {
  const int place = PlaceInOrder(screen);
  return place > 0 ? kOrder[place - 1] : screen;
}

std::string TemplateSetsHome(const AppPaths& paths) {
  // The parts are joined without a separator, so ProgramDir has to end with one.
  std::string home = paths.ProgramDir + "../share/tavrik/";
  if (std::optional<std::string> sets = paths.FindDataFolder("TEMPLATE")) {
    // The folder itself, without its separator, then its parent.
    home = GetPathPart(sets->substr(0, sets->size() - 1));
  }
  // Trailing separators are cut because the message adds its own. The size test keeps a bare root
  // folder from becoming an empty string.
  home = AbsolutePath(home);
  while (home.size() > 1 && home.back() == kPathSeparator) home.pop_back();
  return home;
}

std::string NoTemplateSetsMessage(const AppPaths& paths) {
  const std::string home = TemplateSetsHome(paths);
  const std::string sep(1, kPathSeparator);
  return "No subfolders in " + home + sep + "Template" + kBreak + "or no " + sep +
         "Template folder in " + home + kTwoBreaks +
         "Please reinstall Tavrik or correct the problem manually.";
}

}  // namespace tavrik
