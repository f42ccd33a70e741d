#include "editor/answer_preview.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "editing/answer_preview_html.h"

namespace tavrik {

namespace {

// The answer box's text with LF line breaks, as UTF-8.
std::string AnswerBytes(QString boxText) {
  boxText.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
  boxText.replace(QChar(QChar::LineSeparator), QChar(u'\n'));
  return boxText.toStdString();
}

// A document of the page, in the preview's font; callable on any thread.
std::unique_ptr<QTextDocument> ReadDocument(const QString& html, const QUrl& base,
                                            const QFont& font) {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(font);
  document->setBaseUrl(base);
  document->setHtml(html);
  return document;
}

}  // namespace

AnswerPreview::AnswerPreview(AppState& app, QWidget* parent) : QTextBrowser(parent), app_(app) {
  setReadOnly(true);
  QTextBrowser::document()->setUndoRedoEnabled(false);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshDelayMs);
  connect(&refreshTimer_, &QTimer::timeout, this, &AnswerPreview::RefreshIfStale);
  connect(this, &QTextBrowser::anchorClicked, this, &AnswerPreview::OpenLink);
}

AnswerPreview::~AnswerPreview() {
  // The document it hands over is dropped with this object's pending events.
  if (worker_.joinable()) worker_.join();
}

void AnswerPreview::SetAnswerText(const QString& boxText) {
  answerText_ = AnswerBytes(boxText);
  stale_ = true;
  refreshTimer_.start();
}

void AnswerPreview::RefreshIfStale() {
  // A rendering under way comes back here when it ends.
  if (!stale_ || !isVisible() || reading_ || refreshTimer_.isActive()) return;
  Page page;
  if (MakePage(page)) RenderInBackground(std::move(page));
}

void AnswerPreview::RefreshNow() {
  refreshTimer_.stop();
  Page page;
  if (!MakePage(page)) return;
  Show(ReadDocument(page.html, page.base, font()), std::nullopt, ++lastStarted_);
}

bool AnswerPreview::MakePage(Page& page) {
  stale_ = false;
  return RunReported(app_, "frmNewFAQ:RefreshPreview", [&] {
    const AnswerPreviewPage made = MakeAnswerPreview(app_, answerText_);
    page.html = QString::fromStdString(made.html);
    if (!made.baseFolder.empty())
      page.base = QUrl::fromLocalFile(QString::fromStdString(made.baseFolder));
  });
}

void AnswerPreview::RenderInBackground(Page page) {
  if (worker_.joinable()) worker_.join();  // ended: it handed its document over
  reading_ = true;
  const unsigned generation = ++lastStarted_;
  const unsigned baseGeneration = lastShown_;
  // The document read last goes to the reading thread to be compared with
  // the new one and deleted there; it leaves this thread's events first.
  std::unique_ptr<QTextDocument> base = std::move(lastRead_);
  if (base) base->moveToThread(nullptr);
  worker_ = std::thread([this, page = std::move(page), font = font(), gui = thread(), generation,
                         baseGeneration, base = std::move(base)]() mutable {
    std::unique_ptr<QTextDocument> document = ReadDocument(page.html, page.base, font);
    std::optional<DocumentChange> change;
    if (base) change = FindChange(*base, *document);
    base.reset();
    document->moveToThread(gui);
    auto handed = std::make_shared<std::unique_ptr<QTextDocument>>(std::move(document));
    QMetaObject::invokeMethod(
        this,
        [this, handed, change, generation, baseGeneration] {
          BackgroundDone(std::move(*handed), baseGeneration == lastShown_ ? change : std::nullopt,
                         generation);
        },
        Qt::QueuedConnection);
  });
}

void AnswerPreview::BackgroundDone(std::unique_ptr<QTextDocument> document,
                                   std::optional<DocumentChange> change, unsigned generation) {
  reading_ = false;
  Show(std::move(document), change, generation);
  RefreshIfStale();
}

void AnswerPreview::Show(std::unique_ptr<QTextDocument> document,
                         std::optional<DocumentChange> change, unsigned generation) {
  // A document read in the background may be older than one shown since.
  if (generation < lastShown_) return;
  lastShown_ = generation;
  QTextDocument* shown = QTextBrowser::document();
  if (!change) change = FindChange(*shown, *document);
  if (change->update != DocumentUpdate::Replace) {
    ApplyChange(*shown, *document, *change);
    lastRead_ = std::move(document);
    emit Refreshed();
    return;
  }
  lastRead_.reset();
  const int across = horizontalScrollBar()->value();
  const int down = verticalScrollBar()->value();
  // The browser's own first document goes with the change; the ones given
  // it since are this object's to delete.
  std::unique_ptr<QTextDocument> replaced(shown->parent() == this ? shown : nullptr);
  document->setParent(this);
  setDocument(document.release());
  horizontalScrollBar()->setValue(across);
  verticalScrollBar()->setValue(down);
  emit Refreshed();
}

void AnswerPreview::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  RefreshIfStale();
}

void AnswerPreview::OpenLink(const QUrl& link) {
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    scrollToAnchor(link.fragment());
    return;
  }
  const QUrl target = document()->baseUrl().resolved(link);
  const bool wholeFile = target.isLocalFile() && !target.hasFragment();
  const QString name = wholeFile ? target.toLocalFile() : target.toString();
  if (!app_.host.OpenDocument(name.toStdString())) app_.host.Beep();
}

}  // namespace tavrik
