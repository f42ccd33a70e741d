// frmSearch, the find window beside the main window: searches the questions,
// the answers or the answer file numbers and steps the main window's
// selection through the matches.
#pragma once

#include <vector>

#include <QWidget>

#include "content/entry_search.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrik {

struct AppState;

class frmSearch : public QWidget {
  Q_OBJECT

 public:
  // `mainWindow` owns the window; it opens directly below it.
  frmSearch(AppState& app, QWidget* mainWindow);

  void Find();
  void Next();
  void Previous();
  void CloseWindow();

  FindScope Scope() const;
  const std::vector<FindMatch>& Matches() const { return matches_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormLoad();
  void ScopeChosen();
  void ResetMatchDisplay();
  void ShowMatch();

  AppState& app_;
  QWidget* mainWindow_;
  QLineEdit* txtSearchText_;
  QPushButton* cmdSearch_;
  QPushButton* cmdClose_;
  QPushButton* cmdNext_;
  QPushButton* cmdPrevious_;
  QGroupBox* fraFindIn_;
  QRadioButton* optQuestions_;
  QRadioButton* optAnswers_;
  QRadioButton* optFAQNumber_;
  QLabel* lblMatchNumber_;
  QLabel* lblOf_;
  QLabel* lblMatchCount_;

  std::vector<FindMatch> matches_;
  int shown_ = 0;  // 1-based number of the match shown; 0: none
  bool closed_ = false;
};

}  // namespace tavrik
