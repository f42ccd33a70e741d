#include "screenshot_tour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "core/app_state.h"
#include "core/main_view.h"
#include "core/settings.h"
#include "core/text.h"
#include "editor/answer_preview.h"
#include "ui/frm_new_faq_wizard.h"
#include "ui/main_window.h"
#include "ui/search_window.h"

namespace tavrik {

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The first question, or the first heading (an entry of a special text
// format, not a command).
int FirstEntry(const AppState& app, bool question) {
  for (std::size_t i = 0; i < app.List.size(); ++i) {
    const FaqEntry& e = app.List[i];
    if (e.IsQuestion() != question) continue;
    if (!question &&
        (EqualsNoCase(e.CommandName(), "INSERT") || EqualsNoCase(e.CommandName(), "MAKEFULLFAQ"))) {
      continue;
    }
    return static_cast<int>(i);
  }
  return -1;
}

void Select(AppState& app, int index) {
  app.ListIndex = index;
  app.view->SelectionChanged();
  Settle();
}

// Opens a modal window with `open`, saves its picture once it shows and
// closes it with its Cancel button.
void GrabModal(const QString& file, const std::function<void()>& open) {
  QTimer::singleShot(300, [file] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    Settle();
    modal->grab().save(file);
    if (auto* cancel = modal->findChild<QPushButton*>("cmdCancel")) {
      cancel->click();
    } else {
      modal->close();
    }
  });
  open();
}

// Closes whatever modal window shows next (a message box) with its default
// button.
void CloseNextModal() {
  QTimer::singleShot(300, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

// Inside the shown editor: the answer coloured with a misspelling
// underlined, its Preview page, and the spelling dialog of Ctrl+S; then the
// editor is closed without saving.
void TourEditor(const QDir& dir) {
  QWidget* editor = QApplication::activeModalWidget();
  if (!editor) return;
  auto* answer = editor->findChild<QPlainTextEdit*>("txtAnswer");
  auto* tabs = editor->findChild<QTabWidget*>("tabAnswer");
  auto* preview = editor->findChild<AnswerPreview*>("answerPreview");
  if (!answer || !tabs || !preview) return;
  answer->moveCursor(QTextCursor::Start);
  answer->insertPlainText("Tavrik chekcs your spelling as you type.\n");
  Settle();
  editor->grab().save(dir.filePath("editor.png"));

  tabs->setCurrentWidget(preview);
  preview->RefreshNow();
  Settle();
  editor->grab().save(dir.filePath("editor-preview.png"));
  tabs->setCurrentWidget(answer);
  Settle();

  // The spelling dialog asks about the first misspelling; Cancel ends the
  // check, which then says it made no changes.
  QTimer::singleShot(300, [dir] {
    QWidget* spelling = QApplication::activeModalWidget();
    if (!spelling || spelling->objectName() != "frmSpelling") return;
    Settle();
    spelling->grab().save(dir.filePath("spelling-dialog.png"));
    CloseNextModal();
    if (auto* cancel = spelling->findChild<QPushButton*>("cmdCancel")) cancel->click();
  });
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "s");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, "s");
  QApplication::sendEvent(answer, &press);
  QApplication::sendEvent(answer, &release);
  Settle();
  if (auto* cancel = editor->findChild<QPushButton*>("cmdCancel")) cancel->click();
}

// The wizard's template step with the Modern set (or the first one) chosen
// and previewed; the wizard is closed again without applying it.
void GrabTemplateStep(frmBrindo& window, const QString& file) {
  window.ChooseTemplates();
  frmNewFAQWizard* wizard = window.Wizard();
  if (!wizard) return;
  Settle();
  wizard->GetTemplate();
  if (auto* list = wizard->findChild<QListWidget*>("lstTemplates"); list && list->count() > 0) {
    const QList<QListWidgetItem*> modern = list->findItems("Modern", Qt::MatchFixedString);
    list->setCurrentItem(modern.isEmpty() ? list->item(0) : modern.first());
  }
  Settle();
  wizard->grab().save(file);
  wizard->cmdCancelClick();
  Settle();
}

}  // namespace

void RunScreenshotTour(AppState& app, frmBrindo& window, const QString& folder) {
  QDir().mkpath(folder);
  const QDir dir(folder);
  const int question = FirstEntry(app, true);
  const int heading = FirstEntry(app, false);

  Select(app, question >= 0 ? question : 0);
  window.grab().save(dir.filePath("main-window.png"));

  window.ShowFindWindow();
  Settle();
  if (frmSearch* find = window.FindWindow()) {
    find->findChild<QLineEdit*>("txtSearchText")->setText("the");
    find->Find();
    Settle();
    find->grab().save(dir.filePath("find-window.png"));
    find->CloseWindow();
    Settle();
  }

  if (heading >= 0) {
    Select(app, heading);
    GrabModal(dir.filePath("heading-dialog.png"), [&] { window.EditSelection(); });
  } else {
    GrabModal(dir.filePath("heading-dialog.png"), [&] { window.AddHeading(); });
  }

  GrabModal(dir.filePath("settings-dialog.png"), [&] { window.Settings(); });

  if (question >= 0) {
    // Misspellings are underlined where spell checking is enabled.
    WriteProjectSetting(app, "App", "EnableSpellCheck", "1");
    Select(app, question);
    QTimer::singleShot(300, [dir] { TourEditor(dir); });
    window.EditSelection();
  }
  Settle();

  GrabTemplateStep(window, dir.filePath("wizard-templates.png"));
}

}  // namespace tavrik
