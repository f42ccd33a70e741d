// Helpers for the Qt Test programs that drive real windows: a TestApp whose
// unexpected questions are collected for Qt Test, and ways to act on a modal
// window or a pop-up menu once it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "support/test_app.h"

namespace tavrik::testing {

// A TestApp for Qt Test: questions that no test queued an answer for are
// kept in `unexpected` (Qt Test has no ADD_FAILURE).
class WindowTestApp : public TestApp {
 public:
  WindowTestApp() {
    host.onUnexpected = [this](const std::string& what) { unexpected.push_back(what); };
  }
  std::vector<std::string> unexpected;
};

// Runs `act` with the active modal window as soon as one shows (nullptr when
// none shows within about two seconds). Call it before the call that opens
// the window and blocks.
inline void WhenModal(std::function<void(QWidget*)> act, int tries = 200) {
  QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && tries > 0) {
      WhenModal(std::move(act), tries - 1);
      return;
    }
    // A window shown but not active yet takes no typing; on a busy machine
    // it becomes active a while after it shows. (QTest's own wait takes an
    // active main window for an active dialog over it.) One that never
    // becomes active fails the test's own checks.
    if (modal) {
      const QPointer<QWidget> shown(modal);
      static_cast<void>(QTest::qWaitFor([&] { return !shown || shown->isActiveWindow(); }));
      modal = shown;
    }
    act(modal);
  });
}

// The same for a pop-up menu.
inline void WhenPopup(std::function<void(QWidget*)> act, int tries = 200) {
  QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup && tries > 0) {
      WhenPopup(std::move(act), tries - 1);
      return;
    }
    act(popup);
  });
}

}  // namespace tavrik::testing
