// The spelling dialog: one misspelled word shown in its line, the proposed
// replacements, and Change, Change All, Ignore, Ignore All, Add to
// dictionary and Cancel. Every control is reached from the keyboard; Enter
// changes the word, Escape cancels.
#pragma once

#include <QDialog>

#include "core/host.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace tavrik {

class frmSpelling : public QDialog {
  Q_OBJECT

 public:
  frmSpelling(const SpellingQuestion& question, QWidget* parent);

  // What the user chose; Cancel until a button other than Cancel ends the
  // dialog.
  const SpellingAnswer& Choice() const { return choice_; }

  // Shows the dialog modally and returns the choice.
  static SpellingAnswer Ask(const SpellingQuestion& question, QWidget* parent);

 private:
  void Build();
  void ShowContext();
  void FillSuggestions();
  void UpdateButtons();
  void Choose(SpellingAction action);

  SpellingQuestion question_;
  SpellingAnswer choice_;
  QTextEdit* txtContext = nullptr;
  QLineEdit* txtChangeTo = nullptr;
  QListWidget* lstSuggestions = nullptr;
  QPushButton* cmdChange = nullptr;
  QPushButton* cmdChangeAll = nullptr;
  QPushButton* cmdIgnore = nullptr;
  QPushButton* cmdIgnoreAll = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdCancel = nullptr;
};

}  // namespace tavrik
