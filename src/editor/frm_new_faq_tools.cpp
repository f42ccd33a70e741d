// The answer editor's HTML tools and the keyboard commands of its answer
// box: each reads the box, runs a text tool and puts the result back as one
// edit.
#include <algorithm>

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/settings.h"
#include "core/text.h"
#include "editing/file_commands.h"
#include "editing/html_tool_inputs.h"
#include "editing/spell_check.h"
#include "editing/text_change.h"
#include "editor/box_text.h"
#include "editor/frm_new_faq.h"
#include "editor/frm_user_tags.h"
#include "editor/replace_dialog.h"

namespace tavrik {

// Runs at the end of FormLoad, when either text box or the Save button or Hold box takes the
// focus, and whenever the selection changes in a text box. The state it sets on cmdApplyTag also
// decides whether the keyboard command for tags does anything, so a new rule here reaches
// AnswerKeyUp too.
void frmNewFAQ::UpdateToolsEnabled() {
  const bool onBox = htmlToolsAllowed_ && activeTextBox_ != nullptr;
  const bool onSelection = onBox && activeTextBox_->textCursor().hasSelection();
  for (QWidget* tool : {static_cast<QWidget*>(cboHTMLTag), static_cast<QWidget*>(cmdApplyTag),
                        static_cast<QWidget*>(cboXREF), static_cast<QWidget*>(cmdApplyXref)}) {
    tool->setEnabled(onBox);
  }
  // These two work on the selected text itself, so a box with only a cursor in it is not enough
  // for them.
  cmdQuoteHtml->setEnabled(onSelection);
  cmdTestLink->setEnabled(onSelection);
}

// The tool and ApplyToBox get the same snapshot of the text, so the result is applied against the
// text it was worked out from. A tool that returns no result leaves the box untouched.
void frmNewFAQ::RunTool(QPlainTextEdit* box,
                        const std::function<std::optional<ToolResult>(const BoxState&)>& tool) {
  const BoxState state = ReadBox(box);
  if (std::optional<ToolResult> result = tool(state)) ApplyToBox(box, state.text, *result);
}

void frmNewFAQ::ApplyHTMLTagFromCombo() {
  // LoadMyTags clears the flag and then calls this method, so that call only sets it again. The
  // user's next choice is the first that gets past this point.
  if (!tagComboArmed_) {
    tagComboArmed_ = true;
    return;
  }
  RunReported(app_, "frmNewFAQ:ApplyHTMLTagFromCombo", [&] {
    QPlainTextEdit* box = activeTextBox_;
    if (!box) return;
    // An empty list has the current index -1, which is treated as item 0, the one that inserts
    // nothing.
    const int item = std::max(cboHTMLTag->currentIndex(), 0);
    // Tag rows start at item 1: item 3 reads Rows[2], and with a Count of 5, item 6 inserts
    // nothing.
    if (item > 0 && item <= app_.HtmlTags.Count) {
      const TagTexts tag = ReadTagTexts(app_, app_.HtmlTags.Rows[item - 1]);
      RunTool(box, [&](const BoxState& s) { return InsertTag(s.text, s.selection, tag); });
    }
    // The choice is remembered even when it inserted nothing, but not when no text box is active,
    // because that case has already returned.
    WriteProjectSetting(app_, "Editor", "LastHTMLTag", IntToText(item));
  });
}

// The list is refilled after the dialog whatever was done in it. LoadMyTags shows the remembered
// tag without inserting it and leaves the list armed again.
void frmNewFAQ::AddTagClicked() {
  ShowUserTagsDialog(app_, this);
  tagComboArmed_ = false;
  LoadMyTags();
}

void frmNewFAQ::ApplyXREFFromCombo() {
  RunReported(app_, "frmNewFAQ:ApplyXREFFromCombo", [&] {
    QPlainTextEdit* box = activeTextBox_;
    if (!box) return;
    const LinkTexts link = ReadLinkTexts(app_, LinkUse::CrossReference);
    // The index counts in xrefEntries_, the copy taken when the list was filled, and not in
    // app_.List, which may have changed since.
    const std::optional<CrossReference> x =
        CrossReferenceFor(app_, xrefEntries_, cboXREF->currentIndex());
    if (!x) return;
    RunTool(box, [&](const BoxState& s) {
      return InsertCrossReference(s.text, s.selection, link, x->target, x->linkText);
    });
  });
}

void frmNewFAQ::QuoteHtmlClicked() {
  RunReported(app_, "frmNewFAQ:cmdQuoteHTML_Click", [&] {
    if (!activeTextBox_) return;
    RunTool(activeTextBox_, [](const BoxState& s) { return FixHtml(s.text, s.selection); });
  });
}

void frmNewFAQ::TestLinkClicked() {
  RunReported(app_, "frmNewFAQ:cmdTestLink_Click", [&] {
    if (!activeTextBox_) return;
    const BoxState s = ReadBox(activeTextBox_);
    if (s.selection.Empty()) return;
    // What the system's program makes of it is its own affair.
    app_.host.OpenDocument(TrimSpaces(s.Selected()));
  });
}

// Acts on the answer box whatever activeTextBox_ says, since the command comes from that box's
// keys. The message and the result are independent: either can come without the other.
void frmNewFAQ::TwoLineURLToOne() {
  RunReported(app_, "frmNewFAQ:cmdTwoLineURLToOne_Click", [&] {
    const LinkTexts link = ReadLinkTexts(app_, LinkUse::TwoLineLink);
    const BoxState s = ReadBox(txtAnswer);
    const TwoLineLink out = MakeTwoLineLink(s.text, s.selection, link);
    if (!out.message.empty()) app_.host.ShowMessage(out.message);
    if (out.result) ApplyToBox(txtAnswer, s.text, *out.result);
  });
}

void frmNewFAQ::SearchReplaceAnswer() {
  const std::string before = BoxText(txtAnswer);
  if (std::optional<std::string> after = ApplyEditorSearchReplace(app_, before)) {
    ApplyToBox(txtAnswer, before, WholeTextResult(before, std::move(*after)));
  }
}

void frmNewFAQ::PickFileIntoAnswer() {
  const std::string path = PickFileName(app_, "*", "", "Pick a file");
  // A cancelled dialog gives empty text, which takes the selection's place
  // all the same.
  RunTool(txtAnswer,
          [&](const BoxState& s) { return ReplaceSelection(s.text, s.selection, path); });
}

void frmNewFAQ::ReplaceInAnswer() {
  // The search text travels through app_: the selection is put there for the dialog, and what the
  // dialog leaves there is used below. With nothing selected, any earlier search text is cleared.
  app_.FindText = ReadBox(txtAnswer).Selected();
  ShowReplaceDialog(app_, this);
  if (app_.FindText.empty()) return;
  // Read only after the dialog has returned, so that the replacement starts from what the box
  // holds at that moment.
  const std::string before = BoxText(txtAnswer);
  std::string after = ReplaceEach(before, app_.FindText, app_.ReplaceText, app_.MatchCase);
  ApplyToBox(txtAnswer, before, WholeTextResult(before, std::move(after)));
}

void frmNewFAQ::SpellCheck(SpellCheckCaller caller) {
  const char* name = caller == SpellCheckCaller::Button ? "frmNewFAQ:cmdSpellCheck_Click"
                                                        : "frmNewFAQ:txtAnswer_KeyUp";
  RunReported(app_, name, [&] {
    // The added space leaves nothing selected, so the whole text is
    // checked.
    const std::string before = BoxText(txtAnswer);
    const std::string checked = before + " ";
    ApplyToBox(txtAnswer, before, ToolResult{checked, checked.size()});
    if (caller == SpellCheckCaller::Button) WriteLog(app_, "Calling spell check");
    // The starting text is now the one with the added space, because the first edit has already
    // put it in the box. Passing the earlier text would not match the box.
    ApplyToBox(txtAnswer, checked, WholeTextResult(checked, CheckSpelling(checked)));
    activateWindow();
    if (caller == SpellCheckCaller::Keys) repaint();
    // Compared with the text that was checked, so the added space does not itself count as a
    // difference.
    ReportSpellCheck(app_, checked, BoxText(txtAnswer), caller);
  });
}

void frmNewFAQ::AnswerKeyUp(AnswerKey key) {
  RunReported(app_, "frmNewFAQ:txtAnswer_KeyUp", [&] {
    switch (key) {
      case AnswerKey::None:
        return;
      case AnswerKey::SelectAll:
        txtAnswer->selectAll();
        return;
      case AnswerKey::EditFile:
        EditFileFromSelection(app_, ReadBox(txtAnswer).Selected());
        return;
      case AnswerKey::SearchReplace:
        SearchReplaceAnswer();
        return;
      case AnswerKey::Gallery:
        OpenGalleryFile(app_);
        return;
      case AnswerKey::PickFile:
        PickFileIntoAnswer();
        return;
      case AnswerKey::Replace:
        ReplaceInAnswer();
        return;
      case AnswerKey::SpellCheck:
        SpellCheck(SpellCheckCaller::Keys);
        return;
      case AnswerKey::ApplyTag:
        // As the apply button does, which is off where the tags are.
        if (cmdApplyTag->isEnabled()) ApplyHTMLTagFromCombo();
        return;
      case AnswerKey::BulletedList:
        RunTool(txtAnswer, [](const BoxState& s) { return MakeBulletedList(s.text, s.selection); });
        return;
      case AnswerKey::TwoLineLink:
        TwoLineURLToOne();
        return;
    }
  });
}

// Called from eventFilter for the answer box only. Returning true keeps the event from the box, so
// a reserved key never does its usual editing there; all other keys pass through.
bool frmNewFAQ::AnswerKeyEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsReservedKey(key->key(), key->modifiers())) return false;
  if (type == QEvent::ShortcutOverride) {
    // Ours, not a shortcut's: the press comes to the box and stops here.
    event->accept();
  } else if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
    // The command runs on release, and the releases that auto-repeat produces are swallowed
    // without running it: a key held down for ten repeats still gives one command.
    AnswerKeyUp(AnswerKeyFor(key->key(), key->modifiers()));
  }
  return true;
}

}  // namespace tavrik
