/*
 * Writes the site's extra files once the run has made its pages. It works from what the run
 * gathered: whether a page used the search box, the main page's questions, finished index elements
 * and page hashes, so WriteSiteFiles has to come after the page writes. Index elements are reused
 * where possible and made from answer files otherwise. The sitemap and robots.txt share one record
 * on disk, read before both and written after both, which carries page hashes and the robots.txt
 * hash from run to run.
 */
#include "generator/site_output.h"

#include <cstdio>
#include <unordered_set>

#include "core/app_state.h"
#include "core/content_hash.h"
#include "core/files.h"
#include "core/text.h"
#include "generator/entry_lists.h"
#include "generator/fast_replace.h"
#include "generator/placeholders.h"
#include "generator/site_placeholders.h"
#include "generator/sitemap.h"
#include "generator/web_text.h"

namespace tavrik {

namespace {

// The whole reference line is the name, unlike AnswerPageName, which puts the project's base name
// in front of the entry number.
std::string PageNameOf(const ProjectContext& c, std::string_view referenceLine) {
  return std::string(referenceLine) + "." + c.AnswerExt;
}

// The element of a question made from its answer file, whose include
// messages its page has shown already.
SearchIndexLine MadeAgain(GenerationRun& run, const MainPageQuestion& q) {
  const QuestionFacts entry{q.QuestionLine, q.ReferenceLine, q.AnswerPath};
  // An answer file that can't be read counts as empty text, so the question still gets its element
  // in the index.
  const AnswerInProgress answer =
      AnswerToHtml(run.app, run.scope, TryReadFileBytes(q.AnswerPath).value_or(std::string()),
                   IncludeMessages::KeepOnly);
  return SearchLineOf(run, entry, answer.html, q.Position);
}

std::vector<SearchIndexLine> IndexLines(GenerationRun& run) {
  std::unordered_map<std::string, SearchIndexLine> old;
  // A whole-site run ignores the old index: an element it did not make itself is made from the
  // answer file, so nothing outdated is carried over.
  if (run.onlyCurrent) {
    const std::optional<std::string> bytes =
        TryReadFileBytes(run.htmlFiles->PathOf(kSearchIndexName));
    if (bytes) old = ReadSearchIndex(*bytes);
  }
  const ProjectContext& c = run.app.Context;
  std::vector<SearchIndexLine> lines;
  lines.reserve(run.mainQuestions.size());
  for (const MainPageQuestion& q : run.mainQuestions) {
    // Elements made in this run win over those of the old index. They are moved out of the run, so
    // this function can be called once per run.
    if (const auto made = run.searchLines.find(q.ReferenceLine); made != run.searchLines.end()) {
      lines.push_back(std::move(made->second));
    } else if (const auto kept = old.find(JsonString(PageAddress(PageNameOf(c, q.ReferenceLine))));
               kept != old.end()) {
      lines.push_back(std::move(kept->second));
    } else {
      lines.push_back(MadeAgain(run, q));
    }
  }
  return lines;
}

void WriteSearchFiles(GenerationRun& run) {
  AppState& app = run.app;
  SetLabel(app, "Writing search index");
  // Written before the script is looked up, so the index is up to date even when the script is
  // missing.
  run.htmlFiles->Write(kSearchIndexName, SearchIndexScript(IndexLines(run)), Durability::Fast);
  const std::optional<std::string> script = app.paths.FindDataFile(kSearchScriptData);
  if (!script) {
    app.host.ShowMessage(std::string("The search box on your pages needs the program's file ") +
                             kSearchScriptData + ", which can't be found." + kCrLf +
                             "Your pages were made without " + kSearchScriptName +
                             "; please reinstall Tavrik.",
                         kProgramTitle);
    return;
  }
  run.htmlFiles->Write(kSearchScriptName, ReadFileBytes(*script), Durability::Fast);
}

std::string Today(const AppServices& app) {
  const DateTime now = app.Now();
  char text[16];
  // Zero padding gives a fixed width: month 3 and day 5 become "03-05". A four-digit year makes 10
  // characters, which fit the buffer with their end mark.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

// The pages of the site that the sitemap may list, in its order.
std::vector<std::string> SitePageNames(const GenerationRun& run, bool fullFaqRequested) {
  const ProjectContext& c = run.app.Context;
  // The list may hold a name twice or a page that was not written; WriteSitemap drops both.
  std::vector<std::string> names{c.IndexFileName};
  for (const MainPageQuestion& q : run.mainQuestions) {
    names.push_back(PageNameOf(c, q.ReferenceLine));
  }
  if (fullFaqRequested) names.push_back("FULLFAQ." + c.AnswerExt);
  if (run.settings.MakeLinkList) names.push_back(LinkListPageName(run.settings, c));
  return names;
}

// The page's content hash: as the run wrote it, else as recorded for a
// page the run did not write, else read from the folder.
std::uint64_t PageHash(const GenerationRun& run, const SiteRecord& record, const std::string& name,
                       bool writtenUnhashed) {
  if (const auto made = run.pageHashes.find(name); made != run.pageHashes.end()) {
    return made->second;
  }
  // For a page written without keeping its hash, the recorded one describes the earlier content,
  // so it is passed over and the file itself is hashed.
  if (const SiteRecord::Page* page = record.Find(name); page && !writtenUnhashed) {
    return page->hash;
  }
  return HashFile(run.htmlFiles->PathOf(name));
}

void WriteRobots(GenerationRun& run, SiteRecord& record) {
  OutputFolder& folder = *run.htmlFiles;
  // A file without a recorded hash, or whose hash differs, is taken as the user's. Forgetting the
  // hash keeps it so in later runs, even if its text returns to what was once written here; once
  // the file is deleted, the next run writes it again.
  if (folder.Exists(kRobotsName) &&
      !(record.robots && HashFile(folder.PathOf(kRobotsName)) == *record.robots)) {
    record.robots.reset();
    return;
  }
  const std::string text = RobotsTxt(run.settings.SiteUrl);
  folder.Write(kRobotsName, text, Durability::Fast);
  // Later compared with HashFile of the written file, so both functions have to give the same
  // value for the same bytes.
  record.robots = HashBytes(text);
}

void WriteSitemap(GenerationRun& run, bool fullFaqRequested) {
  AppState& app = run.app;
  SetLabel(app, "Writing sitemap");
  const std::string recordPath = app.Context.ProjectDir + kSiteRecordName;
  SiteRecord record = SiteRecord::Read(recordPath);
  const std::string today = Today(app);
  // The link lists are written at the start of a whole-site run, not
  // through the page writes that keep hashes.
  const std::string linkList = !run.onlyCurrent && run.settings.MakeLinkList
                                   ? LinkListPageName(run.settings, app.Context)
                                   : std::string();
  std::vector<PageDate> pages;
  std::unordered_set<std::string> listed;
  for (const std::string& name : SitePageNames(run, fullFaqRequested)) {
    // Names are compared with letter case folded, so two that differ only in case are listed once,
    // in the spelling that came first.
    if (!listed.insert(FoldCase(name)).second || !run.htmlFiles->Exists(name)) continue;
    const std::uint64_t hash = PageHash(run, record, name, name == linkList);
    pages.push_back({name, record.Settle(name, hash, today)});
  }
  // Pages no longer listed leave the record, so one that comes back later is treated as new.
  record.KeepOnly(pages);
  run.htmlFiles->Write(kSitemapName, SitemapXml(run.settings.SiteUrl, pages), Durability::Fast);
  WriteRobots(run, record);
  // Comes last because WriteRobots changes the record too. If a write before it raises, the record
  // on disk keeps its earlier state.
  record.Write(recordPath);
}

}  // namespace

bool HoldsSearchBox(std::string_view text) {
  return ContainsNoCaseFast(text, kSearchBoxPlaceholder);
}

SearchIndexLine SearchLineOf(GenerationRun& run, const QuestionFacts& entry,
                             std::string_view answerHtml, int position) {
  // Set before ShownPair, which gets the context as well as the pair. The pair holds a view of
  // this very string, so it must not change until the call returns.
  run.page.currentQuestion = QuestionText(entry.QuestionLine);
  const FaqPair shown =
      ShownPair(run.app, run.page, PagePair{run.page.currentQuestion, answerHtml}, position);
  return MakeSearchIndexLine(shown.question, PageNameOf(run.app.Context, entry.ReferenceLine),
                             shown.answerHtml);
}

void WriteSiteFiles(GenerationRun& run, bool fullFaqRequested) {
  // The two parts are independent: a site without an address still gets its search files, and one
  // without a search box its sitemap.
  if (run.use.searchBox) WriteSearchFiles(run);
  if (!run.settings.SiteUrl.empty()) WriteSitemap(run, fullFaqRequested);
}

}  // namespace tavrik
