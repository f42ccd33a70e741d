// A fresh program state for one test: a ScriptedHost, a temporary root with
// a program folder and a settings folder, and helpers to lay out projects.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tavrik::testing {

// 22 December 2026, 1:19:21 PM: the fixed "now" of tests.
DateTime FixedNow();

class TestApp {
 public:
  TestApp();
  ~TestApp();

  TempDir root;
  ScriptedHost host;
  std::unique_ptr<AppState> app;

  // Where the program "is installed": root + "program/".
  std::string programDir() const { return root / "program/"; }
  // The application settings file: root + "config/tavrik/TAVRIK.INI".
  std::string appSettingsPath() const { return app->paths.AppSettingsPath; }

  // Creates a project folder below the root with the project file and, when
  // `questionList` is given, FAQ/Tavrik.TXT. Returns the folder with
  // trailing separator.
  std::string MakeProject(std::string_view relative, std::string_view projectFile,
                          const char* questionList = "");
  // Sets the project paths of app->Context for a project folder, as opening
  // does, without loading anything.
  void UseProject(const std::string& folder);

 private:
  std::string savedCwd_;
};

// A gtest fixture that owns a TestApp and fails the test when a question
// arrived that the test did not expect, or a queued answer was left over.
class AppTest : public ::testing::Test, public TestApp {
 protected:
  void TearDown() override;
};

}  // namespace tavrik::testing
