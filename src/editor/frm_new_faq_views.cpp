// The answer editor's views of the answer: the box with its colouring and
// underlined misspellings, and the Preview page beside it.
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/app_state.h"
#include "core/edit_mode.h"
#include "editor/answer_highlighter.h"
#include "editor/answer_preview.h"
#include "editor/frm_new_faq.h"

namespace tavrik {

namespace {

constexpr int kPreviewTab = 1;

bool EditsAnAnswer(const AppState& app) {
  return app.EditMode == EditMode::NewFaq || app.EditMode == EditMode::EditFaq;
}

}  // namespace

void frmNewFAQ::MakeAnswerTabs() {
  tabAnswer = new QTabWidget(this);
  tabAnswer->setObjectName("tabAnswer");
  tabAnswer->setDocumentMode(true);
  // A side file has the box alone, without a bar of one tab.
  tabAnswer->setTabBarAutoHide(true);
  tabAnswer->addTab(txtAnswer, QStringLiteral("&Answer"));
  answerPreview = new AnswerPreview(app_, tabAnswer);
  answerPreview->setObjectName("answerPreview");
  tabAnswer->addTab(answerPreview, QStringLiteral("Pre&view"));
}

void frmNewFAQ::SetUpAnswerViews() {
  const bool answer = EditsAnAnswer(app_);
  if (!answer) {
    tabAnswer->removeTab(kPreviewTab);
    answerPreview->hide();
  }
  const SpellChecker* checker = nullptr;
  if (answer && options_.EnableSpellCheck) checker = Speller().checker.get();
  highlighter_ = new AnswerHighlighter(txtAnswer->document(), checker);
  if (answer) {
    connect(txtAnswer, &QPlainTextEdit::textChanged, this, &frmNewFAQ::AnswerChangedForPreview);
    AnswerChangedForPreview();
  }
}

void frmNewFAQ::AnswerChangedForPreview() {
  answerPreview->SetAnswerText(txtAnswer->toPlainText());
}

SpellCheckerChoice& frmNewFAQ::Speller() {
  if (!speller_) speller_ = OpenSpellChecker(app_);
  return *speller_;
}

std::string frmNewFAQ::CheckSpelling(const std::string& text) {
  SpellCheckerChoice& choice = Speller();
  SayWhenLanguageMissing(app_, choice);
  if (!choice.checker) return text;
  std::string checked = SpellCheckText(app_, text, *choice.checker);
  // Words ignored or added during the check lose their underline.
  if (highlighter_ && highlighter_->Checker()) highlighter_->rehighlight();
  return checked;
}

}  // namespace tavrik
