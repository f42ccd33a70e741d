#include "editor/preview_document.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

namespace tavrik {

namespace {

// A run no larger than this many blocks, or than this share of the
// document, is replaced; a larger one costs more than reading and laying
// out the whole document afresh.
constexpr int kAlwaysPatchedBlocks = 64;
constexpr int kPatchedShareDivisor = 16;

// The character QTextDocument keeps where a frame (a table, a cell) begins.
constexpr QChar kFrameStart(0xfdd0);

// A format without the number that ties it to one document's list or table.
QTextFormat Plain(QTextFormat format) {
  format.clearProperty(QTextFormat::ObjectIndex);
  return format;
}

// Formats alike but for the numbers of lists and tables; copies only
// formats that carry one.
bool SameFormat(const QTextFormat& a, const QTextFormat& b) {
  if (!a.hasProperty(QTextFormat::ObjectIndex) && !b.hasProperty(QTextFormat::ObjectIndex))
    return a == b;
  return Plain(a) == Plain(b);
}

bool SameDocumentSettings(const QTextDocument& a, const QTextDocument& b) {
  return a.baseUrl() == b.baseUrl() && a.defaultFont() == b.defaultFont() &&
         a.documentMargin() == b.documentMargin() && a.indentWidth() == b.indentWidth() &&
         SameFormat(a.rootFrame()->frameFormat(), b.rootFrame()->frameFormat());
}

bool SameFragments(const QTextBlock& a, const QTextBlock& b) {
  QTextBlock::iterator i = a.begin();
  QTextBlock::iterator j = b.begin();
  for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
    const QTextFragment x = i.fragment();
    const QTextFragment y = j.fragment();
    if (x.length() != y.length() || !SameFormat(x.charFormat(), y.charFormat())) return false;
  }
  return i.atEnd() && j.atEnd();
}

// The list a block belongs to, by its format and the block's distance from
// its first and last item.
bool SameListPlace(const QTextBlock& a, const QTextBlock& b) {
  const QTextList* x = a.textList();
  const QTextList* y = b.textList();
  if (!x || !y) return x == y;
  return x->count() == y->count() && SameFormat(x->format(), y->format()) &&
         a.blockNumber() - x->item(0).blockNumber() == b.blockNumber() - y->item(0).blockNumber() &&
         x->item(x->count() - 1).blockNumber() - a.blockNumber() ==
             y->item(y->count() - 1).blockNumber() - b.blockNumber();
}

QTextFrame* FrameOf(const QTextBlock& block) { return block.document()->frameAt(block.position()); }

// The position of the break that ends `block`.
int BreakAfter(const QTextBlock& block) { return block.position() + block.length() - 1; }

// The break that ends a block, which may begin or end a frame: in runs of
// alike blocks the frames begin and end at the same places. A frame begun
// there is alike by its format; a table cell's format is the character
// format of the block it starts.
bool SameBreak(const QTextBlock& a, const QTextBlock& b) {
  const QTextDocument& x = *a.document();
  const QTextDocument& y = *b.document();
  const int breakA = BreakAfter(a);
  const int breakB = BreakAfter(b);
  const QChar kind = x.characterAt(breakA);
  if (kind != y.characterAt(breakB)) return false;
  return kind != kFrameStart ||
         SameFormat(x.frameAt(breakA + 1)->frameFormat(), y.frameAt(breakB + 1)->frameFormat());
}

bool SameBlock(const QTextBlock& a, const QTextBlock& b) {
  return a.length() == b.length() && SameFormat(a.blockFormat(), b.blockFormat()) &&
         SameFormat(a.charFormat(), b.charFormat()) && SameFragments(a, b) &&
         a.text() == b.text() && SameListPlace(a, b) && SameBreak(a, b);
}

// The run of blocks that differ: `head` blocks alike at the start, `tail`
// at the end.
struct Run {
  int head = 0;
  int tail = 0;
  int Blocks(const QTextDocument& document) const { return document.blockCount() - tail - head; }
};

Run DifferingRun(const QTextDocument& a, const QTextDocument& b) {
  Run run;
  const int shorter = std::min(a.blockCount(), b.blockCount());
  for (QTextBlock x = a.begin(), y = b.begin(); run.head < shorter && SameBlock(x, y);
       x = x.next(), y = y.next())
    ++run.head;
  for (QTextBlock x = a.lastBlock(), y = b.lastBlock();
       run.tail < shorter - run.head && SameBlock(x, y); x = x.previous(), y = y.previous())
    ++run.tail;
  return run;
}

// The outermost frame below the root that `block` lies in, or null.
QTextFrame* OutermostFrame(const QTextBlock& block) {
  const QTextFrame* root = block.document()->rootFrame();
  QTextFrame* frame = FrameOf(block);
  if (frame == root) return nullptr;
  while (frame->parentFrame() != root) frame = frame->parentFrame();
  return frame;
}

// Widens `run` over `document`'s blocks from `first` to `last`; false when
// they do not exist.
bool Cover(const QTextDocument& document, const QTextBlock& first, const QTextBlock& last,
           Run& run) {
  if (!first.isValid() || !last.isValid()) return false;
  run.head = std::min(run.head, first.blockNumber());
  run.tail = std::min(run.tail, document.blockCount() - 1 - last.blockNumber());
  return true;
}

// Widens `run` over the whole of every list and outermost frame its blocks
// in `document` touch, and past the frames' ends; false when a frame has no
// block beside it or holds a list.
bool WidenOnce(const QTextDocument& document, Run& run) {
  const int end = document.blockCount() - run.tail;
  QTextBlock block = document.findBlockByNumber(run.head);
  for (int k = run.head; k < end && block.isValid(); ++k, block = block.next()) {
    if (const QTextList* list = block.textList()) {
      // Copied, a list inside a table does not always keep its items.
      if (FrameOf(block) != document.rootFrame()) return false;
      Cover(document, list->item(0), list->item(list->count() - 1), run);
    }
    if (const QTextFrame* frame = OutermostFrame(block)) {
      if (!Cover(document, document.findBlock(frame->firstPosition()).previous(),
                 document.findBlock(frame->lastPosition()).next(), run))
        return false;
    }
  }
  return true;
}

bool EndsInParagraphBreak(const QTextDocument& document, int blockNumber) {
  return document.characterAt(BreakAfter(document.findBlockByNumber(blockNumber))) ==
         QChar::ParagraphSeparator;
}

// Widens `run` by a block where the break before it or after it also
// starts or ends a frame.
void WidenToParagraphBreaks(const QTextDocument& document, Run& run) {
  if (run.head > 0 && !EndsInParagraphBreak(document, run.head - 1)) --run.head;
  if (run.tail > 0 && !EndsInParagraphBreak(document, document.blockCount() - 1 - run.tail))
    --run.tail;
}

bool Widen(const QTextDocument& a, const QTextDocument& b, Run& run) {
  for (;;) {
    const Run before = run;
    if (!WidenOnce(a, run) || !WidenOnce(b, run)) return false;
    WidenToParagraphBreaks(a, run);
    WidenToParagraphBreaks(b, run);
    if (run.head == before.head && run.tail == before.tail) break;
  }
  for (const QTextDocument* document : {&a, &b}) {
    const QTextFrame* root = document->rootFrame();
    if (FrameOf(document->findBlockByNumber(run.head)) != root ||
        FrameOf(document->findBlockByNumber(document->blockCount() - 1 - run.tail)) != root)
      return false;
  }
  return true;
}

bool SmallEnough(const QTextDocument& document, const Run& run) {
  return run.Blocks(document) <=
         std::max(kAlwaysPatchedBlocks, document.blockCount() / kPatchedShareDivisor);
}

// A cursor over the run's blocks, without the break after the last one but
// with the break before the first: a fragment inserted there starts every
// block of its own with the block's format and list, where the block the
// cursor stands in would keep its own.
QTextCursor Select(QTextDocument& document, const Run& run) {
  QTextCursor cursor(&document);
  cursor.setPosition(run.head == 0 ? 0 : BreakAfter(document.findBlockByNumber(run.head - 1)));
  cursor.setPosition(BreakAfter(document.findBlockByNumber(document.blockCount() - 1 - run.tail)),
                     QTextCursor::KeepAnchor);
  return cursor;
}

// Widens `run` as Widen does and, at the start of the documents, until the
// newer run holds text: an empty fragment would replace nothing.
bool WidenToFragment(QTextDocument& shown, QTextDocument& newer, Run& run) {
  for (;;) {
    if (!Widen(shown, newer, run)) return false;
    // The first block takes its formats afterwards, which would leave it
    // out of its list.
    if (run.head == 0 && newer.begin().textList()) return false;
    if (run.head > 0 || Select(newer, run).hasSelection()) return true;
    if (run.tail == 0) return false;
    --run.tail;
  }
}

// Replaces the run of `shown` by that of `newer`. Removing the break before
// the run leaves the block before it with the formats of the first block
// removed; it gets its own back. A fragment gives the first block of a
// document its formats only when that block holds text; it gets them here.
void Replace(QTextDocument& shown, QTextDocument& newer, const Run& run) {
  const QTextDocumentFragment piece(Select(newer, run));
  const QTextBlock before = shown.findBlockByNumber(run.head - 1);
  const QTextBlockFormat blockFormat = before.blockFormat();
  const QTextCharFormat charFormat = before.charFormat();
  QTextCursor cursor = Select(shown, run);
  cursor.beginEditBlock();
  cursor.insertFragment(piece);
  if (run.head > 0) {
    QTextCursor kept(shown.findBlockByNumber(run.head - 1));
    kept.setBlockFormat(blockFormat);
    kept.setBlockCharFormat(charFormat);
  } else {
    QTextCursor first(shown.begin());
    first.setBlockFormat(newer.begin().blockFormat());
    first.setBlockCharFormat(newer.begin().charFormat());
  }
  cursor.endEditBlock();
}

}  // namespace

DocumentChange FindChange(QTextDocument& shown, QTextDocument& newer) {
  if (!SameDocumentSettings(shown, newer)) return {};
  Run run = DifferingRun(shown, newer);
  if (run.Blocks(shown) == 0 && run.Blocks(newer) == 0) return {DocumentUpdate::Same};
  // Both runs hold a block, so the one replaced has a block to keep.
  if (run.Blocks(shown) == 0 || run.Blocks(newer) == 0) (run.tail > 0 ? run.tail : run.head)--;
  if (!WidenToFragment(shown, newer, run) || !SmallEnough(shown, run) || !SmallEnough(newer, run))
    return {};
  return {DocumentUpdate::Patched, run.head, run.tail};
}

void ApplyChange(QTextDocument& shown, QTextDocument& newer, const DocumentChange& change) {
  if (change.update == DocumentUpdate::Patched) Replace(shown, newer, {change.head, change.tail});
}

DocumentUpdate UpdateDocument(QTextDocument& shown, QTextDocument& newer) {
  const DocumentChange change = FindChange(shown, newer);
  ApplyChange(shown, newer, change);
  return change.update;
}

}  // namespace tavrik
