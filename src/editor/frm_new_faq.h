// The answer editor window: a new or existing question with its answer, or
// a side file as plain text, according to AppState::EditMode.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "core/faq_entry.h"
#include "editing/html_tools.h"
#include "editing/spell_check.h"
#include "editor/answer_keys.h"
#include "editor/new_faq_layout.h"
#include "editor/new_faq_load.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tavrik {

class AnswerHighlighter;
class AnswerPreview;

struct AppState;
struct BoxState;
struct EditorFill;

class frmNewFAQ : public QDialog {
  Q_OBJECT

 public:
  // Loads the window for app.EditMode (and app.EditAnyPath for EditMode::EditAny).
  // `owner` is the window that opens the editor.
  frmNewFAQ(AppState& app, QWidget* owner);
  ~frmNewFAQ() override;

  // Puts the opener's texts into the boxes before the window is first
  // shown; they do not count as edits. Empty texts and an unchecked Hold
  // leave what loading put there.
  void Fill(const EditorFill& fill);

  // Set from loading until the window is first activated.
  bool Loading() const { return loading_; }
  // The text box that last had the focus (txtQuestion or txtAnswer), or
  // nullptr; the HTML tools act on it.
  QPlainTextEdit* ActiveTextBox() const { return activeTextBox_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // The controls in the design's tab order, and their signals.
  void MakeControls();
  void ConnectControls();
  void FormLoad();
  void FormActivate();
  void SizeNewFAQ();
  void PlaceControls();
  void LoadMyTags();
  void FillCrossReferences();
  // The answer box's page and its Preview page; the colouring, with the
  // underlining of misspelled words when spell checking is enabled.
  void MakeAnswerTabs();
  void SetUpAnswerViews();
  void AnswerChangedForPreview();

  // The HTML tools: they act on ActiveTextBox.
  void ApplyHTMLTagFromCombo();
  void AddTagClicked();
  void ApplyXREFFromCombo();
  void QuoteHtmlClicked();
  void TestLinkClicked();
  // Tools act only on a box that has had the focus, and only where the
  // mode allows them.
  void UpdateToolsEnabled();
  // The tool's result, when it has one, becomes one edit of the box.
  void RunTool(QPlainTextEdit* box,
               const std::function<std::optional<ToolResult>(const BoxState&)>& tool);

  // The answer box's keyboard commands.
  void AnswerKeyUp(AnswerKey key);
  void TwoLineURLToOne();
  void SearchReplaceAnswer();
  void PickFileIntoAnswer();
  void ReplaceInAnswer();
  void SpellCheck(SpellCheckCaller caller);
  // The text checked with the editor's own dictionary, which Ignore All
  // and added words then hold for the underlining as well.
  std::string CheckSpelling(const std::string& text);
  SpellCheckerChoice& Speller();
  bool AnswerKeyEvent(QEvent* event);
  void SetQuestionLines(int lines);
  int QuestionBoxHeight(int lines) const;

  void AnyChange();
  void QuestionChange();
  void SaveClicked();
  void DoneClicked();
  void CancelClicked();
  // The question check and the save; false when the save did not run at all.
  bool Save();

  AppState& app_;
  QWidget* mainWindow_;
  NewFaqOptions options_;
  NewFaqControls places_;
  bool loading_ = true;
  bool activated_ = false;
  bool tagComboArmed_ = false;
  bool questionTwoLines_ = false;
  // The mode allows the HTML tools (every mode but a side file that is no
  // template).
  bool htmlToolsAllowed_ = true;
  QPlainTextEdit* activeTextBox_ = nullptr;
  // The entries the cross-reference list shows, as it was filled: an item
  // links to the entry it shows even after a save has changed the list.
  EntryList xrefEntries_;

  QLabel* lblQuestion = nullptr;
  QPlainTextEdit* txtQuestion = nullptr;
  QLabel* lblAnswer = nullptr;
  QPlainTextEdit* txtAnswer = nullptr;
  QTabWidget* tabAnswer = nullptr;
  AnswerPreview* answerPreview = nullptr;
  AnswerHighlighter* highlighter_ = nullptr;
  std::optional<SpellCheckerChoice> speller_;  // opened on first use
  QComboBox* cboHTMLTag = nullptr;
  QPushButton* cmdApplyTag = nullptr;
  QComboBox* cboXREF = nullptr;
  QPushButton* cmdApplyXref = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdAddTag = nullptr;
  QPushButton* cmdQuoteHtml = nullptr;
  QPushButton* cmdTestLink = nullptr;
  QLineEdit* txtAnswerFile = nullptr;
  QCheckBox* chkHold = nullptr;
  QPushButton* cmdSpellCheck = nullptr;
  QPushButton* cmdCancel = nullptr;
};

}  // namespace tavrik
