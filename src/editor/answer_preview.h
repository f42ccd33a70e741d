// The answer editor's Preview tab: the answer box's text as generation turns
// it into HTML, rendered as the user types.
//
// Rules: the page is made again a short while (kRefreshDelayMs) after the
// last change, so a burst of keystrokes renders once; while the preview is
// hidden nothing is rendered, and a change made meanwhile is rendered when
// it is shown again. The page's HTML is read into a document on a thread of
// its own, so typing is not held up by a large answer; the document shown
// is always that of the newest text rendered. The shown document takes
// over only the blocks that changed (preview_document.h), so an edit lays
// out again only what it touched; the reading thread finds them by
// comparing with the document read before, and the shown document is
// replaced as a whole when the change is large. A refresh keeps the place
// the user scrolled to. Relative links and images lead into the
// project's HTML output folder; clicking a link opens it outside (Host::OpenDocument), a link to a
// place inside the page scrolls there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QString>
#include <QTextBrowser>
#include <QTimer>

#include "editor/preview_document.h"

class QTextDocument;

namespace tavrik {

struct AppState;

class AnswerPreview : public QTextBrowser {
  Q_OBJECT

 public:
  static constexpr int kRefreshDelayMs = 300;

  explicit AnswerPreview(AppState& app, QWidget* parent = nullptr);
  // Waits for a document being read.
  ~AnswerPreview() override;

  // Takes the answer box's text (its own paragraph breaks or LF) and
  // schedules a refresh kRefreshDelayMs from now, dropping one scheduled
  // earlier.
  void SetAnswerText(const QString& boxText);

  // Renders the text given last at once, on this thread, visible or not,
  // and drops a scheduled refresh.
  void RefreshNow();

 public slots:
  // Starts rendering when the text changed since the last rendering and the
  // preview can be seen; for the owner to call when the preview's tab is
  // chosen.
  void RefreshIfStale();

 signals:
  // After every rendering, once the new page is shown.
  void Refreshed();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Page {
    QString html;
    QUrl base;
  };
  // The page of the text given last; false when it could not be made (the
  // error is reported).
  bool MakePage(Page& page);
  void RenderInBackground(Page page);
  // `change`: found on the reading thread against the document read before,
  // when that one still equals the shown document.
  void BackgroundDone(std::unique_ptr<QTextDocument> document, std::optional<DocumentChange> change,
                      unsigned generation);
  // Brings the shown document up to date with `document` by `change` (found
  // here when not given), or shows `document` in its place, keeping the
  // scroll position.
  void Show(std::unique_ptr<QTextDocument> document, std::optional<DocumentChange> change,
            unsigned generation);
  void OpenLink(const QUrl& link);

  AppState& app_;
  QTimer refreshTimer_;
  std::string answerText_;  // UTF-8, LF line breaks
  bool stale_ = false;      // the text changed since it was last rendered
  bool reading_ = false;    // worker_ is reading a document
  std::thread worker_;
  unsigned lastStarted_ = 0;  // each rendering's number, counted up
  unsigned lastShown_ = 0;
  // The document read last when the shown one was brought up to date with
  // it, so equal to it; null when it is shown itself or being compared on
  // the reading thread.
  std::unique_ptr<QTextDocument> lastRead_;
};

}  // namespace tavrik
