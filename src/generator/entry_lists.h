// Files that list the FAQ's entries without a template: the link lists (an
// HTML page and a text file with the full address of every answer page) and
// the FAQList page. They get no page pass.
#pragma once

#include <string>

namespace tavrik {

class OutputFolder;
struct AppState;
struct ProjectContext;
struct SiteSettings;

// LinkListName (or "linklist") + "." + AnswerExt: the HTML link list.
std::string LinkListPageName(const SiteSettings& settings, const ProjectContext& context);

// Writes LinkListName + "." + AnswerExt and the same name with ".txt" into
// the output folder, from the main window's list. Raises AppError.
void MakeLinkList(AppState& app, const SiteSettings& settings, OutputFolder& folder);

// Writes "FAQList." + AnswerExt into the output folder: every entry of the
// main window's list, held ones included, with its answer page name.
// Raises AppError.
void WriteFaqListPage(AppState& app, OutputFolder& folder);

}  // namespace tavrik
