#include "editor/preview_document.h"

#include <random>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "core/app_state.h"
#include "editing/answer_preview_html.h"
#include "editor/answer_preview.h"
#include "support/qt_test_main.h"
#include "support/window_test.h"

using tavrik::AnswerPreview;

namespace {

// Answer lines that open and close lists, tables, preformatted text and
// inline tags, so that random edits break and mend the page's structure.
const std::vector<std::string> kLines = {
    "",
    "Plain words with <b>bold</b>, <i>italic</i> and <a href=\"x.htm\">a link</a>.",
    "More running text",
    "<p>A paragraph of its own</p>",
    "<ul>",
    "<ol>",
    "<li>an item</li>",
    "<li>another <code>item</code></li>",
    "</ul>",
    "</ol>",
    "<table border=1><tr><th>Key</th><th>Meaning</th></tr>",
    "<tr><td>Ctrl+T</td><td>a cell</td></tr>",
    "</table>",
    "<pre>",
    "  preformatted  text",
    "</pre>",
    "<b>bold that goes on",
    "until here</b>",
    "<h2>A heading</h2>",
    "<hr>",
};

// A well formed answer of `sections` parts, as lines.
std::vector<std::string> GeneratedAnswer(int sections) {
  const std::vector<int> section = {1,  2,  0,  3,  4,  6, 7, 8,  5, 6,  6,  9, 10,
                                    11, 12, 13, 14, 15, 2, 0, 16, 2, 17, 18, 19};
  std::vector<std::string> lines;
  for (int s = 0; s < sections; ++s)
    for (int k : section) lines.push_back(kLines[k]);
  return lines;
}

QString Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return QString::fromStdString(text);
}

}  // namespace

class PreviewDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // After each random edit the preview, brought up to date block by block,
  // shows what a document read afresh from the same page shows.
  void EditedPreviewEqualsAFreshRendering() {
    tavrik::testing::WindowTestApp t;
    t.UseProject(t.MakeProject("p", ""));
    AnswerPreview preview(*t.app);
    preview.resize(300, 200);
    preview.show();
    std::vector<std::string> lines = GeneratedAnswer(12);
    preview.SetAnswerText(Joined(lines));
    preview.RefreshNow();

    std::mt19937 random(20240607);
    int keptDocument = 0;
    constexpr int kEdits = 150;
    for (int round = 0; round < kEdits; ++round) {
      // One edit in eight at the start, where the document has no block
      // before the change.
      const std::size_t at = random() % 8 == 0 ? 0 : random() % (lines.size() + 1);
      const std::string& line = kLines[random() % kLines.size()];
      switch (random() % 3) {
        case 0:
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
          break;
        case 1:
          if (at < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          if (at < lines.size()) lines[at] = line + " edited";
      }
      const QTextDocument* before = preview.document();
      preview.SetAnswerText(Joined(lines));
      // Now and then as typing brings it, the change found on the reading
      // thread.
      if (round % 15 == 0) {
        QSignalSpy shown(&preview, &AnswerPreview::Refreshed);
        QVERIFY(shown.wait(5000));
      } else {
        preview.RefreshNow();
      }
      if (preview.document() == before) ++keptDocument;

      const std::string page = tavrik::MakeAnswerPreview(*t.app, Joined(lines).toStdString()).html;
      QTextDocument fresh;
      fresh.setDefaultFont(preview.font());
      fresh.setBaseUrl(preview.document()->baseUrl());
      fresh.setHtml(QString::fromStdString(page));
      QVERIFY2(preview.document()->toHtml() == fresh.toHtml(),
               qPrintable(QStringLiteral("round %1").arg(round)));
    }
    // A good part of the edits were made in the shown document rather than
    // by replacing it (the others broke the page's structure too far).
    QVERIFY(keptDocument > kEdits / 4);
    QVERIFY(t.unexpected.empty());
  }

  void ADocumentOfOtherSettingsIsReplaced() {
    QTextDocument shown;
    shown.setHtml(QStringLiteral("<p>one</p>"));
    QTextDocument newer;
    newer.setHtml(QStringLiteral("<p>one</p>"));
    QCOMPARE(tavrik::UpdateDocument(shown, newer), tavrik::DocumentUpdate::Same);
    newer.setBaseUrl(QUrl::fromLocalFile(QStringLiteral("/elsewhere/")));
    QCOMPARE(tavrik::UpdateDocument(shown, newer), tavrik::DocumentUpdate::Replace);
  }
};

TAVRIK_QTEST_MAIN(PreviewDocumentTest)
#include "preview_document_qtest.moc"
