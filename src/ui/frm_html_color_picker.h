// The HTML colour picker (frmHTMLColorPicker): picks a colour with the colour dialog and puts its
// HTML notation into a text box and on the clipboard.
//
// Pick Color always opens the colour dialog on pure red. A picked colour goes into the text box
// as "#RRGGBB", onto the clipboard, and the system beeps; a cancelled dialog empties the text box
// and leaves the clipboard alone. Cancel and closing the window close it; Escape does nothing.
#pragma once

#include <QDialog>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowColorPicker(AppState& app, QWidget* owner);

class frmHTMLColorPicker : public QDialog {
  Q_OBJECT

 public:
  frmHTMLColorPicker(AppState& app, QWidget* owner);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  QPushButton* AddButton(const char* name, const char* caption, int left);
  void GetColorClicked();

  AppState& app_;
  QPushButton* cmdGetColor_ = nullptr;
  QLabel* lblColorValue_ = nullptr;
  QLineEdit* txtHTMLColor_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tavrik
