// The Help menu: F1 and the Help button reach the help pages that the build
// has put beside the programs; the web site and the About box come from the
// build's own version and address.
#include <string>
#include <vector>

#include <QPushButton>

#include "core/app_state.h"
#include "core/paths.h"
#include "support/build_tree.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

namespace tavrik {
namespace {

using testing::OpenWindow;

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void f1AndTheHelpButtonOpenTheHelpOfTheBuildTree() {
    OpenWindow w("[FAQ]\r\n");
    QVERIFY(w.ok);
    // The program folder is the build tree's bin/; the settings stay in the
    // test's own folders.
    w.t.app->paths = testing::BuildTreeAppPaths();
    const std::string index =
        AbsolutePath(testing::BuildTreeProgramDir() + "../share/tavrik/HELP/index.html");

    QTest::keyClick(w.window.get(), Qt::Key_F1);
    QTest::mouseClick(w.Child<QPushButton>("cmdHelp"), Qt::LeftButton);
    QCOMPARE(w.t.host.Texts(HostCall::Kind::OpenDocument),
             (std::vector<std::string>{index, index}));
    QCOMPARE(w.t.host.Messages(), std::vector<std::string>{});
    QVERIFY(w.t.unexpected.empty());
  }

  void aboutNamesTheProjectAndTheBuildsVersionAndTheSiteIsTheBuilds() {
    OpenWindow w("[FAQ]\r\n");
    QVERIFY(w.ok);
    w.window->Action("mnuAboutTavrik")->trigger();
    w.window->Action("mnuTavrikSite")->trigger();
    QCOMPARE(w.t.host.calls.size(), std::size_t{2});
    const HostCall& about = w.t.host.calls[0];
    QCOMPARE(about.kind, HostCall::Kind::Message);
    QCOMPARE(about.title, std::string("About Tavrik"));
    QCOMPARE(about.text,
             "Current FAQ: " + w.folder + "\r\n\r\nThis is Tavrik version " + TAVRIK_VERSION);
    QCOMPARE(w.t.host.Texts(HostCall::Kind::OpenDocument),
             std::vector<std::string>{TAVRIK_WEB_SITE});
    QVERIFY(w.t.unexpected.empty());
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::HelpTest)
#include "help_qtest.moc"
