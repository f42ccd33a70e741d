// Bringing the document a preview shows up to date with a newly read one by
// replacing only the run of blocks where the two differ, so the shown
// document keeps the layout of everything else.
//
// Rules: two blocks are the same when their text, block format, character
// formats, place in their list and the break that ends them (a plain one,
// or where a table or cell begins or ends) are the same, the numbers Qt
// gives a document's lists and tables aside. The run replaced is widened
// until it holds whole lists and whole tables and is bounded by plain
// breaks; afterwards the shown document equals the newer one, as
// QTextDocument::toHtml tells. The shown document is left alone, for the
// caller to show the newer one instead, when the two differ outside their
// blocks (font, base, root frame), the run would be a large share of the
// document, or it holds a list inside a table or starts the document with
// a list item (which Qt's fragments do not copy faithfully).
#pragma once

class QTextDocument;

namespace tavrik {

enum class DocumentUpdate {
  Same,     // nothing to change
  Patched,  // the differing run of `shown` was replaced
  Replace,  // unchanged: show `newer` in place of `shown`
};

// How to bring a document up to date with a newer one: the run of blocks
// between `head` blocks alike at the start and `tail` at the end is
// replaced (Patched only).
struct DocumentChange {
  DocumentUpdate update = DocumentUpdate::Replace;
  int head = 0;
  int tail = 0;
};

// The change that brings `shown` up to date with `newer`; both are only
// read, so it may be found on any thread that owns both.
DocumentChange FindChange(QTextDocument& shown, QTextDocument& newer);

// Makes a Patched `change` found for a document equal to `shown` by one
// edit block; `newer` is only read.
void ApplyChange(QTextDocument& shown, QTextDocument& newer, const DocumentChange& change);

// FindChange and ApplyChange in one.
DocumentUpdate UpdateDocument(QTextDocument& shown, QTextDocument& newer);

}  // namespace tavrik
