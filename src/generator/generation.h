// Turning the open project into its web site.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppState;
struct ProjectContext;
class OutputFolder;

// Whether the user is asked before the result of a run is shown.
enum class ViewPrompt { Ask, ShowAtOnce };
// What a run writes: every page, or the main page and the selected entry's
// answer page.
enum class GenerationScope { WholeSite, OnlyCurrent };

// Generates the site. Names that the settings give for pages must be plain
// file names, and the HTML folder one of its own (not the FAQ folder or a
// folder inside it, not a folder that holds the project folder); pages are
// written only into it, and never over one of the project's own files.
// A page is replaced only when its new text is complete, so a run that
// fails part-way leaves the old pages it had not reached as they were.
// Reports under "frmMAIN:MakeTemplateFAQ". True when the run reached its
// end.
bool MakeTemplateFAQ(AppState& app, ViewPrompt viewPrompt, GenerationScope scope);

// The refusal of `htmlDir` as the HTML folder of the project `c` names:
// the pages of a run replace whatever files of their names are there, so
// the folder must be one of its own, not the file-system root, the FAQ
// folder or a folder inside it, nor a folder that holds the project folder.
// The message that says which, or an empty text when the folder may be
// used. The folder need not exist yet.
std::string HtmlFolderRefusal(const ProjectContext& c, std::string_view htmlDir);

// The end of a successful run: gives the windows back and offers the page.
void DoneWannaView(AppState& app, ViewPrompt viewPrompt, GenerationScope scope,
                   const std::string& page);
// Closes the progress window and gives the main and find windows back.
void LosefrmCreatingHTML(AppState& app);

// Removes the page `name` from the output folder; a missing page is no
// error. A read-only page goes like any other, since removing a file takes
// the folder's permission, not the file's. Raises AppError 75, with the
// page and the system's reason, when the page cannot be removed.
void DeleteOutputFile(OutputFolder& folder, std::string_view name);

}  // namespace tavrik
