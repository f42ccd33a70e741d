// Bringing the document a preview shows up to date with a newly read one by
// replacing only the run of blocks where the two differ, so the shown
// document keeps the layout of everything else.
//
// Rules: two blocks are the same when their text, block format, character
// formats and place in a list or table are the same (the numbers Qt gives
// a document's lists and tables aside). The run replaced is widened until
// it holds whole lists and whole tables and begins and ends in blocks of
// the root frame; afterwards the shown document equals the newer one, as
// QTextDocument::toHtml tells. When the documents differ in something
// outside their blocks (font, base, root frame) or the run would be a
// large share of the document, nothing is changed and the caller shows the
// newer document instead.
#pragma once

class QTextDocument;

namespace tavrik {

enum class DocumentUpdate {
  Same,     // nothing to change
  Patched,  // the differing run of `shown` was replaced
  Replace,  // unchanged: show `newer` in place of `shown`
};

// Brings `shown` up to date with `newer` (which is only read) by one edit
// block.
DocumentUpdate UpdateDocument(QTextDocument& shown, QTextDocument& newer);

}  // namespace tavrik
