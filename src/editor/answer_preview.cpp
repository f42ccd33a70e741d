#include "editor/answer_preview.h"

#include <QScrollBar>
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

}  // namespace

AnswerPreview::AnswerPreview(AppState& app, QWidget* parent) : QTextBrowser(parent), app_(app) {
  setReadOnly(true);
  setOpenLinks(false);
  setOpenExternalLinks(false);
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshDelayMs);
  connect(&refreshTimer_, &QTimer::timeout, this, &AnswerPreview::RefreshIfStale);
  connect(this, &QTextBrowser::anchorClicked, this, &AnswerPreview::OpenLink);
}

void AnswerPreview::SetAnswerText(const QString& boxText) {
  answerText_ = AnswerBytes(boxText);
  stale_ = true;
  refreshTimer_.start();
}

void AnswerPreview::RefreshIfStale() {
  if (stale_ && isVisible()) RefreshNow();
}

void AnswerPreview::RefreshNow() {
  refreshTimer_.stop();
  stale_ = false;
  RunReported(app_, "frmNewFAQ:RefreshPreview", [&] {
    const AnswerPreviewPage page = MakeAnswerPreview(app_, answerText_);
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    document()->setBaseUrl(page.baseFolder.empty()
                               ? QUrl()
                               : QUrl::fromLocalFile(QString::fromStdString(page.baseFolder)));
    setHtml(QString::fromStdString(page.html));
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
  });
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
