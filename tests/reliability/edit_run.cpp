/*
 * Plays a seeded sequence of weighted random edits on one opened project. RunEdits settles the
 * answers to the delete questions, opens the project and makes the edits one after another; for
 * each, EditRunner rolls a kind, selects a list entry, makes up its texts and applies the edit to
 * the one AppState, so every edit works on what the earlier ones left. All choices draw from one
 * generator, so adding, dropping or reordering a draw changes the edits that follow for the same
 * seed. The first edit that is refused or reports an error ends the run with its number in the
 * returned text.
 */
#include "edit_run.h"

#include <array>
#include <random>

#include "content/command_entry.h"
#include "content/entry_operations.h"
#include "content/question_list.h"
#include "content/startup.h"
#include "core/app_state.h"
#include "editing/new_faq_save.h"

namespace tavrik {

namespace {

enum class Edit { AddQuestion, AddHeading, SaveAnswer, Hold, MoveUp, MoveDown, Delete };

struct EditWeight {
  Edit edit;
  int weight;  // how often it comes, against the sum of all weights
};

// The weights add up to 16: a roll of 0 to 2 adds a question, 3 a heading, 4 to 7 saves an answer,
// and so on to 14 and 15, which delete. Changing a weight or the order gives existing seeds other
// edits.
constexpr std::array kEditWeights = {
    EditWeight{Edit::AddQuestion, 3}, EditWeight{Edit::AddHeading, 1},
    EditWeight{Edit::SaveAnswer, 4},  EditWeight{Edit::Hold, 2},
    EditWeight{Edit::MoveUp, 2},      EditWeight{Edit::MoveDown, 2},
    EditWeight{Edit::Delete, 2},
};

constexpr std::array kWords = {"site",   "page",   "answer", "question", "folder", "template",
                               "upload", "server", "list",   "heading",  "entry",  "editor"};

// One run's state: the program as the windows hold it, and the dice.
class EditRunner {
 public:
  EditRunner(ConsoleHost& host, const AppPaths& paths, std::uint64_t seed)
      : host_(host), app_(host, paths), rng_(seed) {}

  std::string Open(const std::string& projectFile) {
    const std::string problem = OpenProject(app_, projectFile);
    return problem.empty() ? std::string() : "the project did not open: " + problem;
  }

  // Makes edit `number`; what went wrong, or nothing.
  std::string Make(int number) {
    // An edit can return true and still have shown an error, so the host's count is compared as
    // well. The report is looked at first and names the failure when both happen.
    const int reportsBefore = host_.errorReports();
    const Edit edit = PickEdit();
    const bool done = Run(edit, number);
    if (host_.errorReports() != reportsBefore) return "edit " + Name(number) + " reported an error";
    return done ? std::string() : "edit " + Name(number) + " was refused";
  }

 private:
  // Gives 0 to bound - 1. A bound of 0 draws nothing and avoids a remainder by zero. The plain
  // remainder gives the same numbers with every standard library, which the standard distributions
  // do not promise.
  std::uint64_t Below(std::uint64_t bound) { return bound == 0 ? 0 : rng_() % bound; }

  Edit PickEdit() {
    int total = 0;
    for (const EditWeight& w : kEditWeights) total += w.weight;
    int roll = static_cast<int>(Below(static_cast<std::uint64_t>(total)));
    // Each weight passed is taken off the roll. A roll of 5 fails 3 and becomes 2, fails 1 and
    // becomes 1, then is below 4: SaveAnswer.
    for (const EditWeight& w : kEditWeights) {
      if (roll < w.weight) return w.edit;
      roll -= w.weight;
    }
    // The roll is below the sum of the weights, so the loop has returned before this.
    return Edit::SaveAnswer;
  }

  static std::string Name(int number) { return std::to_string(number); }

  // True when the edit went through or had nothing to work on.
  bool Run(Edit edit, int number) {
    switch (edit) {
      case Edit::AddQuestion:
        return AddQuestion(number);
      case Edit::AddHeading:
        return AddHeading(number);
      case Edit::SaveAnswer:
        return SaveQuestion(number, HoldBox::AsItWas);
      case Edit::Hold:
        return SaveQuestion(number, HoldBox::Toggled);
      case Edit::MoveUp:
        SelectAny();
        // The result of a move is dropped, so a refused move does not end the run; an error it
        // reports still does, through the count in Make.
        MoveUp(app_);
        return true;
      case Edit::MoveDown:
        SelectAny();
        MoveDown(app_);
        return true;
      case Edit::Delete:
        SelectAny();
        // With an empty list there is nothing to delete, which counts as done and not as refused.
        if (app_.List.empty()) return true;
        return DeleteEntry(app_);
    }
    return false;
  }

  void SelectAny() {
    app_.ListIndex = app_.List.empty() ? -1 : static_cast<int>(Below(app_.List.size()));
  }

  // Selects a question (not an "@" entry); false when the list has none.
  bool SelectQuestion() {
    const std::size_t size = app_.List.size();
    const std::size_t start = Below(size);
    // Looks from a random start to the end, then round from the top: with 5 entries and start 3
    // the order is 3, 4, 0, 1, 2. An empty list skips the loop, so the remainder never divides by
    // zero. When nothing is found, ListIndex stays as it was.
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t at = (start + i) % size;
      if (!app_.List[at].ReferenceLine.starts_with("@")) {
        app_.ListIndex = static_cast<int>(at);
        return true;
      }
    }
    return false;
  }

  std::string Words(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      // No separator before the first word and a line break before every 14th after it, so a line
      // holds 14 words. The 6 words of a new question therefore stay on one line.
      text += i == 0 ? "" : (i % 14 == 0 ? "\r\n" : " ");
      text += kWords[Below(kWords.size())];
    }
    return text;
  }

  // An answer of a few hundred bytes to a few kilobytes.
  std::string AnswerText() { return Words(40 + Below(400)); }

  bool AddQuestion(int number) {
    SelectAny();
    if (!BeginAddQuestion(app_)) return false;
    NewFaqBoxes boxes;
    boxes.Question = "Question of edit " + Name(number) + ": " + Words(6) + "?";
    boxes.Answer = AnswerText();
    return NewFAQSave(app_, boxes) == SaveResult::Saved;
  }

  bool AddHeading(int number) {
    SelectAny();
    if (!BeginAddSpecial(app_, EditMode::AddSpecial)) return false;
    const CommandDialogSetup setup = LoadCommandDialog(app_);
    if (setup.names.empty()) return true;
    const std::string name = setup.names[Below(setup.names.size())];
    return SaveCommandEntry(app_, setup, "Section of edit " + Name(number), name) ==
           CommandSave::Saved;
  }

  enum class HoldBox { AsItWas, Toggled };

  // Opens a question in the editor and saves it: a new answer, or the same
  // answer with the hold box changed.
  bool SaveQuestion(int number, HoldBox hold) {
    if (!SelectQuestion()) return true;
    AnswerEdit edit;
    // An entry that opens anything but the answer editor is left alone and counts as done.
    if (BeginEditSelection(app_, edit) != EditTarget::AnswerEditor) return true;
    NewFaqBoxes boxes;
    // Question and answer file go back as they were loaded, so the two kinds of save differ only
    // in the answer and the hold box.
    boxes.Question = edit.question;
    boxes.AnswerFile = edit.answerFile;
    if (hold == HoldBox::Toggled) {
      boxes.Answer = edit.answer;
      boxes.Hold = !edit.hold;
    } else {
      boxes.Answer = "Saved by edit " + Name(number) + ".\r\n" + AnswerText();
      boxes.Hold = edit.hold;
    }
    return NewFAQSave(app_, boxes) == SaveResult::Saved;
  }

  ConsoleHost& host_;
  AppState app_;
  std::mt19937_64 rng_;
};

}  // namespace

std::string RunEdits(ConsoleHost& host, const AppPaths& paths, const EditRun& run,
                     const std::function<void(int edit)>& afterEdit) {
  // Set before the first edit, since that one may already be a delete.
  host.SetAnswer("OK to DELETE?", Answer::OK);
  host.SetAnswer("Delete Answer file?", Answer::Yes);
  EditRunner runner(host, paths, run.seed);
  if (std::string problem = runner.Open(run.projectFile); !problem.empty()) return problem;
  for (int number = 1; number <= run.edits; ++number) {
    if (std::string problem = runner.Make(number); !problem.empty()) return problem;
    // Reached only for an edit that went through. Calling an empty std::function would throw,
    // hence the test.
    if (afterEdit) afterEdit(number);
  }
  return {};
}

}  // namespace tavrik
