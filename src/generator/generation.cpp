#include "generator/generation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "content/numbering.h"
#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/answer_pages.h"
#include "generator/entry_lists.h"
#include "generator/folder_index.h"
#include "generator/full_faq.h"
#include "generator/inserts.h"
#include "generator/placeholders.h"
#include "generator/question_walk.h"
#include "generator/site_output.h"
#include "generator/table_of_contents.h"
#include "generator/template_cut.h"
#include "generator/view_site.h"

namespace tavrik {

GenerationRun::GenerationRun(AppState& appRef, ReadScope readScope)
    : app(appRef), scope(std::move(readScope)), inserts(appRef.host, scope) {}

namespace {

constexpr const char* kProcedure = "frmMAIN:MakeTemplateFAQ";
constexpr std::string_view kStartMarker = "<START>";
constexpr std::string_view kEndMarker = "<END>";

// Gives the main and find windows back when a run ends, whichever way it
// ends, unless a run that reached its end has passed that on to
// DoneWannaView.
class WindowsBack {
 public:
  explicit WindowsBack(AppState& app) : app_(app) {}
  ~WindowsBack() {
    if (held_) LosefrmCreatingHTML(app_);
  }
  WindowsBack(const WindowsBack&) = delete;
  WindowsBack& operator=(const WindowsBack&) = delete;
  void Release() { held_ = false; }

 private:
  AppState& app_;
  bool held_ = true;
};

void Message(AppState& app, const std::string& text) { app.host.ShowMessage(text, kProgramTitle); }

// Shows the message that ends a run early; the run then returns false.
bool Stop(AppState& app, const std::string& text) {
  Message(app, text);
  return false;
}

// The templates of the run as the Templates keys name them.
struct TemplatePaths {
  std::string main;
  std::string answer;
};

// "Can't locate file" for a template key that names no usable file, with
// the key and the reason on a line of their own.
bool CheckTemplate(GenerationRun& run, const char* key, const std::string& name,
                   const std::string& path, bool required) {
  if (name.empty() && !required) return true;
  const ReadScope::Lookup found = name.empty() ? ReadScope::Lookup{} : run.scope.Look(path);
  if (found.result == ReadScope::Lookup::Result::Found) return true;
  return Stop(run.app, "Can't locate file: " + std::string(kCrLf) + path + kCrLf +
                           "Please try again after ensuring that file is in correct folder." +
                           kCrLf + "[Templates] " + key + ": " +
                           (name.empty() ? std::string("not set") : found.reason));
}

bool CheckTemplates(GenerationRun& run, TemplatePaths& paths) {
  AppState& app = run.app;
  const SiteSettings& s = run.settings;
  paths.main = ResolveProjectFile(app, s.MainTemplateName);
  paths.answer = ResolveProjectFile(app, s.AnswerTemplateName);
  run.fullFaqTemplatePath = ResolveProjectFile(app, s.FullFaqTemplateName);
  if (!CheckTemplate(run, "Main", s.MainTemplateName, paths.main, true) ||
      !CheckTemplate(run, "Answer", s.AnswerTemplateName, paths.answer, true) ||
      !CheckTemplate(run, "FullFAQ", s.FullFaqTemplateName, run.fullFaqTemplatePath, false)) {
    return false;
  }
  WriteLog(app, "MakeTemplateFAQ: main template is " + paths.main);
  WriteLog(app, "MakeTemplateFAQ: answer template is " + paths.answer);
  WriteLog(app, "MakeTemplateFAQ: fullfaq template is " + run.fullFaqTemplatePath);
  return true;
}

// A page name a setting gives must stay inside the HTML folder.
bool CheckPlainName(AppState& app, const std::string& setting, const std::string& value) {
  if (IsSafeAnswerName(value)) return true;
  return Stop(app, "Can't create web pages: the setting " + setting +
                       " must be a plain file name, not \"" + value + "\"." + kCrLf +
                       "Pages are written only into the HTML folder, " + app.Context.HtmlDir);
}

// The HTML folder must be a folder of its own, and exist.
bool CheckHtmlFolder(AppState& app) {
  const ProjectContext& c = app.Context;
  const std::string refusal = HtmlFolderRefusal(c, c.HtmlDir);
  if (!refusal.empty()) return Stop(app, refusal);
  const std::string html = WithTrailingSeparator(RealPath(c.HtmlDir));
  struct stat st {};
  const int found = ::stat(html.c_str(), &st);
  if (found != 0 || !S_ISDIR(st.st_mode)) {
    throw AppError::OnFile(ErrorNumber::PathNotFound, c.HtmlDir,
                           std::strerror(found != 0 ? errno : ENOTDIR));
  }
  return true;
}

bool CheckOutput(GenerationRun& run) {
  AppState& app = run.app;
  const ProjectContext& c = app.Context;
  if (!CheckPlainName(app, "[IO] IndexFile", c.IndexFileName)) return false;
  // The extension is the value of the key that [AnswerExt] Default names.
  if (!IsSafeAnswerName(c.AnswerExt) &&
      !CheckPlainName(app, "[AnswerExt] " + ProjectString(app, "AnswerExt", "Default"),
                      c.AnswerExt)) {
    return false;
  }
  if (!run.onlyCurrent && run.settings.MakeLinkList && !run.settings.LinkListName.empty() &&
      !CheckPlainName(app, "[App] LinkListName", run.settings.LinkListName)) {
    return false;
  }
  return CheckHtmlFolder(app);
}

// The output folder, with the project's own files kept off its writes:
// those known now, and every file the run reads through its scope later.
void OpenOutputFolder(GenerationRun& run, const TemplatePaths& paths) {
  const ProjectContext& c = run.app.Context;
  OutputFolder& folder = run.htmlFiles.emplace(c.HtmlDir);
  for (const std::string& path :
       {c.ProjectFilePath, c.QuestionListPath, paths.main, paths.answer, run.fullFaqTemplatePath,
        c.FaqDir + "METAKEYS.TXT", c.FaqDir + "METADESC.TXT"}) {
    folder.Protect(path);
  }
  run.scope.OnFound([&folder](const std::string& path) { folder.Protect(path); });
}

// The three templates read, normalised and with their inserts expanded;
// the main one is returned.
std::string ReadTemplates(GenerationRun& run, const TemplatePaths& paths) {
  AppState& app = run.app;
  SetLabel(app, "Reading templates");
  WriteLog(app, "MakeTemplateFAQ reading templates");
  if (app.KnownPlaceholders.empty()) InitThingies(app);
  auto read = [&](const std::string& path) {
    std::string text;
    ReadWholeFile(path, text);
    return text.empty() ? text : NormalizePlaceholderCase(std::move(text), app.KnownPlaceholders);
  };
  std::string mainTemplate = read(paths.main);
  run.answerTemplate = read(paths.answer);
  if (!run.settings.FullFaqTemplateName.empty()) {
    run.fullFaqTemplate = read(run.fullFaqTemplatePath);
  }
  // The log texts are the designed ones, "proceessing" included: people who
  // read or grep their logs rely on them.
  WriteLog(app, "MakeTemplateFAQ proceessing inserts");
  const std::pair<std::string*, const std::string*> templates[] = {
      {&mainTemplate, &paths.main},
      {&run.answerTemplate, &paths.answer},
      {&run.fullFaqTemplate, &run.fullFaqTemplatePath}};
  for (const auto& [tpl, path] : templates) {
    if (tpl->empty()) continue;
    try {
      *tpl = run.inserts.ProcessInserts(std::move(*tpl));
    } catch (const AppError& e) {
      // A marker the template itself breaks: the report names the template.
      if (!e.path().empty()) throw;
      throw AppError::OnFile(e.code(), *path, e.reason());
    }
  }
  return mainTemplate;
}

struct MainTemplate {
  std::string head;
  std::string entrySection;
  std::string tail;
};

// The main template cut at its first "<START>" and first "<END>"; nothing
// after the message when one of them is missing.
std::optional<MainTemplate> SplitMainTemplate(AppState& app, const std::string& text,
                                              const std::string& path) {
  WriteLog(app, "MakeTemplateFAQ checking START/END tags");
  TemplateCut cut = CutTemplate(text, {kStartMarker, kEndMarker}, path);
  if (!cut.missing.empty()) {
    DebugMessage(app, text);
    Message(app, "Missing or incorrect " + std::string(cut.missing) + " tag in " + path);
    return std::nullopt;
  }
  return MainTemplate{std::move(cut.parts[0]), std::move(cut.parts[1]), std::move(cut.parts[2])};
}

// What only-current mode writes: the selected question's page; a heading or
// no selection leaves just the main page.
struct Selection {
  std::optional<std::string> question;
  std::string page;
};

Selection SelectedQuestion(const AppState& app) {
  Selection selection;
  if (const FaqEntry* selected = app.SelectedEntry(); selected && selected->IsQuestion()) {
    selection.question = QuestionText(selected->Text);
    if (IsSafeAnswerName(selected->ReferenceLine)) {
      selection.page = AnswerPagePath(app, selected->ReferenceLine);
    }
  }
  return selection;
}

// The main page's entries, made while the question list is read, with the
// answer pages written on the way.
class MainPageEntries {
 public:
  MainPageEntries(GenerationRun& run, const MainTemplate& main, TableOfContents& toc,
                  const Selection& selection)
      : run_(run), c_(run.app.Context), main_(main), toc_(toc), selection_(selection) {}

  void Add(const WalkEntry& e) {
    run_.app.host.PumpEvents();
    const std::string question = QuestionText(e.QuestionLine);
    run_.page.currentQuestion = question;
    if (e.IsQuestion()) {
      AddQuestion(e, question);
    } else if (e.IsInsert()) {
      AddInsertedFile(question);
    } else if (e.IsFullFaqLink()) {
      AddFullFaqLink(question);
    } else {
      AddSpecialText(e, question);
    }
  }

  std::string& text() { return text_; }
  bool fullFaqRequested() const { return fullFaqRequested_; }

 private:
  void AddQuestion(const WalkEntry& e, const std::string& question) {
    AppState& app = run_.app;
    ++position_;
    if (!IsSafeAnswerName(e.ReferenceLine)) {
      Message(app, "Skipping entry with unsafe answer file name: " + e.ReferenceLine);
      return;
    }
    if (e.IsHeld()) {
      DeleteOutputFile(*run_.htmlFiles, e.ReferenceLine + "." + c_.AnswerExt);
      return;
    }
    if (c_.DebugMode) {
      WriteLog(app, "MakeTemplateFAQ proceessing FAQ in " + c_.FaqDir + e.ReferenceLine + ".TXT");
    }
    const std::optional<std::string> found = run_.faqFiles.Find(e.ReferenceLine + ".TXT");
    if (!found) {
      Message(app, "Missing file: " + c_.FaqDir + e.ReferenceLine + ".TXT" + kCrLf +
                       "which contains the answer to the Question:" + kCrLf + question + kCrLf +
                       "Omitting this Question/Answer from Main FAQ page");
      return;
    }
    const QuestionFacts entry{e.QuestionLine, e.ReferenceLine, *found};
    text_ += FillMainEntry(app, run_.settings, main_.entrySection, entry);
    run_.mainQuestions.push_back({e.QuestionLine, e.ReferenceLine, *found, position_});
    if (!run_.onlyCurrent || (selection_.question && question == *selection_.question)) {
      WriteAnswerPage(run_, entry, position_);
    }
  }

  // The file an "@INSERT" entry names: in the FAQ folder, else as given.
  void AddInsertedFile(const std::string& name) {
    const std::string inFaq = c_.FaqDir + name;
    WriteLog(run_.app, "MakeTemplateFAQ proceessing inserted file " + inFaq);
    std::string refusal;
    for (const std::string& candidate : {inFaq, name}) {
      const ReadScope::Lookup found = run_.scope.Look(candidate);
      std::string content;
      if (found.result == ReadScope::Lookup::Result::Found && ReadWholeFile(found.path, content)) {
        text_ += content;
        return;
      }
      if (found.result == ReadScope::Lookup::Result::Outside && refusal.empty()) {
        refusal = found.reason;
      }
    }
    text_ += kCrLf;
    text_ += "<!-- Missing @INSERT file: " + inFaq + " -->";
    text_ += kCrLf;
    if (!refusal.empty()) {
      Message(run_.app, "The @INSERT file " + name + " is left out (" + refusal + ").");
    }
  }

  void AddFullFaqLink(const std::string& question) {
    fullFaqRequested_ = true;
    const SpecialFormat format = FindFormat(run_.settings, "MAKEFULLFAQ", true);
    text_ += format.Before;
    text_ += "<a href=\"FULLFAQ." + c_.AnswerExt + "\">" + question + "</a>";
    text_ += format.After;
  }

  // A heading or other special text, with its anchor and its item in the
  // table of contents.
  void AddSpecialText(const WalkEntry& e, const std::string& question) {
    const SiteSettings& s = run_.settings;
    const SpecialFormat format = FindFormat(s, e.FormatName(), false);
    const std::string anchor = ApplySpaceReplace(question, s.SpaceReplace);
    if (s.AutoLocations) text_ += "<a name=\"" + anchor + "\"></a>";
    text_ += format.Before;
    text_ += question;
    text_ += format.After;
    if (toc_.active) AddTocEntry(toc_, anchor, question);
  }

  GenerationRun& run_;
  const ProjectContext& c_;
  const MainTemplate& main_;
  TableOfContents& toc_;
  const Selection& selection_;
  std::string text_;
  int position_ = 0;
  bool fullFaqRequested_ = false;
};

void WriteMainPage(GenerationRun& run, MainTemplate& main, std::string& entriesText,
                   const TableOfContents& toc) {
  AppState& app = run.app;
  SetLabel(app, "Done, writing main page");
  if (toc.active) FillTableOfContents(toc, main.head);
  // The main page as written line by line and read back by the page pass,
  // less its last line break.
  std::string page;
  page.reserve(main.head.size() + entriesText.size() + main.tail.size() + 4);
  page += main.head;
  page += kCrLf;
  page += entriesText;
  page += kCrLf;
  page += main.tail;
  entriesText.clear();
  run.page.pageName = app.Context.IndexFileName;
  page = FillPagePlaceholders(app, run.page, std::move(page), kMainPageNumber);
  WriteRunPage(run, app.Context.IndexFileName, std::move(page));
}

// The end of a whole-site run: the FAQList page, and the site recorded as
// up to date.
void FinishWholeSite(GenerationRun& run) {
  AppState& app = run.app;
  const std::string faqList = "FAQList." + app.Context.AnswerExt;
  if (!run.settings.MakeFAQList) {
    DeleteOutputFile(*run.htmlFiles, faqList);
  } else {
    SetLabel(app, "Preparing FAQList file");
    WriteFaqListPage(app, *run.htmlFiles);
  }
  const DateTime now = app.Now();
  SettingsBatch batch(app);
  WriteProjectSetting(app, "App", "OldHTML", "0");
  WriteProjectSetting(app, "App", "LastDate", DefaultShortDate(now) + " " + DefaultLongTime(now));
  try {
    batch.Commit();
  } catch (const AppError& e) {
    ReportRoutineError(app.host, "INIWriteSetting", e);
  }
}

// The steps of a run after the progress window is up. False when the run
// ended early after its message.
bool Generate(AppState& app, WindowsBack& windows, ViewPrompt viewPrompt, GenerationScope scope) {
  const ProjectContext& c = app.Context;
  GenerationRun run(app, ReadScope::ForProject(app));
  run.onlyCurrent = scope == GenerationScope::OnlyCurrent;
  const Selection selection = run.onlyCurrent ? SelectedQuestion(app) : Selection{};

  SetLabel(app, "Checking files");
  run.settings = ReadSiteSettings(app);
  TemplatePaths paths;
  if (!CheckTemplates(run, paths) || !CheckOutput(run)) return false;
  app.host.SetBusy(true);
  OpenOutputFolder(run, paths);

  if (!run.onlyCurrent && run.settings.MakeLinkList) {
    SetLabel(app, "Making link lists");
    WriteLog(app, "MakeTemplateFAQ --> MakeLinkList");
    MakeLinkList(app, run.settings, *run.htmlFiles);
  }

  std::string mainTemplate = ReadTemplates(run, paths);
  run.collectSearch = HoldsSearchBox(mainTemplate) || HoldsSearchBox(run.answerTemplate) ||
                      HoldsSearchBox(run.fullFaqTemplate);
  UpdateRayQandA(app);
  run.page = MakePageContext(c, app.QuestionTable, run.settings, run.inserts);
  run.page.use = &run.use;
  // The designed log line of this step, although nothing is deleted here:
  // the old main page stays until the new one takes its place.
  WriteLog(app, "MakeTemplateFAQ deleting old index file");
  TableOfContents toc = SetUpTableOfContents(mainTemplate, paths.main);
  WriteLog(app, "MakeTemplateFAQ checking for TOC request");
  std::optional<MainTemplate> main = SplitMainTemplate(app, mainTemplate, paths.main);
  if (!main) return false;
  mainTemplate.clear();

  SetLabel(app, "Reading questions");
  if (!FileExists(c.QuestionListPath)) {
    return Stop(app, "Missing file: " + c.QuestionListPath + kCrLf +
                         "Tavrik can't create web pages without this file.");
  }
  const std::vector<WalkEntry> entries = WalkQuestionList(ReadFileBytes(c.QuestionListPath));
  WriteLog(app, "MakeTemplateFAQ reading questions from " + c.QuestionListPath);
  run.faqFiles = FolderIndex(c.FaqDir);
  if (!run.onlyCurrent) {
    for (const WalkEntry& e : entries) run.keepAnswers |= !e.IsQuestion() && e.IsFullFaqLink();
  }

  MainPageEntries mainEntries(run, *main, toc, selection);
  for (const WalkEntry& e : entries) mainEntries.Add(e);
  WriteMainPage(run, *main, mainEntries.text(), toc);

  if (!run.onlyCurrent && mainEntries.fullFaqRequested() && !BuildFullFaq(run)) return false;
  WriteSiteFiles(run, mainEntries.fullFaqRequested());
  if (!run.onlyCurrent) FinishWholeSite(run);
  windows.Release();
  DoneWannaView(app, viewPrompt, scope, run.onlyCurrent ? selection.page : std::string());
  return true;
}

}  // namespace

void SetLabel(AppState& app, const std::string& label) {
  app.host.SetProgress(label);
  app.host.PumpEvents();
}

bool MakeTemplateFAQ(AppState& app, ViewPrompt viewPrompt, GenerationScope scope) {
  // Declared before the error report below, so that the report is shown
  // before the windows come back.
  WindowsBack windows(app);
  try {
    app.FindWasVisible = app.view->FindWindowVisible();
    app.FindWasEnabled = app.view->FindWindowEnabled();
    app.host.ShowCancelButton(false);
    app.host.ShowProgress();
    SetLabel(app, "");
    app.view->SetMainWindowState(false, false);
    app.view->SetFindWindowState(false, false);
    return Generate(app, windows, viewPrompt, scope);
  } catch (...) {
    ReportError(app, kProcedure, CurrentExceptionAsAppError());
    return false;
  }
}

std::string HtmlFolderRefusal(const ProjectContext& c, std::string_view htmlDir) {
  const std::string html = WithTrailingSeparator(RealPath(htmlDir));
  const std::string faq = WithTrailingSeparator(RealPath(c.FaqDir));
  const std::string project = WithTrailingSeparator(RealPath(c.ProjectDir));
  const char* what = nullptr;
  if (IsFileSystemRoot(html)) {
    what = "the file-system root";
  } else if (html == faq) {
    what = "the FAQ folder";
  } else if (LiesIn(html, faq)) {
    what = "a folder inside the FAQ folder";
  } else if (html != project && LiesIn(project, html)) {
    what = "a folder that holds the project folder";
  }
  if (!what) return {};
  return "Can't create web pages in " + std::string(htmlDir) +
         ": the setting [IO] HTMLDir makes it " + what + "." + kCrLf +
         "Please give the web pages a folder of their own.";
}

void DoneWannaView(AppState& app, ViewPrompt viewPrompt, GenerationScope scope,
                   const std::string& page) {
  app.host.SetBusy(false);
  app.host.PumpEvents();
  LosefrmCreatingHTML(app);
  app.host.PumpEvents();
  if (viewPrompt == ViewPrompt::Ask &&
      app.host.Ask("Done. Do you want to view your work now?", "Done generating HTML",
                   Buttons::YesNo) != Answer::Yes) {
    return;
  }
  ViewMeNow(app, false, scope == GenerationScope::OnlyCurrent ? page : std::string());
}

void LosefrmCreatingHTML(AppState& app) {
  app.view->SetMainWindowState(true, true);
  app.host.HideProgress();
  app.view->SetFindWindowState(app.FindWasVisible, app.FindWasEnabled);
  app.host.SetBusy(false);
}

void DeleteOutputFile(OutputFolder& folder, std::string_view name) {
  if (!folder.Remove(name)) {
    throw AppError::OnFile(ErrorNumber::PathFileAccess, folder.PathOf(name), std::strerror(errno));
  }
}

}  // namespace tavrik
