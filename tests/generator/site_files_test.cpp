// The site's search index and script, its structured data and canonical
// links, and its sitemap and robots.txt, made by Create on fixture projects
// and read back by Python's own JSON and XML parsers.
#include <gmock/gmock.h>

#include "core/files.h"
#include "core/text.h"
#include "generator/generation.h"
#include "generator/search_index.h"
#include "generator/site_placeholders.h"
#include "site_fixture.h"
#include "support/file_checks.h"
#include "support/run_program.h"

namespace tavrik {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::SiteTest;

using Records = std::vector<std::vector<std::string>>;

// Python prints what it parsed: fields ended by \x1f, records by \x1e.
Records RunPython(const char* script, const std::string& path) {
  // The path follows the script on the command line, so the script finds it in sys.argv[1].
  const testing::ProgramResult r =
      testing::RunProgram(std::vector<std::string>{"/usr/bin/python3", "-c", script, path});
  // A failed assert in the script ends Python with a nonzero status, and its traceback is shown
  // here. EXPECT is used because ASSERT can't return from a function that has a result.
  EXPECT_EQ(r.status, 0) << r.err;
  Records records;
  // The output "a\x1fb\x1f\x1e" gives one record with the fields "a" and "b". Both marks end an
  // item and don't separate two, so an empty field is kept as "". The loop relies on out() closing
  // each record with \x1e.
  for (std::size_t start = 0; start < r.out.size();) {
    const std::size_t end = r.out.find('\x1e', start);
    std::vector<std::string> fields;
    for (std::size_t f = start; f < end;) {
      const std::size_t stop = r.out.find('\x1f', f);
      fields.push_back(r.out.substr(f, stop - f));
      f = stop + 1;
    }
    records.push_back(fields);
    start = end + 1;
  }
  return records;
}

// newline='' keeps CRLF as it is in the file, which the check of the index's last characters
// needs. Writing encoded bytes to the buffer makes the output UTF-8 whatever the locale is.
constexpr const char* kPythonPrelude =
    "import json, sys\n"
    "def out(*fields):\n"
    "    sys.stdout.buffer.write(''.join(f + '\\x1f' for f in fields).encode() + b'\\x1e')\n"
    "text = open(sys.argv[1], encoding='utf-8', newline='').read()\n";

// The index: one statement that sets the list, each element q, u, t.
Records SearchIndex(const std::string& path) {
  // The slice drops the assignment in front and the last three characters, ";", CR and LF, so that
  // json.loads gets just the list. The sorted keys must match exactly, so an extra field fails as
  // well.
  static const std::string script = std::string(kPythonPrelude) +
                                    "head = 'window.TAVRIK_SEARCH_INDEX='\n"
                                    "assert text.startswith(head) and text.endswith('];\\r\\n')\n"
                                    "for e in json.loads(text[len(head):-3]):\n"
                                    "    assert sorted(e) == ['q', 't', 'u']\n"
                                    "    out(e['q'], e['u'], e['t'])\n";
  return RunPython(script.c_str(), path);
}

// The page's one FAQPage block: each question's name and answer text.
Records FaqPageData(const std::string& path) {
  // The block is cut at the first "</script>" after the opening tag, as a browser would do. An
  // answer that brought its own end tag in unescaped would leave broken JSON, and json.loads would
  // fail.
  static const std::string script =
      std::string(kPythonPrelude) +
      "open_tag = '<script type=\"application/ld+json\">'\n"
      "assert text.count(open_tag) == 1\n"
      "data = json.loads(text.split(open_tag)[1].split('</script>')[0])\n"
      "assert data['@context'] == 'https://schema.org' and data['@type'] == 'FAQPage'\n"
      "for q in data['mainEntity']:\n"
      "    assert q['@type'] == 'Question' and q['acceptedAnswer']['@type'] == 'Answer'\n"
      "    out(q['name'], q['acceptedAnswer']['text'])\n";
  return RunPython(script.c_str(), path);
}

// The sitemap's pages: address and date.
Records Sitemap(const std::string& path) {
  // Going through an XML parser also proves that the file is well formed. A url without a loc or
  // lastmod raises an error and so fails the check on the status.
  static const std::string script =
      std::string(kPythonPrelude) +
      "from xml.dom import minidom\n"
      "root = minidom.parse(sys.argv[1]).documentElement\n"
      "assert root.tagName == 'urlset'\n"
      "assert root.getAttribute('xmlns') == 'http://www.sitemaps.org/schemas/sitemap/0.9'\n"
      "value = lambda url, tag: url.getElementsByTagName(tag)[0].firstChild.data\n"
      "for url in root.getElementsByTagName('url'):\n"
      "    out(value(url, 'loc'), value(url, 'lastmod'))\n";
  return RunPython(script.c_str(), path);
}

std::vector<std::string> Column(const Records& records, std::size_t column) {
  std::vector<std::string> values;
  // at() throws when a record is too short, which fails the test where [] would read past the end.
  for (const auto& r : records) values.push_back(r.at(column));
  return values;
}

// One line ends in CRLF and the other in LF, so a copy that changed line ends would differ.
constexpr const char* kSearchScript = "/* the search script */\r\nvar x = 1;\n";

class SiteFilesTest : public SiteTest {
 protected:
  // A heading, a held question, and questions whose texts hold quotes,
  // markup, "</script>", line breaks and text beyond ASCII; the full-FAQ
  // link.
  void MakeFaq() {
    // FAQ00003 stands at index 3, which a later test selects. The part after "|" is its
    // sub-question.
    SetEntries({{"Getting started", "@Level 1 Heading"},
                {"Say \"hi\" & <b>bye</b>?", "FAQ00001"},
                {"*Held question", "FAQ00002"},
                {"Caf\xC3\xA9 cr\xC3\xA8me?|Sub", "FAQ00003"},
                {"Scripts", "FAQ00004"},
                {"Long", "FAQ00005"},
                {"The whole FAQ", "@MAKEFULLFAQ"}});
    WriteFaq("FAQ00001.TXT",
             "First line\r\nsecond \"quoted\" line\r\n\r\n<ul>\r\n<li>One &amp; two</li>\r\n"
             "</ul>\r\n");
    WriteFaq("FAQ00002.TXT", "Not ready.\r\n");
    // The "e" that ends "brûlée" is written as \x65, because a plain "e" right after \xA9 would be
    // read as one more hex digit of that escape.
    WriteFaq("FAQ00003.TXT", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xE2\x80\x94 tr\xC3\xA8s.\r\n");
    WriteFaq("FAQ00004.TXT",
             "Write </script><script>alert(1)</script> here.\r\nTab\there: :TITLE:.\r\n");
    std::string longAnswer;
    // Each "é" takes two bytes, so 400 of them are 800 bytes. An excerpt cut by bytes would come
    // out shorter than one cut by characters.
    for (int k = 0; k < 400; ++k) longAnswer += "\xC3\xA9";
    WriteFaq("FAQ00005.TXT", longAnswer + "\r\n");
  }
  // Adds `text` before the first `marker` of a template of the FAQ folder.
  void AddToTemplate(const std::string& name, const std::string& marker, const std::string& text) {
    std::string tpl = root.Read("faq/FAQ/" + name);
    // The marker has to be in the template: insert at npos throws, which ends the test instead of
    // leaving the placeholder out unnoticed.
    tpl.insert(tpl.find(marker), text);
    WriteFaq(name, tpl);
  }
  // The names are in mixed letter case on purpose, as templates may write them in any. Call it
  // after MakeFaq and before Generate, which reads the templates.
  void UseEveryPlaceholder() {
    AddToTemplate("MAIN.TPL", "</body>", ":searchbox:\r\n");
    for (const char* name : {"MAIN.TPL", "ANSWER.TPL", "FULLFAQ.TPL"}) {
      AddToTemplate(name, "</head>", ":Canonical:\r\n:FaqJsonLd:\r\n");
    }
  }
  // Kept apart from the placeholders so that a test can ask for a search box while the script is
  // absent.
  void InstallSearchScript() { root.Write("data/tavrik/SEARCH/search.js", kSearchScript); }
  bool Generate(GenerationScope scope = GenerationScope::WholeSite) {
    return MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, scope);
  }
  std::string HtmlPath(const std::string& name) { return project + "HTML/" + name; }
};

TEST_F(SiteFilesTest, TheIndexListsTheMainPagesQuestionsAsPlainText) {
  MakeFaq();
  UseEveryPlaceholder();
  InstallSearchScript();
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(), IsEmpty());
  EXPECT_EQ(Page("search.js"), kSearchScript);
  const std::string index = Page("search-index.js");
  // Looks at the raw file, before JSON turns escapes back: FAQ00004's answer holds "</script>",
  // and no end tag of any kind may stand in the index as it is.
  EXPECT_THAT(index, Not(HasSubstr("</")));
  const Records records = SearchIndex(HtmlPath("search-index.js"));
  // Four of the seven entries are listed: the heading, the held question and the full-FAQ link are
  // left out. Tags and the sub-question are gone from the names.
  EXPECT_THAT(Column(records, 0),
              ElementsAre("Say \"hi\" & bye?", "Caf\xC3\xA9 cr\xC3\xA8me?", "Scripts", "Long"));
  EXPECT_THAT(Column(records, 1),
              ElementsAre("FAQ00001.htm", "FAQ00003.htm", "FAQ00004.htm", "FAQ00005.htm"));
  std::string excerpt;
  for (std::size_t k = 0; k < kSearchExcerptLength; ++k) excerpt += "\xC3\xA9";
  // Tags are removed, and a script element goes with its content, so "alert(1)" is missing.
  // "&amp;" becomes "&", line breaks and tabs become single spaces, and :TITLE: is already
  // replaced by its value.
  EXPECT_THAT(Column(records, 2),
              ElementsAre("First line second \"quoted\" line One & two",
                          "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xE2\x80\x94 tr\xC3\xA8s.",
                          "Write here. Tab here: Your FAQ Page Title.", excerpt));
  // The search box is on the main page only.
  EXPECT_THAT(Page("index.html"), HasSubstr(SearchBoxMarkup()));
}

TEST_F(SiteFilesTest, EachPageCarriesThePairsItShows) {
  MakeFaq();
  UseEveryPlaceholder();
  ASSERT_TRUE(Generate());
  // The held FAQ00002 has no page, so it isn't in this list.
  for (const char* page : {"FAQ00001.htm", "FAQ00003.htm", "FAQ00004.htm", "FULLFAQ.htm"}) {
    const Records pairs = FaqPageData(HtmlPath(page));
    // Each answer's text is the HTML the page shows.
    for (const auto& pair : pairs) EXPECT_THAT(Page(page), HasSubstr(pair.at(1))) << page;
  }
  const Records own = FaqPageData(HtmlPath("FAQ00004.htm"));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0][0], "Scripts");
  // JSON parsing has undone the escaping, so the answer reads here as it was written.
  EXPECT_THAT(own[0][1], HasSubstr("Write </script><script>alert(1)</script> here."));
  EXPECT_THAT(own[0][1], HasSubstr("Your FAQ Page Title"));
  // The block ends once, where it should; the answer's own "</script>"
  // is escaped in it.
  const std::string page = Page("FAQ00004.htm");
  const std::size_t block = page.find("application/ld+json");
  // The block's own end tag is followed by a line break, the answer's two by "<script>" and "
  // here.". Both searches give the same position just when no end tag of the answer comes first.
  EXPECT_EQ(page.find("</script>", block), page.find("</script>\r\n", block));

  // The full-FAQ page carries all the pairs in list order, while the page of one answer carries
  // its own alone.
  EXPECT_THAT(Column(FaqPageData(HtmlPath("FULLFAQ.htm")), 0),
              ElementsAre("Say \"hi\" & bye?", "Caf\xC3\xA9 cr\xC3\xA8me?", "Scripts", "Long"));
  EXPECT_THAT(Column(FaqPageData(HtmlPath("FAQ00003.htm")), 0),
              ElementsAre("Caf\xC3\xA9 cr\xC3\xA8me?"));
  // The main page shows no answers: no block, and no canonical link without
  // a site address.
  EXPECT_THAT(Page("index.html"), Not(HasSubstr("ld+json")));
  // The template does hold the placeholder, so both the link and a leftover of its name are ruled
  // out. The leftover is looked for in upper case, the form known names are brought into.
  EXPECT_THAT(Page("index.html"), Not(HasSubstr("canonical")));
  EXPECT_THAT(Page("index.html"), Not(HasSubstr(":CANONICAL:")));
}

TEST_F(SiteFilesTest, AProjectThatUsesNoneWritesNoFileOfThem) {
  MakeFaq();
  ASSERT_TRUE(Generate());
  // The templates hold none of the placeholders and no site address is set, so the folder must
  // contain the pages and nothing else.
  EXPECT_THAT(testing::AllEntries(project + "HTML"),
              ElementsAre("FAQ00001.htm", "FAQ00003.htm", "FAQ00004.htm", "FAQ00005.htm",
                          "FULLFAQ.htm", "index.html"));
  // The state kept for the sitemap's dates lies in the project folder, outside HTML, so the
  // listing above wouldn't show it.
  EXPECT_FALSE(root.Exists("faq/SITEMAP.STATE"));
}

TEST_F(SiteFilesTest, AMissingSearchScriptIsToldAndTheRunGoesOn) {
  MakeFaq();
  UseEveryPlaceholder();
  // The missing file is no reason to fail: Create returns true, writes the index and marks the
  // pages as current.
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(),
              ElementsAre("The search box on your pages needs the program's file "
                          "SEARCH/search.js, which can't be found.\r\nYour pages were made "
                          "without search.js; please reinstall Tavrik."));
  EXPECT_TRUE(HasPage("search-index.js"));
  EXPECT_FALSE(HasPage("search.js"));
  EXPECT_EQ(Setting("App", "OldHTML"), "0");
}

TEST_F(SiteFilesTest, TheSitemapListsThePagesWithTheDayTheirContentChanged) {
  MakeFaq();
  UseEveryPlaceholder();
  InstallSearchScript();
  Set("WebSite", "SiteURL", " https://www.example.com/faq");
  // Adds linklist.htm, which comes last in the sitemap.
  Set("App", "MakeLinkList", "1");
  ASSERT_TRUE(Generate());
  const std::string site = "https://www.example.com/faq/";
  std::vector<std::string> pages;
  for (const char* name : {"index.html", "FAQ00001.htm", "FAQ00003.htm", "FAQ00004.htm",
                           "FAQ00005.htm", "FULLFAQ.htm", "linklist.htm"}) {
    pages.push_back(site + name);
  }
  Records records = Sitemap(HtmlPath("sitemap.xml"));
  EXPECT_THAT(Column(records, 0), ElementsAreArray(pages));
  // On the first run there are no earlier dates to keep, so all seven pages get the same day.
  EXPECT_THAT(Column(records, 1), Each(std::string("2026-12-22")));
  EXPECT_EQ(Page("robots.txt"),
            "User-agent: *\r\nAllow: /\r\nSitemap: https://www.example.com/faq/sitemap.xml\r\n");
  EXPECT_THAT(Page("FAQ00003.htm"),
              HasSubstr("<link rel=\"canonical\" href=\"" + site + "FAQ00003.htm\">"));

  // Two weeks on, one answer changed: its page and the full-FAQ page get
  // the new day, the others keep theirs.
  app->clock = [] { return DateTime{2027, 1, 5, 9, 0, 0}; };
  WriteFaq("FAQ00003.TXT", "Changed.\r\n");
  ASSERT_TRUE(Generate());
  records = Sitemap(HtmlPath("sitemap.xml"));
  EXPECT_THAT(Column(records, 0), ElementsAreArray(pages));
  // The new day stands at the third and sixth places, FAQ00003.htm and FULLFAQ.htm. The main page
  // shows no answers, so it keeps its old day although this run covered the whole site.
  EXPECT_THAT(Column(records, 1),
              ElementsAre("2026-12-22", "2026-12-22", "2027-01-05", "2026-12-22", "2026-12-22",
                          "2027-01-05", "2026-12-22"));
}

TEST_F(SiteFilesTest, ARobotsFileOfTheUsersOwnStaysAsItIs) {
  MakeFaq();
  Set("WebSite", "SiteURL", "https://www.example.com/");
  // The first run writes robots.txt for the first address; the second has to recognise that file
  // as Create's own to be free to replace it.
  ASSERT_TRUE(Generate());
  // Create's own file follows the address; once changed it is the user's.
  Set("WebSite", "SiteURL", "https://faq.example.com/");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(Page("robots.txt"), HasSubstr("Sitemap: https://faq.example.com/sitemap.xml"));
  root.Write("faq/HTML/robots.txt", "User-agent: *\r\nDisallow: /private/\r\n");
  ASSERT_TRUE(Generate());
  // The user's text is left alone byte for byte, while the sitemap is still written with the
  // current address.
  EXPECT_EQ(Page("robots.txt"), "User-agent: *\r\nDisallow: /private/\r\n");
  EXPECT_THAT(Page("sitemap.xml"), HasSubstr("https://faq.example.com/index.html"));
}

TEST_F(SiteFilesTest, OneEntrysCreateUpdatesItsIndexElementAndSitemapDate) {
  MakeFaq();
  UseEveryPlaceholder();
  InstallSearchScript();
  Set("WebSite", "SiteURL", "https://www.example.com/");
  ASSERT_TRUE(Generate());
  app->clock = [] { return DateTime{2027, 1, 5, 9, 0, 0}; };
  // This answer changes on disk but isn't the selected entry, so the old text must survive in the
  // index.
  WriteFaq("FAQ00001.TXT", "Not written again.\r\n");
  WriteFaq("FAQ00003.TXT", "Rewritten.\r\n");
  // A question added since the whole site was made.
  SetEntries({{"Getting started", "@Level 1 Heading"},
              {"Say \"hi\" & <b>bye</b>?", "FAQ00001"},
              {"*Held question", "FAQ00002"},
              {"Caf\xC3\xA9 cr\xC3\xA8me?|Sub", "FAQ00003"},
              {"New one", "FAQ00006"},
              {"Scripts", "FAQ00004"},
              {"Long", "FAQ00005"},
              {"The whole FAQ", "@MAKEFULLFAQ"}});
  WriteFaq("FAQ00006.TXT", "Fresh.\r\n");
  // Index 3 is FAQ00003, counting the heading and the held question; the new question follows it
  // at 4.
  app->ListIndex = 3;
  ASSERT_TRUE(Generate(GenerationScope::OnlyCurrent));

  const Records index = SearchIndex(HtmlPath("search-index.js"));
  // The elements follow the present order of the entries, so FAQ00006 comes between its neighbours
  // and not at the end.
  EXPECT_THAT(Column(index, 1), ElementsAre("FAQ00001.htm", "FAQ00003.htm", "FAQ00006.htm",
                                            "FAQ00004.htm", "FAQ00005.htm"));
  EXPECT_EQ(Column(index, 2)[0], "First line second \"quoted\" line One & two");
  EXPECT_EQ(Column(index, 2)[1], "Rewritten.");
  // An entry that has no element yet gets one from its answer file, even though this run doesn't
  // make its page.
  EXPECT_EQ(Column(index, 2)[2], "Fresh.");
  // FAQ00006 has no page yet, so the sitemap leaves it out.
  const Records sitemap = Sitemap(HtmlPath("sitemap.xml"));
  EXPECT_THAT(
      Column(sitemap, 0),
      ElementsAre("https://www.example.com/index.html", "https://www.example.com/FAQ00001.htm",
                  "https://www.example.com/FAQ00003.htm", "https://www.example.com/FAQ00004.htm",
                  "https://www.example.com/FAQ00005.htm", "https://www.example.com/FULLFAQ.htm"));
  // index.html and FAQ00003.htm get the new day. FULLFAQ.htm keeps the old one although FAQ00003's
  // answer has changed, unlike after a run over the whole site.
  EXPECT_THAT(Column(sitemap, 1), ElementsAre("2027-01-05", "2026-12-22", "2027-01-05",
                                              "2026-12-22", "2026-12-22", "2026-12-22"));
}

}  // namespace
}  // namespace tavrik
