/*
 * Loads the open project's settings into app.Context and brings the main window in line with them.
 * ReadINI does the work in one pass: it fills the placeholder list, applies the switches, settles
 * the output paths, loads the tag table and ends with the window and editor options. Later steps
 * use earlier results, so the order matters. Settings that come back empty get a default, and some
 * of these defaults are written back to the project file.
 */
#include "core/project_settings.h"

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tag_tables.h"

namespace tavrik {

namespace {

// "1" sets the flag, "0" clears it, anything else leaves it alone.
bool ApplySwitch(const std::string& value, bool& flag) {
  // The result is true for "1" even when the flag was already set; ReadINI uses it to announce
  // debugging.
  if (value == "1") {
    flag = true;
    return true;
  }
  if (value == "0") flag = false;
  return false;
}

}  // namespace

// An output folder given without a folder of its own lies inside the
// project; one given as an absolute path is used as written. A relative path
// with folders is taken inside the project as well, rather than against
// whatever folder happens to be current.
std::string HtmlFolderOf(std::string_view projectDir, std::string_view htmlDirSetting) {
  // projectDir must end with a separator, since the setting is appended directly. With "/p/", an
  // empty setting gives "/p/HTML/", "out/web" gives "/p/out/web/" and "/srv/w" gives "/srv/w/".
  std::string htmlDir(htmlDirSetting);
  if (htmlDir.empty()) {
    htmlDir = std::string(projectDir) + "HTML";
  } else if (htmlDir[0] != kPathSeparator) {
    htmlDir = std::string(projectDir) + htmlDir;
  }
  return WithTrailingSeparator(htmlDir);
}

void InitThingies(AppState& app) {
  RunReported(app, "InitThingies", [&] {
    // The assignment replaces the whole list, so loading another project does not pile up
    // duplicates.
    app.KnownPlaceholders = {":question:",
                             ":answer:",
                             ":answerhtmlfile:",
                             ":nextanswer:",
                             ":previousanswer:",
                             ":firstanswer:",
                             ":lastanswer:",
                             ":currentpagenumber:",
                             ":totalpages:",
                             ":homepage:",
                             ":homepage.linktext:",
                             ":title:",
                             ":heading:",
                             ":bgimage.main:",
                             ":bgimage.answer:",
                             ":font.face:",
                             ":font.size:",
                             ":nextquestion:",
                             ":previousquestion:",
                             ":mainfaq:",
                             ":metakeywords:",
                             ":metadescription:",
                             "<start>",
                             "<end>",
                             ":keywords:",
                             ":time:",
                             ":date:",
                             ":editdate:",
                             ":newtext:",
                             ":faqnumber:",
                             ":faqfilename:"};
  });
}

void ReadINI(AppState& app) {
  ProjectContext& c = app.Context;
  RunReported(app, "ReadINI", [&] {
    InitThingies(app);

    if (ApplySwitch(AppSettingString(app, "App", "Debugging"), c.DebugMode)) {
      app.host.ShowMessage("Debugging enabled", kProgramTitle);
    }
    ApplySwitch(AppSettingString(app, "App", "PowerUser"), c.PowerUser);
    // The project file is applied after the application file, so its "0" or "1" wins, while a
    // missing value keeps what was set before. The menu call below needs the final PowerUser
    // value.
    ApplySwitch(ProjectString(app, "App", "Debugging"), c.DebugMode);
    ApplySwitch(ProjectString(app, "App", "PowerUser"), c.PowerUser);

    app.view->ShowEditConfigMenu(c.PowerUser);

    c.AnswerFileBaseName = ProjectString(app, "ReallyArcaneStuff", "AnswerFileBaseName");
    if (c.AnswerFileBaseName.empty()) c.AnswerFileBaseName = "FAQ";

    c.HtmlDir = HtmlFolderOf(c.ProjectDir, ProjectString(app, "IO", "HTMLDir"));

    c.IndexFileName = ProjectString(app, "IO", "IndexFile");
    if (c.IndexFileName.empty()) {
      c.IndexFileName = "index.html";
      // The default is stored so that the project file names its main page from now on. A failed
      // write is reported by the routine itself, and loading goes on with the default.
      WriteProjectSetting(app, "IO", "IndexFile", c.IndexFileName);
    }
    c.IndexPath = c.HtmlDir + c.IndexFileName;

    if (!FolderExists(c.HtmlDir)) CreateFolder(c.HtmlDir);

    // The extension takes two lookups: Default holds the name of another key in the same section,
    // and that key holds the extension. With Default=web and web=html the result is "html"; if
    // either is missing, it is "HTM".
    const std::string extKey = ProjectString(app, "AnswerExt", "Default");
    c.AnswerExt = extKey.empty() ? std::string() : ProjectString(app, "AnswerExt", extKey);
    if (c.AnswerExt.empty()) c.AnswerExt = "HTM";

    LoadHTMLTags(app);

    // UiReady is false while the box is set from the file, so code that tests it can tell this
    // change from a user's.
    c.UiReady = false;
    const std::string onTop = ProjectString(app, "APP", "AlwaysOnTop");
    if (onTop == "1") {
      c.AlwaysOnTop = true;
      app.view->SetOnTopChecked(true);
    } else {
      c.AlwaysOnTop = false;
      app.view->SetOnTopChecked(false);
      // A missing or unknown value is stored as "0"; a value already "0" is not written again.
      if (onTop != "0") WriteProjectSetting(app, "APP", "AlwaysOnTop", "0");
    }
    c.UiReady = true;

    c.AutoLocations = ProjectString(app, "App", "AutoLocations") == "1";

    c.HtmlEditor = ProjectString(app, "App", "HTMLEditor");
    if (c.HtmlEditor.empty()) c.HtmlEditor = "(DEFAULT)";
  });
}

}  // namespace tavrik
