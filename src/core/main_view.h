// What the procedures below the windows need from the main window (and the
// find window it owns). The windowed program implements it on its widgets;
// the command line and the tests use MainViewState, which only records.
#pragma once

#include <string>

namespace tavrik {

class MainView {
 public:
  virtual ~MainView() = default;

  // The menu entry "Edit Config (TQA) file" (mnuEditConfigFile).
  virtual void ShowEditConfigMenu(bool visible) = 0;
  // The "Always on top" box (chkOnTop), set by the program; the caller has
  // already stored the setting, so the view only shows the state.
  virtual void SetOnTopChecked(bool checked) = 0;
  // Makes the main window topmost or not according to AlwaysOnTop.
  virtual void ApplyTopmost(bool topmost) = 0;

  // AppState::List changed; show it again. AppState::ListIndex is the
  // selection to show (-1: none).
  virtual void ListChanged() = 0;
  // Only AppState::ListIndex changed.
  virtual void SelectionChanged() = 0;

  // The nine edit buttons together (Find, Heading, Question, up, down, Del,
  // Create, View, Upload).
  virtual void SetEditButtonsEnabled(bool enabled) = 0;
  // The menus that need an open project: "Consolidate FAQ to TextFile",
  // "&Item", "F&AQ", "&Templates" (and "&Help" when enabling).
  virtual void SetProjectMenusEnabled(bool enabled) = 0;
  virtual void SetCaption(const std::string& caption) = 0;

  // The main window and the find window around long operations.
  virtual void SetMainWindowState(bool visible, bool enabled) = 0;
  virtual bool FindWindowVisible() const = 0;
  virtual bool FindWindowEnabled() const = 0;
  virtual void SetFindWindowState(bool visible, bool enabled) = 0;
};

// A main view without windows: remembers what it was told.
class MainViewState : public MainView {
 public:
  void ShowEditConfigMenu(bool visible) override { editConfigVisible = visible; }
  void SetOnTopChecked(bool checked) override { onTopChecked = checked; }
  void ApplyTopmost(bool onTop) override { topmost = onTop; }
  void ListChanged() override { ++listChanges; }
  void SelectionChanged() override { ++selectionChanges; }
  void SetEditButtonsEnabled(bool enabled) override { editButtonsEnabled = enabled; }
  void SetProjectMenusEnabled(bool enabled) override { projectMenusEnabled = enabled; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetMainWindowState(bool isVisible, bool isEnabled) override {
    mainVisible = isVisible;
    mainEnabled = isEnabled;
  }
  bool FindWindowVisible() const override { return findVisible; }
  bool FindWindowEnabled() const override { return findEnabled; }
  void SetFindWindowState(bool isVisible, bool isEnabled) override {
    findVisible = isVisible;
    findEnabled = isEnabled;
  }

  bool editConfigVisible = false;
  bool onTopChecked = false;
  bool topmost = false;
  int listChanges = 0;
  int selectionChanges = 0;
  bool editButtonsEnabled = false;
  bool projectMenusEnabled = false;
  std::string caption;
  bool mainVisible = true;
  bool mainEnabled = true;
  bool findVisible = false;
  bool findEnabled = true;
};

}  // namespace tavrik
