/*
 * Checks when the answer preview renders and what it then shows, on a window that is really shown.
 * SetAnswerText leaves the rendering to a delay that starts again with each change, while
 * RefreshNow shows the new text before it returns. Tests of the delayed path must let the event
 * loop run, which qWait and QTRY_COMPARE do, and count the Refreshed signal; the others read the
 * page straight after RefreshNow.
 */
#include "editor/answer_preview.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "core/app_state.h"
#include "support/qt_test_main.h"
#include "support/window_test.h"

using tavrik::AnswerPreview;
using tavrik::HostCall;

namespace {

// A project with its HTML folder, and a preview window shown on it.
struct Fixture {
  Fixture() : preview(*t.app) {
    t.UseProject(t.MakeProject("p", ""));
    t.root.MakeFolder("p/HTML");
    // Small enough that the 400 lines of the scrolling test reach far beyond the view.
    preview.resize(300, 200);
    preview.show();
  }
  // Declared before preview, which refers to its app: built first and destroyed last.
  tavrik::testing::WindowTestApp t;
  AnswerPreview preview;
};

QString ManyLines(int count) {
  QString text;
  for (int k = 0; k < count; ++k) text += QStringLiteral("line %1\n").arg(k);
  return text;
}

// The preview's text, its lines trimmed and joined by "|" (the page's line
// breaks show as spaces at the ends of lines).
QString Shown(const AnswerPreview& preview) {
  QStringList lines = preview.toPlainText().split(u'\n');
  for (QString& line : lines) line = line.trimmed();
  return lines.join(u'|');
}

}  // namespace

class AnswerPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void QuickChangesRenderOnceAfterTheLast() {
    Fixture f;
    QSignalSpy renders(&f.preview, &AnswerPreview::Refreshed);
    QElapsedTimer clock;
    clock.start();
    // The four waits add up to 4/3 of the delay. A timer that ran from the first change would have
    // fired by then, so a count of 0 shows that each change starts it again.
    for (const char* text : {"o", "on", "one", "one\ntwo"}) {
      f.preview.SetAnswerText(QString::fromUtf8(text));
      QTest::qWait(AnswerPreview::kRefreshDelayMs / 3);
    }
    QCOMPARE(renders.count(), 0);
    QTRY_COMPARE(renders.count(), 1);
    QVERIFY(clock.elapsed() >= AnswerPreview::kRefreshDelayMs);
    // Two more delays, to catch a second rendering still waiting.
    QTest::qWait(AnswerPreview::kRefreshDelayMs * 2);
    QCOMPARE(renders.count(), 1);
    QCOMPARE(Shown(f.preview), QStringLiteral("one|two"));
    QVERIFY(f.t.unexpected.empty());
  }

  void HiddenPreviewRendersWhenShownAgain() {
    Fixture f;
    QSignalSpy renders(&f.preview, &AnswerPreview::Refreshed);
    // While hidden, the change is kept and the delay passes without a rendering; showing the
    // window makes up for it.
    f.preview.hide();
    f.preview.SetAnswerText(QStringLiteral("hidden"));
    QTest::qWait(AnswerPreview::kRefreshDelayMs * 2);
    QCOMPARE(renders.count(), 0);
    f.preview.show();
    QTRY_COMPARE(renders.count(), 1);
    QCOMPARE(Shown(f.preview), QStringLiteral("hidden"));
    // The page is up to date by now, so this must not render again.
    f.preview.RefreshIfStale();
    QTest::qWait(50);
    QCOMPARE(renders.count(), 1);
  }

  void BackgroundRenderingNeverReplacesANewerPage() {
    Fixture f;
    QSignalSpy renders(&f.preview, &AnswerPreview::Refreshed);
    // Long enough to be read still when the newer page is shown, short
    // enough to be back within the wait below.
    f.preview.SetAnswerText(ManyLines(2000));
    // Just past the delay, so the rendering of the long text has begun.
    QTest::qWait(AnswerPreview::kRefreshDelayMs + 20);
    f.preview.SetAnswerText(QStringLiteral("newer"));
    f.preview.RefreshNow();
    QCOMPARE(Shown(f.preview), QStringLiteral("newer"));
    // Gives the long page time to come back; it must be dropped, not shown over the newer one.
    QTest::qWait(1500);
    QCOMPARE(Shown(f.preview), QStringLiteral("newer"));
  }

  void ShowsTheAnswerWithItsImagesAndOpensLinksOutside() {
    Fixture f;
    // Sides of different length make the size checked below tell this image from a placeholder.
    QImage pixel(4, 3, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    const QString html = QString::fromStdString(f.t.app->Context.HtmlDir);
    QVERIFY(pixel.save(html + QStringLiteral("pic.png")));
    f.preview.SetAnswerText(QStringLiteral(
        "Caf\u00e9 <b>bold</b>\nnext\n\n<img src=\"pic.png\"> <a href=\"FAQ00002.HTM\">see</a>"));
    f.preview.RefreshNow();
    // A single line break and a blank line each show as one new line here. U+FFFC is the character
    // Qt puts in the text for an image.
    QCOMPARE(Shown(f.preview), QStringLiteral("Caf\u00e9 bold|next|\uFFFC see"));
    const QVariant image =
        f.preview.document()->resource(QTextDocument::ImageResource, QUrl("pic.png"));
    QCOMPARE(image.value<QImage>().size(), QSize(4, 3));

    // Emitting the signal stands in for a click. The relative link is opened from the project's
    // HTML folder; the full address is passed on unchanged, with its fragment.
    emit f.preview.anchorClicked(QUrl("FAQ00002.HTM"));
    emit f.preview.anchorClicked(QUrl("https://example.org/x#y"));
    const std::vector<std::string> opened = f.t.host.Texts(HostCall::Kind::OpenDocument);
    QCOMPARE(opened.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(opened[0]), html + QStringLiteral("FAQ00002.HTM"));
    QCOMPARE(QString::fromStdString(opened[1]), QStringLiteral("https://example.org/x#y"));
    QVERIFY(f.preview.isReadOnly());
  }

  void RefreshKeepsTheScrollPosition() {
    Fixture f;
    f.preview.SetAnswerText(ManyLines(400));
    f.preview.RefreshNow();
    QScrollBar* bar = f.preview.verticalScrollBar();
    // Without a long range, half of it could be near the top and prove little.
    QVERIFY(bar->maximum() > 1000);
    bar->setValue(bar->maximum() / 2);
    const int kept = bar->value();
    // The text must differ, so that there is something new to render; the added line is at the end
    // and leaves the lines above in place.
    f.preview.SetAnswerText(ManyLines(400) + QStringLiteral("typed"));
    f.preview.RefreshNow();
    QCOMPARE(bar->value(), kept);
    QVERIFY(Shown(f.preview).endsWith(QStringLiteral("|typed")));
  }
};

TAVRIK_QTEST_MAIN(AnswerPreviewTest)
#include "answer_preview_qtest.moc"
