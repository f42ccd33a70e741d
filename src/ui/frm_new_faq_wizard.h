// frmNewFAQWizard, the new-FAQ wizard: four steps (a folder for a new FAQ,
// a template set, the settings, a preview of the site) that can each be
// skipped, so the same window re-styles the open FAQ. It is shown without
// blocking while the main window that opened it stays hidden and disabled;
// Done gives the main window back and releases the wizard.
#pragma once

#include <string>

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavrik {

struct AppState;

class frmNewFAQWizard : public QDialog {
  Q_OBJECT

 public:
  // Loads the window for AppState::WizardMode (Form_Load); `owner` is the
  // main window it is centred on and gives back to.
  frmNewFAQWizard(AppState& app, QWidget* owner);

  int CurrentScreen() const { return CurrentScreen_; }
  const std::string& Steps() const { return Steps_; }
  const std::string& MainCaption() const { return MainCaption_; }
  const std::string& InitialFAQ() const { return InitialFAQ_; }
  const std::string& TemplateDir() const { return TemplateDir_; }

  // The buttons, as clicking them does.
  void cmdNextClick();
  void cmdBackClick();
  void cmdActionClick();
  // Done: the wizard goes, the main window comes back with the focus.
  void cmdCancelClick();

  // The template step's list: filled and shown (GetTemplate), an entry
  // chosen, OK (applies the chosen set) and Cancel.
  void GetTemplate();
  void lstTemplatesClick();
  void cmdTemplateOKClick();
  void cmdTemplateCancelClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape is Done

 private:
  void BuildControls();
  void FormLoad();
  void ShowScreen(int number);
  void ScreenAction();
  void ChooseFolder();
  void Personalize();
  void Preview();
  // Back to the explanation from the template list.
  void NormalView();
  // Shows the template list in place of the explanation, or hides it.
  void ShowTemplateList(bool shown);

  AppState& app_;
  QWidget* owner_;
  bool done_ = false;

  std::string Steps_;
  std::string MainCaption_;
  int CurrentScreen_ = 0;
  std::string ScreenText_;
  std::string ScreenTagText_;
  std::string TemplateDir_;
  std::string InitialFAQ_;

  QWidget* client_ = nullptr;  // every control; disabled while a step's work runs
  QPlainTextEdit* txtExplanation_ = nullptr;
  QPlainTextEdit* txtPreview_ = nullptr;
  QLabel* imgPreview_ = nullptr;
  QListWidget* lstTemplates_ = nullptr;
  QPushButton* cmdTemplateOK_ = nullptr;
  QPushButton* cmdTemplateCancel_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdACTION_ = nullptr;
  QPushButton* cmdBack_ = nullptr;
  QPushButton* cmdNext_ = nullptr;
};

}  // namespace tavrik
