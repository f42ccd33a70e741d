#include "generator/generation.h"

#include <optional>

#include "content/numbering.h"
#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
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
#include "generator/table_of_contents.h"
#include "generator/view_site.h"

namespace tavrik {

namespace {

constexpr const char* kProcedure = "frmMAIN:MakeTemplateFAQ";

void Message(AppState& app, const std::string& text) { app.host.ShowMessage(text, kProgramTitle); }

std::string CantLocate(const std::string& path) {
  return "Can't locate file: " + std::string(kCrLf) + path + kCrLf +
         "Please try again after ensuring that file is in correct folder.";
}

void DeleteOrFail(const std::string& path) {
  if (!DeleteOutputFile(path)) throw AppError(ErrorNumber::PathFileAccess);
}

struct MainTemplate {
  std::string head;
  std::string entrySection;
  std::string tail;
};

// The steps of a run after the progress window is up. False when the run
// ended early after its message (the windows are given back then).
bool Generate(AppState& app, bool viewPrompt, bool onlyCurrent) {
  ProjectContext& c = app.Context;
  GenerationRun run(app);
  run.onlyCurrent = onlyCurrent;

  // Only-current mode writes the selected question's page; a heading or no
  // selection leaves just the main page.
  std::optional<std::string> selectedQuestion;
  std::string selectedPage;
  if (onlyCurrent) {
    if (const FaqEntry* selected = app.SelectedEntry(); selected && selected->IsQuestion()) {
      selectedQuestion = QuestionText(selected->Text);
      if (IsSafeAnswerName(selected->ReferenceLine)) {
        selectedPage = AnswerPagePath(app, selected->ReferenceLine);
      }
    }
  }

  SetLabel(app, "Checking files");
  run.settings = ReadSiteSettings(app);
  const SiteSettings& s = run.settings;
  const std::string mainPath = ResolveProjectFile(app, s.MainTemplateName);
  const std::string answerPath = ResolveProjectFile(app, s.AnswerTemplateName);
  run.fullFaqTemplatePath = ResolveProjectFile(app, s.FullFaqTemplateName);
  if (s.MainTemplateName.empty() || !FileExists(mainPath)) {
    Message(app, CantLocate(mainPath));
    LosefrmCreatingHTML(app);
    return false;
  }
  if (s.AnswerTemplateName.empty() || !FileExists(answerPath)) {
    Message(app, CantLocate(answerPath));
    LosefrmCreatingHTML(app);
    return false;
  }
  if (!s.FullFaqTemplateName.empty() && !FileExists(run.fullFaqTemplatePath)) {
    Message(app, CantLocate(run.fullFaqTemplatePath));
    LosefrmCreatingHTML(app);
    return false;
  }
  WriteLog(app, "MakeTemplateFAQ: main template is " + mainPath);
  WriteLog(app, "MakeTemplateFAQ: answer template is " + answerPath);
  WriteLog(app, "MakeTemplateFAQ: fullfaq template is " + run.fullFaqTemplatePath);
  app.host.SetBusy(true);

  if (!onlyCurrent && s.MakeLinkList) {
    SetLabel(app, "Making link lists");
    WriteLog(app, "MakeTemplateFAQ --> MakeLinkList");
    MakeLinkList(app, s);
  }

  SetLabel(app, "Reading templates");
  WriteLog(app, "MakeTemplateFAQ reading templates");
  if (app.KnownPlaceholders.empty()) InitThingies(app);
  auto read = [&](const std::string& path) {
    std::string text;
    ReadWholeFile(path, text);
    return text.empty() ? text : NormalizePlaceholderCase(std::move(text), app.KnownPlaceholders);
  };
  std::string mainTemplate = read(mainPath);
  run.answerTemplate = read(answerPath);
  if (!s.FullFaqTemplateName.empty()) run.fullFaqTemplate = read(run.fullFaqTemplatePath);
  WriteLog(app, "MakeTemplateFAQ proceessing inserts");
  for (std::string* tpl : {&mainTemplate, &run.answerTemplate, &run.fullFaqTemplate}) {
    if (!tpl->empty()) *tpl = ProcessInserts(std::move(*tpl));
  }

  UpdateRayQandA(app);
  run.page = MakePageContext(app, s);

  WriteLog(app, "MakeTemplateFAQ deleting old index file");
  DeleteOrFail(c.IndexPath);

  TableOfContents toc = SetUpTableOfContents(mainTemplate);
  WriteLog(app, "MakeTemplateFAQ checking for TOC request");

  WriteLog(app, "MakeTemplateFAQ checking START/END tags");
  for (const char* marker : {"<START>", "<END>"}) {
    if (mainTemplate.find(marker) == std::string::npos) {
      DebugMessage(app, mainTemplate);
      Message(app, std::string("Missing or incorrect ") + marker + " tag in " + mainPath);
      LosefrmCreatingHTML(app);
      return false;
    }
  }
  const std::size_t start = mainTemplate.find("<START>");
  const std::size_t end = mainTemplate.find("<END>");
  if (end < start + 7) throw AppError(ErrorNumber::InvalidCall);
  MainTemplate main{mainTemplate.substr(0, start), mainTemplate.substr(start + 7, end - start - 7),
                    mainTemplate.substr(end + 5)};
  mainTemplate.clear();

  SetLabel(app, "Reading questions");
  if (!FileExists(c.QuestionListPath)) {
    Message(app, "Missing file: " + c.QuestionListPath + kCrLf +
                     "Tavrik can't create web pages without this file.");
    LosefrmCreatingHTML(app);
    return false;
  }
  const std::vector<WalkEntry> entries = WalkQuestionList(ReadFileBytes(c.QuestionListPath));
  WriteLog(app, "MakeTemplateFAQ reading questions from " + c.QuestionListPath);

  run.faqFiles = FolderIndex(c.FaqDir);
  run.htmlFiles.emplace(c.HtmlDir);
  bool fullFaqRequested = false;
  if (!onlyCurrent) {
    for (const WalkEntry& e : entries) run.keepAnswers |= !e.IsQuestion() && e.IsFullFaqLink();
  }

  std::string entriesText;
  int position = 0;
  for (const WalkEntry& e : entries) {
    app.host.PumpEvents();
    const std::string question = QuestionText(e.QuestionLine);
    run.page.currentQuestion = question;

    if (e.IsQuestion()) {
      ++position;
      if (!IsSafeAnswerName(e.ReferenceLine)) {
        Message(app, "Skipping entry with unsafe answer file name: " + e.ReferenceLine);
        continue;
      }
      if (e.IsHeld()) {
        if (!run.htmlFiles->Remove(e.ReferenceLine + "." + c.AnswerExt)) {
          throw AppError(ErrorNumber::PathFileAccess);
        }
        continue;
      }
      if (c.DebugMode) {
        WriteLog(app, "MakeTemplateFAQ proceessing FAQ in " + c.FaqDir + e.ReferenceLine + ".TXT");
      }
      const std::optional<std::string> found = run.faqFiles.Find(e.ReferenceLine + ".TXT");
      if (!found) {
        Message(app, "Missing file: " + c.FaqDir + e.ReferenceLine + ".TXT" + kCrLf +
                         "which contains the answer to the Question:" + kCrLf + question + kCrLf +
                         "Omitting this Question/Answer from Main FAQ page");
        continue;
      }
      const QuestionFacts entry{e.QuestionLine, e.ReferenceLine, *found};
      entriesText += FillMainEntry(app, s, main.entrySection, entry);
      if (!onlyCurrent || (selectedQuestion && question == *selectedQuestion)) {
        WriteAnswerPage(run, entry, position);
      }
    } else if (e.IsInsert()) {
      const std::string inFaq = c.FaqDir + question;
      WriteLog(app, "MakeTemplateFAQ proceessing inserted file " + inFaq);
      std::string content;
      if (ReadWholeFile(inFaq, content) || ReadWholeFile(question, content)) {
        entriesText += content;
      } else {
        entriesText += kCrLf;
        entriesText += "<!-- Missing @INSERT file: " + inFaq + " -->";
        entriesText += kCrLf;
      }
    } else if (e.IsFullFaqLink()) {
      fullFaqRequested = true;
      const SpecialFormat format = FindFormat(s, "MAKEFULLFAQ", true);
      entriesText += format.Before;
      entriesText += "<a href=\"FULLFAQ." + c.AnswerExt + "\">" + question + "</a>";
      entriesText += format.After;
    } else {
      const SpecialFormat format = FindFormat(s, e.FormatName(), false);
      const std::string anchor = ApplySpaceReplace(question, s.SpaceReplace);
      if (s.AutoLocations) entriesText += "<a name=\"" + anchor + "\"></a>";
      entriesText += format.Before;
      entriesText += question;
      entriesText += format.After;
      if (toc.active) AddTocEntry(toc, anchor, question);
    }
  }

  SetLabel(app, "Done, writing main page");
  if (toc.active) FillTableOfContents(toc, main.head);
  // The main page as written line by line and read back by the page pass,
  // less its last line break.
  std::string mainPage;
  mainPage.reserve(main.head.size() + entriesText.size() + main.tail.size() + 4);
  mainPage += main.head;
  mainPage += kCrLf;
  mainPage += entriesText;
  mainPage += kCrLf;
  mainPage += main.tail;
  entriesText.clear();
  mainPage = FillPagePlaceholders(app, run.page, std::move(mainPage), kMainPageNumber);
  WriteTextFile(c.IndexPath, mainPage, Durability::Fast);

  if (onlyCurrent) {
    DoneWannaView(app, viewPrompt, true, selectedPage);
    return true;
  }

  if (fullFaqRequested && !BuildFullFaq(run)) return false;
  const std::string faqList = c.HtmlDir + "FAQList." + c.AnswerExt;
  if (!s.MakeFAQList) {
    DeleteOrFail(faqList);
  } else {
    SetLabel(app, "Preparing FAQList file");
    WriteFaqListPage(app);
  }
  const DateTime now = app.Now();
  {
    SettingsBatch batch(app);
    WriteProjectSetting(app, "App", "OldHTML", "0");
    WriteProjectSetting(app, "App", "LastDate", DefaultShortDate(now) + " " + DefaultLongTime(now));
    try {
      batch.Commit();
    } catch (const AppError& e) {
      ReportRoutineError(app.host, "INIWriteSetting", e);
    }
  }
  DoneWannaView(app, viewPrompt, false, "");
  return true;
}

}  // namespace

void SetLabel(AppState& app, const std::string& label) {
  app.host.SetProgress(label);
  app.host.PumpEvents();
}

bool MakeTemplateFAQ(AppState& app, bool viewPrompt, bool htmlOnlyOne) {
  try {
    app.FindWasVisible = app.view->FindWindowVisible();
    app.FindWasEnabled = app.view->FindWindowEnabled();
    app.host.ShowCancelButton(false);
    app.host.ShowProgress();
    SetLabel(app, "");
    app.view->SetMainWindowState(false, false);
    app.view->SetFindWindowState(false, false);
    return Generate(app, viewPrompt, htmlOnlyOne);
  } catch (...) {
    ReportError(app, kProcedure, CurrentExceptionAsAppError());
    LosefrmCreatingHTML(app);
    return false;
  }
}

void DoneWannaView(AppState& app, bool viewPrompt, bool htmlOnlyOne, const std::string& page) {
  app.host.SetBusy(false);
  app.host.PumpEvents();
  LosefrmCreatingHTML(app);
  app.host.PumpEvents();
  if (viewPrompt && app.host.Ask("Done. Do you want to view your work now?", "Done generating HTML",
                                 Buttons::YesNo) != Answer::Yes) {
    return;
  }
  ViewMeNow(app, false, htmlOnlyOne ? page : std::string());
}

void LosefrmCreatingHTML(AppState& app) {
  app.view->SetMainWindowState(true, true);
  app.host.HideProgress();
  app.view->SetFindWindowState(app.FindWasVisible, app.FindWasEnabled);
  app.host.SetBusy(false);
}

bool DeleteOutputFile(const std::string& path) {
  // Removing a file needs no write permission on the file itself, so a
  // read-only page goes like any other.
  if (!FileExists(path)) return true;
  return RemoveFile(path);
}

}  // namespace tavrik
