/*
 * Calls ViewMeNow against a scripted host and checks which questions, messages and opened
 * documents it records. The outdated-site question depends on both the second argument and the
 * stored OldHTML setting, and a missing file leads to a message instead of an opened document.
 * Records pile up over the calls of a test until Clear, so the lists count several calls together.
 */
#include "generator/view_site.h"

#include <gmock/gmock.h>

#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* kOutdated =
    "FAQ contents or settings have changed, so your FAQ HTML may be out of date.\r\n"
    "Click OK to view anyway or click CANCEL then click &Create to bring your FAQ HTML up to "
    "date.";

class ViewSiteTest : public testing::SiteTest {};

TEST_F(ViewSiteTest, AnOutdatedSiteIsShownOnlyAfterTheUserAgrees) {
  root.Write("faq/HTML/index.html", "x");
  Set("App", "OldHTML", "1");
  host.QueueAnswer(Answer::Cancel, "Outdated HTML!");
  ViewMeNow(*app, true, "");
  EXPECT_THAT(host.Questions(), ElementsAre(kOutdated));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), IsEmpty());

  host.QueueAnswer(Answer::OK, "Outdated HTML!");
  ViewMeNow(*app, true, "");
  // Without the warning nothing is asked.
  ViewMeNow(*app, false, "");
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument),
              ElementsAre(app->Context.IndexPath, app->Context.IndexPath));

  // Forgets the earlier question, so the empty list below can only speak for the call that
  // follows.
  host.Clear();
  Set("App", "OldHTML", "0");
  ViewMeNow(*app, true, "");
  EXPECT_THAT(host.Questions(), IsEmpty());
}

TEST_F(ViewSiteTest, MissingPagesAreNamed) {
  // No page exists yet; an empty page name stands for the index file.
  ViewMeNow(*app, false, "");
  const std::string page = project + "HTML/FAQ00001.htm";
  ViewMeNow(*app, false, page);
  EXPECT_THAT(host.Messages(),
              ElementsAre("FAQ index file: " + app->Context.IndexPath +
                              " not found.  Click &Create to generate it, then try again.",
                          page + " not found.  Re-generate it, then try again."));
  root.Write("faq/HTML/FAQ00001.htm", "x");
  ViewMeNow(*app, false, page);
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(page));
}

}  // namespace
}  // namespace tavrik
