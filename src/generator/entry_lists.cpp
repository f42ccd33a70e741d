/*
 * Turns the FAQ's entry list into index files. Both writers walk app.List in its own order, drop
 * what Listed refuses, build the output in memory and write it only after the loop. The link
 * list's HTML and text forms grow side by side in one loop, so they hold the same entries.
 */
#include "generator/entry_lists.h"

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"
#include "generator/answer_pages.h"
#include "generator/site_settings.h"

namespace tavrik {

namespace {

// Entries whose reference line is not a plain file name get no page, so no
// list names one either.
bool Listed(const FaqEntry& entry) {
  return !entry.IsQuestion() || IsSafeAnswerName(entry.ReferenceLine);
}

// Both link list files take their base name from here: with an empty LinkListName and "htm" as
// AnswerExt they are "linklist.htm" and "linklist.txt".
std::string LinkListBase(const SiteSettings& settings) {
  return settings.LinkListName.empty() ? "linklist" : settings.LinkListName;
}

}  // namespace

std::string LinkListPageName(const SiteSettings& settings, const ProjectContext& context) {
  return LinkListBase(settings) + "." + context.AnswerExt;
}

void MakeLinkList(AppState& app, const SiteSettings& settings, OutputFolder& folder) {
  const ProjectContext& c = app.Context;
  const std::string base = LinkListBase(settings);
  std::string page = "<html>\r\n<head>\r\n</head>\r\n<body>\r\n";
  std::string text = "<pre>\r\n";
  for (const FaqEntry& entry : app.List) {
    if (!Listed(entry)) continue;
    if (!entry.IsQuestion()) {
      page += "\r\n<h3>" + entry.ListText() + "</h3>\r\n\r\n";
      text += "\r\n" + entry.ListText() + "\r\n\r\n";
      continue;
    }
    // Headings have already gone out above, so one whose questions are all held still appears.
    if (entry.IsHeld()) continue;
    // Nothing is put between prefix and name, so the prefix must bring its own slash: "faq/",
    // "setup" and "htm" give "faq/setup.htm".
    std::string address = settings.UrlPrefix;
    address += entry.ReferenceLine;
    address += ".";
    address += c.AnswerExt;
    std::string link = "<a href=\"";
    link += address;
    link += "\">";
    link += address;
    link += "</a>";
    page += "<p>" + entry.Text + "<br>\r\n" + link + "</p>\r\n";
    text += entry.Text + "\r\n" + link + "\r\n\r\n";
  }
  page += "\r\n</body>\r\n</html>\r\n";
  text += "\r\n</pre>\r\n";
  WriteOutputPage(folder, LinkListPageName(settings, c), std::move(page));
  WriteOutputPage(folder, base + ".txt", std::move(text));
}

void WriteFaqListPage(AppState& app, OutputFolder& folder) {
  const ProjectContext& c = app.Context;
  std::string page = "<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n<pre>\r\n";
  page += "Answer file\tQuestion\r\n===========\t========\r\n";
  for (const FaqEntry& entry : app.List) {
    if (!Listed(entry)) continue;
    // IsHeld is not asked here, so a held question keeps its row.
    if (entry.IsQuestion()) {
      page += entry.ReferenceLine + "." + c.AnswerExt + entry.ListText() + "\r\n";
    } else {
      page += "<b>" + entry.ListText() + "</b>\r\n";
    }
  }
  page += "</pre>\r\n</body>\r\n</html>\r\n";
  folder.Write("FAQList." + c.AnswerExt, page, Durability::Fast);
}

}  // namespace tavrik
