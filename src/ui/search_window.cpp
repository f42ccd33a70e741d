/*
 * Runs a non-modal find window that turns a search text into a list of matches and walks the main
 * window's selection through them. Find fills matches_ and shows the first match; Next and
 * Previous then move shown_ by one, and ShowMatch writes that match's index into app_.ListIndex
 * and tells app_.view. The two buttons are enabled to fit shown_, so it stays between 1 and the
 * match count while matches are on display. The close button, Escape and the window's own close
 * command meet in CloseWindow, which acts once.
 */
#include "ui/search_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/main_view.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmSearch";

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Builds the controls at fixed places given in twips, wires the signals and ends with FormLoad,
// which needs the controls to exist.
frmSearch::frmSearch(AppState& app, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog), app_(app), mainWindow_(mainWindow) {
  setObjectName("frmSearch");
  setWindowTitle("Find");
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(5745), TwipsToPixels(1860));

  txtSearchText_ = new QLineEdit(this);
  txtSearchText_->setObjectName("txtSearchText");
  txtSearchText_->setGeometry(DesignRect(120, 120, 4140, 330));
  // Sends the box's key events through eventFilter, where Enter starts a search.
  txtSearchText_->installEventFilter(this);

  cmdSearch_ = MakeButton(this, "cmdSearch", "&Find", DesignRect(4440, 105, 1185, 360));
  cmdClose_ = MakeButton(this, "cmdClose", "&Close", DesignRect(4440, 600, 1185, 360));

  fraFindIn_ = new QGroupBox("Find in:", this);
  fraFindIn_->setObjectName("fraFindIn");
  fraFindIn_->setGeometry(DesignRect(120, 540, 4140, 660));
  // The options are children of the frame, so their rectangles count from its corner, and sharing
  // one parent makes them exclude each other.
  optQuestions_ = new QRadioButton("&Questions", fraFindIn_);
  optQuestions_->setObjectName("optQuestions");
  optQuestions_->setGeometry(DesignRect(120, 270, 1320, 300));
  optAnswers_ = new QRadioButton("&Answers", fraFindIn_);
  optAnswers_->setObjectName("optAnswers");
  optAnswers_->setGeometry(DesignRect(1500, 270, 1200, 300));
  optFAQNumber_ = new QRadioButton("FAQ Num&ber", fraFindIn_);
  optFAQNumber_->setObjectName("optFAQNumber");
  optFAQNumber_->setGeometry(DesignRect(2760, 270, 1320, 300));

  cmdPrevious_ = MakeButton(this, "cmdPrevious", "&Previous", DesignRect(120, 1320, 1185, 360));
  cmdNext_ = MakeButton(this, "cmdNext", "&Next", DesignRect(1380, 1320, 1185, 360));

  lblMatchNumber_ = new QLabel(this);
  lblMatchNumber_->setObjectName("lblMatchNumber");
  lblMatchNumber_->setGeometry(DesignRect(2760, 1380, 555, 255));
  lblMatchNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblOf_ = new QLabel("of", this);
  lblOf_->setObjectName("lblOf");
  lblOf_->setGeometry(DesignRect(3375, 1380, 300, 255));
  lblOf_->setAlignment(Qt::AlignCenter);
  lblMatchCount_ = new QLabel(this);
  lblMatchCount_->setObjectName("lblMatchCount");
  lblMatchCount_->setGeometry(DesignRect(3735, 1380, 555, 255));

  connect(cmdSearch_, &QPushButton::clicked, this, &frmSearch::Find);
  connect(cmdClose_, &QPushButton::clicked, this, &frmSearch::CloseWindow);
  connect(cmdNext_, &QPushButton::clicked, this, &frmSearch::Next);
  connect(cmdPrevious_, &QPushButton::clicked, this, &frmSearch::Previous);
  // The signal is clicked, not toggled: FormLoad's setChecked does not emit it, so the title stays
  // "Find" until the user picks an option.
  for (QRadioButton* o : {optQuestions_, optAnswers_, optFAQNumber_}) {
    connect(o, &QRadioButton::clicked, this, &frmSearch::ScopeChosen);
  }

  FormLoad();
}

void frmSearch::FormLoad() {
  RunReported(app_, "frmSearch:Load", [&] {
    optQuestions_->setChecked(true);
    ResetMatchDisplay();
    if (mainWindow_) {
      const QRect main = mainWindow_->frameGeometry();
      // Puts the window flush under the main window's frame: with the frame at left 50, top 100
      // and 600 high, it moves to (50, 700).
      move(main.left(), main.top() + main.height());
    }
  });
}

// Questions is the fallback, so the result is valid even with no option checked.
FindScope frmSearch::Scope() const {
  if (optAnswers_->isChecked()) return FindScope::Answers;
  if (optFAQNumber_->isChecked()) return FindScope::FaqNumber;
  return FindScope::Questions;
}

void frmSearch::ScopeChosen() {
  switch (Scope()) {
    case FindScope::Questions:
      setWindowTitle("Find in Questions");
      break;
    case FindScope::Answers:
      setWindowTitle("Find in Answers");
      break;
    case FindScope::FaqNumber:
      setWindowTitle("Find FAQ number");
      break;
  }
}

// Brings list, number, labels and buttons back to "nothing searched" together; a button left
// enabled over an empty list would offer steps that lead nowhere.
void frmSearch::ResetMatchDisplay() {
  matches_.clear();
  shown_ = 0;
  lblMatchNumber_->setText("-");
  lblMatchCount_->setText("-");
  cmdNext_->setEnabled(false);
  cmdPrevious_->setEnabled(false);
}

// Needs shown_ between 1 and the size of matches_; match 1 is element 0 of the vector. Callers set
// shown_ first.
void frmSearch::ShowMatch() {
  lblMatchNumber_->setText(QString::number(shown_));
  const FindMatch& m = matches_[static_cast<std::size_t>(shown_ - 1)];
  // The list may have changed since the search; a match that is gone
  // selects nothing rather than another entry's place.
  app_.ListIndex = m.index < static_cast<int>(app_.List.size()) ? m.index : -1;
  // The view is told after ListIndex has its new value.
  app_.view->SelectionChanged();
}

void frmSearch::Find() {
  RunReported(app_, "frmSearch:cmdSearch_Click", [&] {
    const std::string text = FromQt(txtSearchText_->text());
    // An empty box leaves the previous matches and their numbers as they are.
    if (text.empty()) return;
    matches_.clear();
    FindOutcome outcome = FindEntries(app_, text, Scope());
    if (!outcome.searched) {
      if (outcome.clearSearchBox) {
        txtSearchText_->clear();
        txtSearchText_->setFocus();
        // The old numbers would still offer Next over matches that are gone.
        ResetMatchDisplay();
      }
      return;
    }
    matches_ = std::move(outcome.matches);
    const int count = static_cast<int>(matches_.size());
    lblMatchCount_->setText(QString::number(count));
    cmdPrevious_->setEnabled(false);
    // The first match is the one shown, so there is nothing before it, and Next needs at least a
    // second one.
    cmdNext_->setEnabled(count >= 2);
    if (count > 0) {
      shown_ = 1;
      ShowMatch();
    } else {
      // A search that ran and found nothing shows "0" of "0" and takes the selection away, unlike
      // the dashes of a reset.
      shown_ = 0;
      lblMatchNumber_->setText("0");
      app_.ListIndex = -1;
      app_.view->SelectionChanged();
    }
  });
}

// With three matches and the second shown, shown_ becomes 3, Previous is enabled and Next goes
// off. The test at the top makes a call at the last match do nothing.
void frmSearch::Next() {
  RunReported(app_, "frmSearch:cmdNext_Click", [&] {
    const int count = static_cast<int>(matches_.size());
    if (shown_ >= count) return;
    ++shown_;
    ShowMatch();
    if (shown_ > 1) cmdPrevious_->setEnabled(true);
    if (shown_ == count) cmdNext_->setEnabled(false);
  });
}

// Mirror of Next: from match 2 of 3 it goes to 1, turns Previous off and Next on. At 0 or 1 it
// returns at once.
void frmSearch::Previous() {
  RunReported(app_, "frmSearch:cmdPrevious_Click", [&] {
    if (shown_ < 2) return;
    --shown_;
    ShowMatch();
    if (shown_ == 1) cmdPrevious_->setEnabled(false);
    if (shown_ < static_cast<int>(matches_.size())) cmdNext_->setEnabled(true);
  });
}

// The flag keeps a second call from recording the position and scheduling the deletion again. The
// position is handed over before the window is hidden. deleteLater is needed because this runs
// inside the window's own event handlers and signals, which must return before the object goes.
void frmSearch::CloseWindow() {
  if (closed_) return;
  closed_ = true;
  SetFormPosition(app_, *this, kSection);
  hide();
  deleteLater();
}

// Searches when Return or the keypad's Enter is released in the text box, and consumes that
// release. Other events go on to the base class.
bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtSearchText_ && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Find();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The class is a plain QWidget with a dialog frame, so it lacks QDialog's handling of Escape and
// does it here.
void frmSearch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CloseWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmSearch::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange comes on gaining and on losing activation; isActiveWindow keeps only the
  // gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyTopmost(app_, *this);
}

void frmSearch::closeEvent(QCloseEvent* event) {
  // The window's own close command is the Close button.
  CloseWindow();
  // The object still exists here, since deleteLater waits for the event loop.
  event->accept();
}

}  // namespace tavrik
