// The state of one generation run, shared by the steps that write its pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/project_files.h"
#include "core/files.h"
#include "generator/answer_text.h"
#include "generator/folder_index.h"
#include "generator/inserts.h"
#include "generator/page_pass.h"
#include "generator/search_index.h"
#include "generator/site_settings.h"

namespace tavrik {

struct AppState;

// A question of the main page, in the order the page lists them.
struct MainPageQuestion {
  std::string QuestionLine;
  std::string ReferenceLine;
  std::string AnswerPath;
  int Position = 0;  // EntryPosition
};

struct GenerationRun {
  GenerationRun(AppState& appRef, ReadScope readScope);
  GenerationRun(const GenerationRun&) = delete;
  GenerationRun& operator=(const GenerationRun&) = delete;

  AppState& app;
  bool onlyCurrent = false;
  SiteSettings settings;
  // Where the names in templates, answers and the list may lead; every file
  // found through it is kept off the output folder's writes.
  ReadScope scope;
  Inserts inserts;
  PageContext page;

  // The files of the FAQ folder as the run found them, and the output
  // folder the pages go to.
  FolderIndex faqFiles;
  std::optional<OutputFolder> htmlFiles;

  std::string answerTemplate;
  std::string fullFaqTemplatePath;  // resolved; FaqDir when the key is unset
  std::string fullFaqTemplate;

  // The full-FAQ page shows every answer again: when the list asks for it,
  // each answer's HTML is kept from its answer page, by reference line.
  bool keepAnswers = false;
  std::unordered_map<std::string, AnswerInProgress> answers;

  // For the search index and the sitemap: what the pages used, the main
  // page's questions, the index elements made as the answer pages were
  // written (only when a template holds the search box, by reference
  // line), and the content hash of each page written (only when the site
  // has an address, by page name).
  SiteUse use;
  std::vector<MainPageQuestion> mainQuestions;
  bool collectSearch = false;
  std::unordered_map<std::string, SearchIndexLine> searchLines;
  std::unordered_map<std::string, std::uint64_t> pageHashes;
};

// Sets the progress window's label and lets pending window events run.
void SetLabel(AppState& app, const std::string& label);

}  // namespace tavrik
