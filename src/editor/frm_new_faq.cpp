#include "editor/frm_new_faq.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>

#include "content/numbering.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/edit_mode.h"
#include "core/text.h"
#include "editing/new_faq_save.h"
#include "editor/answer_editor.h"
#include "editor/answer_highlighter.h"
#include "editor/box_text.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmNewFAQ";
// The small apply buttons point up at the list they apply.
constexpr const char* kApplyGlyph = "\u25B2";

void Place(QWidget* widget, const TwipsRect& r) {
  widget->setGeometry(TwipsToPixels(r.Left), TwipsToPixels(r.Top), TwipsToPixels(r.Width),
                      TwipsToPixels(r.Height));
}

}  // namespace

frmNewFAQ::frmNewFAQ(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)),
      places_(NewFaqDesignPlaces()) {
  setObjectName(kSection);
  CreateControls();
  FormLoad();
}

frmNewFAQ::~frmNewFAQ() {
  // The colouring goes before the dictionary it underlines with.
  delete highlighter_;
}

void frmNewFAQ::CreateControls() {
  setFont(DesignFont());
  setWindowTitle(QStringLiteral("Add new question"));
  setSizeGripEnabled(true);
  MakeControls();
  ConnectControls();

  // Each control at its design place until the layout runs.
  PlaceControls();

  // The designed outer place and size; the frame is not known yet.
  move(TwipsToPixels(kNewFaqDesignWindow.Left), TwipsToPixels(kNewFaqDesignWindow.Top));
  resize(TwipsToPixels(kNewFaqDesignWindow.Width), TwipsToPixels(kNewFaqDesignWindow.Height));
}

void frmNewFAQ::MakeControls() {
  auto button = [this](QPushButton*& b, const char* name, const char* caption, const char* tip) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
  };
  auto textBox = [this](QPlainTextEdit*& box, const char* name, const char* tip) {
    box = new QPlainTextEdit(this);
    box->setObjectName(name);
    if (tip) box->setToolTip(QString::fromUtf8(tip));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->installEventFilter(this);
  };
  auto comboBox = [this](QComboBox*& combo, const char* name, const char* tip) {
    combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setToolTip(QString::fromUtf8(tip));
  };

  // Created in the design's tab order.
  lblQuestion = new QLabel(QStringLiteral("Question:"), this);
  lblQuestion->setObjectName("lblQuestion");
  textBox(txtQuestion, "txtQuestion", "Type your question here");
  // A question is one line: Tab moves on instead of typing a tab, and a
  // scroll bar only when a second line needs one.
  txtQuestion->setTabChangesFocus(true);
  txtQuestion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  txtQuestion->document()->setDocumentMargin(1);
  lblAnswer = new QLabel(QStringLiteral("Answer:"), this);
  lblAnswer->setObjectName("lblAnswer");
  textBox(txtAnswer, "txtAnswer", nullptr);
  MakeAnswerTabs();
  comboBox(cboHTMLTag, "cboHTMLTag",
           "Choose HTML tag to insert in answer at current cursor position.");
  button(cmdApplyTag, "cmdApplyTag", kApplyGlyph, "Apply tag selected at left (Ctrl+T)");
  comboBox(cboXREF, "cboXREF", "Cross-reference another answer from this FAQ");
  button(cmdApplyXref, "cmdApplyXref", kApplyGlyph, "Apply tag selected at left");
  button(cmdSave, "cmdSave", "&Save", "Save but don't close editor");
  button(cmdDone, "cmdDone", "&Done", "Save and close editor");
  button(cmdAddTag, "cmdAddTag", "Custom &Tags", "Add custom auto-formatting");
  button(cmdQuoteHtml, "cmdQuoteHtml", "Fix HTML",
         "Make HTML examples readable as HTML in browser");
  button(cmdTestLink, "cmdTestLink", "Test Link", nullptr);
  txtAnswerFile = new QLineEdit(this);
  txtAnswerFile->setObjectName("txtAnswerFile");
  txtAnswerFile->setEnabled(false);
  chkHold = new QCheckBox(QStringLiteral("Hold"), this);
  chkHold->setObjectName("chkHold");
  chkHold->setToolTip(QStringLiteral("Don't publish this FAQ if checked"));
  chkHold->installEventFilter(this);
  button(cmdSpellCheck, "cmdSpellCheck", "S&pellCheck", nullptr);
  button(cmdCancel, "cmdCancel", "&Cancel", "Close editor, lose changes");
  cmdSave->installEventFilter(this);

  const QFont glyphFont = DesignFont(9.75);
  cmdApplyTag->setFont(glyphFont);
  cmdApplyXref->setFont(glyphFont);

  // Enter in a list or on the Hold box must not save or close the editor.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
}

void frmNewFAQ::ConnectControls() {
  connect(txtQuestion, &QPlainTextEdit::textChanged, this, &frmNewFAQ::QuestionChange);
  connect(txtAnswer, &QPlainTextEdit::textChanged, this, &frmNewFAQ::AnyChange);
  connect(chkHold, &QCheckBox::toggled, this, &frmNewFAQ::AnyChange);
  connect(txtQuestion, &QPlainTextEdit::selectionChanged, this, &frmNewFAQ::UpdateToolsEnabled);
  connect(txtAnswer, &QPlainTextEdit::selectionChanged, this, &frmNewFAQ::UpdateToolsEnabled);
  // Every choice from the list, the same item again included.
  connect(cboHTMLTag, &QComboBox::activated, this, &frmNewFAQ::ApplyHTMLTagFromCombo);
  connect(cmdApplyTag, &QPushButton::clicked, this, &frmNewFAQ::ApplyHTMLTagFromCombo);
  connect(cmdAddTag, &QPushButton::clicked, this, &frmNewFAQ::AddTagClicked);
  connect(cboXREF, &QComboBox::activated, this, &frmNewFAQ::ApplyXREFFromCombo);
  connect(cmdApplyXref, &QPushButton::clicked, this, &frmNewFAQ::ApplyXREFFromCombo);
  connect(cmdQuoteHtml, &QPushButton::clicked, this, &frmNewFAQ::QuoteHtmlClicked);
  connect(cmdTestLink, &QPushButton::clicked, this, &frmNewFAQ::TestLinkClicked);
  connect(cmdSpellCheck, &QPushButton::clicked, this,
          [this] { SpellCheck(SpellCheckCaller::Button); });
  connect(cmdSave, &QPushButton::clicked, this, &frmNewFAQ::SaveClicked);
  connect(cmdDone, &QPushButton::clicked, this, &frmNewFAQ::DoneClicked);
  connect(cmdCancel, &QPushButton::clicked, this, &frmNewFAQ::CancelClicked);
}

void frmNewFAQ::FormLoad() {
  loading_ = true;
  RunReported(app_, "frmNewFAQ:Form_Load", [&] {
    GetFormPosition(app_, *this, kSection, WindowSizing::Resizable, mainWindow_);
    const bool editAny = app_.EditMode == EditMode::EditAny;

    places_.txtAnswer.Top = editAny ? kAnswerTopAlone : kAnswerTopWithQuestion;
    SizeNewFAQ();

    options_ = ReadNewFaqOptions(app_);
    if (options_.OmitSaveButton) {
      cmdSave->setVisible(false);
      cmdDone->setText(QStringLiteral("Save"));
    }
    cmdSpellCheck->setVisible(options_.EnableSpellCheck);
    cmdSave->setEnabled(false);
    cmdDone->setEnabled(false);
    SizeNewFAQ();

    QFont boxFont(ToQt(options_.EditorFont));
    boxFont.setPointSize(options_.EditorFontSize);
    txtAnswer->setFont(boxFont);
    txtQuestion->setFont(boxFont);
    SetQuestionLines(1);

    LoadMyTags();
    chkHold->setVisible(true);
    cmdQuoteHtml->setVisible(true);

    if (app_.EditMode == EditMode::NewFaq) {
      setWindowTitle(QStringLiteral("Add new question"));
      txtQuestion->setEnabled(true);
      txtQuestion->setVisible(true);
      txtAnswer->setEnabled(true);
      chkHold->setChecked(options_.NewFAQHold);
      const StarterTexts starters = ReadStarterTexts(app_);
      if (starters.Answer) SetBoxText(txtAnswer, *starters.Answer);
      if (starters.Question) SetBoxText(txtQuestion, *starters.Question);
    } else if (app_.EditMode == EditMode::EditFaq) {
      setWindowTitle(QStringLiteral("Edit question"));
      txtAnswer->setEnabled(true);
      txtAnswer->setVisible(true);
      txtQuestion->setEnabled(true);
      txtQuestion->setVisible(true);
      txtAnswerFile->setEnabled(false);
    } else if (editAny) {
      lblQuestion->setVisible(false);
      lblAnswer->setVisible(false);
      txtQuestion->setVisible(false);
      txtQuestion->setEnabled(false);
      txtAnswer->setEnabled(true);
      // The HTML tools belong to pages; in any other text file they would
      // only do harm.
      htmlToolsAllowed_ = IsProjectTemplate(app_, app_.EditAnyPath);
      chkHold->setEnabled(htmlToolsAllowed_);
      cmdAddTag->setEnabled(htmlToolsAllowed_);
    }

    FillCrossReferences();
    SetUpAnswerViews();
    UpdateToolsEnabled();
    // Kept here as well as on activation: changing the flag of a window that
    // is already shown would hide it, which ends a modal run.
    ApplyTopmost(app_, *this);
  });
}

void frmNewFAQ::Fill(const EditorFill& fill) {
  if (!fill.answer.empty()) SetBoxText(txtAnswer, fill.answer);
  if (!fill.answerFile.empty()) txtAnswerFile->setText(ToQt(fill.answerFile));
  if (!fill.question.empty()) SetBoxText(txtQuestion, fill.question);
  if (fill.hold) chkHold->setChecked(true);
  if (!fill.caption.empty()) setWindowTitle(ToQt(fill.caption));
}

void frmNewFAQ::FormActivate() {
  RunReported(app_, "frmNewFAQ:Form_Activate", [&] {
    ApplyTopmost(app_, *this);
    loading_ = false;
    // The focus rule runs when the editor first comes up. Later activations
    // (back from a message box or from another program) leave the focus
    // where the user had it.
    if (activated_) return;
    activated_ = true;
    if (app_.EditMode == EditMode::EditAny || app_.EditMode == EditMode::EditFaq) {
      txtAnswer->setFocus();
    } else if (app_.EditMode == EditMode::NewFaq) {
      if (options_.FocusAnswer) {
        txtAnswer->setFocus();
      } else {
        txtQuestion->setFocus();
        txtQuestion->moveCursor(QTextCursor::End);
      }
    }
  });
}

void frmNewFAQ::SizeNewFAQ() {
  if (isMinimized()) return;
  RunReported(app_, "frmNewFAQ:SizeNewFAQ", [&] {
    const QSize outer = frameGeometry().size();
    const QSize frame = outer - size();
    const bool saveShown = !cmdSave->isHidden();
    const NewFaqLayout layout =
        tavrik::SizeNewFAQ(PixelsToTwips(outer.width()), PixelsToTwips(outer.height()), places_,
                           saveShown, !cmdSpellCheck->isHidden());
    places_ = layout.Controls;
    PlaceControls();
    const NewFaqControls& c = places_;
    // A window made smaller than the layout allows is enlarged: the minimum
    // size does it and keeps the user from going below it.
    const int minWidth = saveShown ? kNewFaqMinWidth : kNewFaqMinWidth - c.cmdSave.Width;
    setMinimumSize(std::max(1, TwipsToPixels(minWidth) - frame.width()),
                   std::max(1, TwipsToPixels(kNewFaqMinHeight) - frame.height()));
  });
}

void frmNewFAQ::PlaceControls() {
  const NewFaqControls& c = places_;
  Place(lblQuestion, c.lblQuestion);
  Place(txtQuestion, c.txtQuestion);
  Place(lblAnswer, c.lblAnswer);
  Place(tabAnswer, c.txtAnswer);
  Place(cboHTMLTag, c.cboHTMLTag);
  Place(cmdApplyTag, c.cmdApplyTag);
  Place(cboXREF, c.cboXREF);
  Place(cmdApplyXref, c.cmdApplyXref);
  Place(cmdSave, c.cmdSave);
  Place(cmdDone, c.cmdDone);
  Place(cmdAddTag, c.cmdAddTag);
  Place(cmdQuoteHtml, c.cmdQuoteHtml);
  Place(cmdTestLink, c.cmdTestLink);
  Place(txtAnswerFile, c.txtAnswerFile);
  Place(chkHold, c.chkHold);
  Place(cmdSpellCheck, c.cmdSpellCheck);
  Place(cmdCancel, c.cmdCancel);
}

int frmNewFAQ::QuestionBoxHeight(int lines) const {
  // Thirty twips a point is one line at the classic 96 dots per inch; the
  // box never gets less than the room its lines need in its own font.
  const int byPoints = TwipsToPixels(30 * options_.EditorFontSize * lines);
  const QFontMetrics fm(txtQuestion->font());
  const int margin = static_cast<int>(txtQuestion->document()->documentMargin());
  // The box shows a scroll bar unless its last line fits with a pixel to
  // spare.
  const int needed = fm.lineSpacing() * lines + 2 * txtQuestion->frameWidth() + 2 * margin + 2;
  return std::max(byPoints, needed);
}

void frmNewFAQ::SetQuestionLines(int lines) {
  places_.txtQuestion.Height = PixelsToTwips(QuestionBoxHeight(lines));
  Place(txtQuestion, places_.txtQuestion);
}

void frmNewFAQ::LoadMyTags() {
  RunReported(app_, "frmNewFAQ:LoadMyTags", [&] {
    const TagListItems tags = ReadTagListItems(app_);
    {
      const QSignalBlocker quiet(cboHTMLTag);
      cboHTMLTag->clear();
      for (const std::string& item : tags.Items) cboHTMLTag->addItem(ToQt(item));
      cboHTMLTag->setCurrentIndex(tags.Selected);
    }
    // Showing the remembered tag is a selection of the list; while the list
    // is not armed that only arms it, so nothing is inserted.
    tagComboArmed_ = false;
    ApplyHTMLTagFromCombo();
  });
}

void frmNewFAQ::FillCrossReferences() {
  cboXREF->setVisible(true);
  // A missing question list is reported there; the editor still opens.
  UpdateRayQandA(app_);
  xrefEntries_ = app_.List;
  const QSignalBlocker quiet(cboXREF);
  cboXREF->clear();
  for (const std::string& item : CrossReferenceItems(app_)) cboXREF->addItem(ToQt(item));
  if (cboXREF->count() > 0) cboXREF->setCurrentIndex(0);
}

void frmNewFAQ::AnyChange() {
  if (loading_) return;
  cmdSave->setEnabled(true);
  cmdDone->setEnabled(true);
}

void frmNewFAQ::QuestionChange() {
  if (loading_) return;
  RunReported(app_, "frmNewFAQ:txtQuestion_Change", [&] {
    cmdSave->setEnabled(true);
    cmdDone->setEnabled(true);
    // Room for a second line once there is one; it stays while the window
    // is open.
    if (!questionTwoLines_ && BoxText(txtQuestion).find(kCrLf) != std::string::npos) {
      questionTwoLines_ = true;
      SetQuestionLines(2);
    }
  });
}

bool frmNewFAQ::Save() {
  if (!CheckQuestionGiven(app_, BoxText(txtQuestion))) {
    txtQuestion->setFocus();
    return false;
  }
  NewFaqBoxes boxes;
  boxes.Question = BoxText(txtQuestion);
  boxes.Answer = BoxText(txtAnswer);
  boxes.AnswerFile = FromQt(txtAnswerFile->text());
  boxes.Hold = chkHold->isChecked();
  boxes.TagIndex = cboHTMLTag->currentIndex();
  const SaveResult result = NewFAQSave(app_, boxes);
  if (BoxText(txtQuestion) != boxes.Question) SetBoxText(txtQuestion, boxes.Question);
  txtAnswerFile->setText(ToQt(boxes.AnswerFile));
  if (!boxes.SaveEnabled) cmdSave->setEnabled(false);
  // A refused save wrote nothing: the editor stays open so that nothing
  // typed is lost. A failed one has been reported and keeps what it did.
  return result != SaveResult::Refused;
}

void frmNewFAQ::SaveClicked() { Save(); }

void frmNewFAQ::DoneClicked() {
  if (!Save()) return;
  SetFormPosition(app_, *this, kSection);
  accept();
}

void frmNewFAQ::CancelClicked() { reject(); }

void frmNewFAQ::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void frmNewFAQ::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeNewFAQ();
}

void frmNewFAQ::keyPressEvent(QKeyEvent* event) {
  // Escape is bound to no button: it must not throw away the answer.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmNewFAQ::closeEvent(QCloseEvent* event) {
  // The window asks for no close box, yet desktops may draw one: closing
  // the window is Cancel.
  CancelClicked();
  event->accept();
}

bool frmNewFAQ::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == txtQuestion || watched == txtAnswer) {
      activeTextBox_ = static_cast<QPlainTextEdit*>(watched);
      UpdateToolsEnabled();
    } else if (watched == cmdSave || watched == chkHold) {
      activeTextBox_ = nullptr;
      UpdateToolsEnabled();
    }
  }
  if (watched == txtAnswer && AnswerKeyEvent(event)) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace tavrik
