// The answer editor's Preview tab: the answer box's text as generation turns
// it into HTML, rendered as the user types.
//
// Rules: the page is made again a short while (kRefreshDelayMs) after the
// last change, so a burst of keystrokes renders once; while the preview is
// hidden nothing is rendered, and a change made meanwhile is rendered when
// it is shown again. A refresh keeps the place the user scrolled to.
// Relative links and images lead into the project's HTML output folder;
// clicking a link opens it outside (Host::OpenDocument), a link to a place
// inside the page scrolls there.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QTimer>

namespace tavrik {

struct AppState;

class AnswerPreview : public QTextBrowser {
  Q_OBJECT

 public:
  static constexpr int kRefreshDelayMs = 300;

  explicit AnswerPreview(AppState& app, QWidget* parent = nullptr);

  // Takes the answer box's text (its own paragraph breaks or LF) and
  // schedules a refresh kRefreshDelayMs from now, dropping one scheduled
  // earlier.
  void SetAnswerText(const QString& boxText);

  // Renders the text given last at once, visible or not, and drops a
  // scheduled refresh.
  void RefreshNow();

 public slots:
  // Renders when the text changed since the last rendering and the preview
  // can be seen; for the owner to call when the preview's tab is chosen.
  void RefreshIfStale();

 signals:
  // After every rendering.
  void Refreshed();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OpenLink(const QUrl& link);

  AppState& app_;
  QTimer refreshTimer_;
  std::string answerText_;  // UTF-8, LF line breaks
  bool stale_ = false;
};

}  // namespace tavrik
