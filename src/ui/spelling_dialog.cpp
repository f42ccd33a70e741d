/*
 * Asks the user what to do with one misspelled word and returns the answer. Ask runs the dialog
 * modally on a copy of the question: the constructor builds the controls, marks the word in its
 * line and proposes a replacement. Text typed or picked from the list meets in txtChangeTo, whose
 * changes make UpdateButtons decide between Change and Ignore as the default button. The action
 * buttons and an activated suggestion end in Choose, which fills choice_ before closing the
 * dialog.
 */
#include "ui/spelling_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "editor/form_services.h"

namespace tavrik {

// Build comes first because the other steps use its widgets. UpdateButtons is called directly as
// well, since setting an empty text on the new line edit emits no textChanged. The proposal ends
// up selected, so typing replaces it.
frmSpelling::frmSpelling(const SpellingQuestion& question, QWidget* parent)
    : QDialog(parent), question_(question) {
  setObjectName("frmSpelling");
  setWindowTitle("Spelling");
  Build();
  ShowContext();
  FillSuggestions();
  UpdateButtons();
  txtChangeTo->setFocus();
  txtChangeTo->selectAll();
}

void frmSpelling::Build() {
  auto* grid = new QGridLayout(this);
  auto* notFound = new QLabel("Not in dictionary:", this);
  txtContext = new QTextEdit(this);
  txtContext->setObjectName("txtContext");
  txtContext->setReadOnly(true);
  // Tab moves on to the next control instead of staying in the text field.
  txtContext->setTabChangesFocus(true);
  txtContext->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);

  auto* changeToLabel = new QLabel("Change &to:", this);
  txtChangeTo = new QLineEdit(this);
  txtChangeTo->setObjectName("txtChangeTo");
  changeToLabel->setBuddy(txtChangeTo);
  auto* suggestionsLabel = new QLabel("&Suggestions:", this);
  lstSuggestions = new QListWidget(this);
  lstSuggestions->setObjectName("lstSuggestions");
  suggestionsLabel->setBuddy(lstSuggestions);

  // Each row ties a button member to its name, caption and action; the loop stores the new button
  // through the pointer.
  struct ButtonRow {
    QPushButton** button;
    const char* name;
    const char* caption;
    SpellingAction action;
  };
  const ButtonRow rows[] = {
      {&cmdChange, "cmdChange", "&Change", SpellingAction::Change},
      {&cmdChangeAll, "cmdChangeAll", "Change A&ll", SpellingAction::ChangeAll},
      {&cmdIgnore, "cmdIgnore", "&Ignore", SpellingAction::Ignore},
      {&cmdIgnoreAll, "cmdIgnoreAll", "I&gnore All", SpellingAction::IgnoreAll},
      {&cmdAdd, "cmdAdd", "&Add to dictionary", SpellingAction::AddToDictionary},
      {&cmdCancel, "cmdCancel", "Cancel", SpellingAction::Cancel},
  };
  auto* buttons = new QVBoxLayout;
  for (const ButtonRow& row : rows) {
    auto* b = new QPushButton(row.caption, this);
    b->setObjectName(row.name);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would take
    // over Enter from the default that UpdateButtons sets.
    b->setAutoDefault(false);
    *row.button = b;
    buttons->addWidget(b);
    // The lambda keeps its own copy, because the table is gone by the time of a click.
    const SpellingAction action = row.action;
    connect(b, &QPushButton::clicked, this, [this, action] { Choose(action); });
  }
  buttons->addStretch();
  cmdChange->setDefault(true);

  grid->addWidget(notFound, 0, 0);
  grid->addWidget(txtContext, 1, 0);
  grid->addWidget(changeToLabel, 2, 0);
  grid->addWidget(txtChangeTo, 3, 0);
  grid->addWidget(suggestionsLabel, 4, 0);
  grid->addWidget(lstSuggestions, 5, 0);
  grid->addLayout(buttons, 0, 1, 6, 1);
  setTabOrder(txtChangeTo, lstSuggestions);

  connect(txtChangeTo, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  // The text is empty when no item is current; skipping it keeps what the box holds.
  connect(lstSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) txtChangeTo->setText(text);
  });
  connect(lstSuggestions, &QListWidget::itemActivated, this,
          [this] { Choose(SpellingAction::Change); });
}

// The line with the word picked out: bold on a light red ground.
void frmSpelling::ShowContext() {
  const std::string& context = question_.context;
  // wordStart counts bytes and may lie past the end, so both values are cut to the line: offset 12
  // in a 10-byte line gives start 10 and length 0, and nothing is marked.
  const std::size_t start = std::min(question_.wordStart, context.size());
  const std::size_t length = std::min(question_.word.size(), context.size() - start);
  txtContext->setPlainText(ToQt(context));
  const int from = static_cast<int>(ToQt(context.substr(0, start)).size());
  const int count = static_cast<int>(ToQt(context.substr(start, length)).size());
  QTextCursor cursor(txtContext->document());
  cursor.setPosition(from);
  cursor.setPosition(from + count, QTextCursor::KeepAnchor);
  QTextCharFormat marked;
  marked.setFontWeight(QFont::Bold);
  marked.setForeground(QColor(0xA0, 0x00, 0x00));
  marked.setBackground(QColor(0xFF, 0xE0, 0xE0));
  cursor.mergeCharFormat(marked);
  txtContext->setTextCursor(cursor);
  txtContext->ensureCursorVisible();
}

void frmSpelling::FillSuggestions() {
  for (const std::string& s : question_.suggestions) lstSuggestions->addItem(ToQt(s));
  // With nothing to choose from, the list stays empty and out of reach.
  lstSuggestions->setEnabled(lstSuggestions->count() > 0);
  // With the suggestion "the" for "teh" the box starts with "the"; without suggestions it starts
  // with "teh" itself, which leaves the Change buttons off.
  txtChangeTo->setText(
      ToQt(question_.suggestions.empty() ? question_.word : question_.suggestions.front()));
  if (lstSuggestions->count() > 0) {
    // The box already holds the first suggestion, so selecting its row need not send the text
    // again.
    lstSuggestions->blockSignals(true);
    lstSuggestions->setCurrentRow(0);
    lstSuggestions->blockSignals(false);
  }
}

// Changing the word into itself would do nothing: the Change buttons wait
// for another text (an empty one removes the word).
void frmSpelling::UpdateButtons() {
  // The comparison is exact, so a change of case alone counts as a change.
  const bool changes = FromQt(txtChangeTo->text()) != question_.word;
  cmdChange->setEnabled(changes);
  cmdChangeAll->setEnabled(changes);
  cmdChange->setDefault(changes);
  cmdIgnore->setDefault(!changes);
}

// Only Cancel rejects; the ignoring and adding actions accept too, with an empty replacement.
void frmSpelling::Choose(SpellingAction action) {
  choice_.action = action;
  choice_.replacement.clear();
  if (action == SpellingAction::Change || action == SpellingAction::ChangeAll) {
    choice_.replacement = FromQt(txtChangeTo->text());
  }
  if (action == SpellingAction::Cancel) {
    reject();
  } else {
    accept();
  }
}

SpellingAnswer frmSpelling::Ask(const SpellingQuestion& question, QWidget* parent) {
  frmSpelling dialog(question, parent);
  // Escape rejects without passing through Choose, so a default answer is returned for each
  // rejected dialog.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Choice();
}

}  // namespace tavrik
