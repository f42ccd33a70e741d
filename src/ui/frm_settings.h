// The settings dialog (frmSettings): the project's title, appearance, main
// page and upload account. It reads every field when it opens; Save writes
// them all (project/settings_form.h) and closes, Cancel writes nothing.
#pragma once

#include <QDialog>

#include "project/settings_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct AppState;

// Shows the dialog modally over `owner` (which takes no input meanwhile) and
// returns when it has closed: true when the settings were saved.
bool ShowSettingsDialog(AppState& app, QWidget* owner);

class frmSettings : public QDialog {
  Q_OBJECT

 public:
  // `owner` is the window that opens the dialog (the main window or the
  // wizard).
  frmSettings(AppState& app, QWidget* owner);

  void Save();
  void Cancel();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;  // Escape and closing the window: Cancel

 private:
  void CreateControls();
  QGroupBox* AddFrame(const char* name, const char* caption, int left, int top, int width,
                      int height);
  QLabel* AddLabel(QGroupBox* frame, const char* name, const char* caption, int top);
  QLineEdit* AddTextBox(QGroupBox* frame, const char* name, const char* tip, int left, int top,
                        int width);
  QComboBox* AddList(QGroupBox* frame, const char* name, const char* tip, int left, int top,
                     int width);
  QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                         int width);
  void CreateDescriptionFrame();
  void CreateAppearanceFrame();
  void CreateMainFileFrame();
  void CreateUploadFrame();
  void CreatePublishingRows(QGroupBox* frame);
  void FormLoad();
  void ShowFields(const SettingsFields& f);
  SettingsFields Fields() const;

  void ChangeMainFaqFile();
  void ChooseImage(BackgroundImage which);
  void ChooseCertificate();

  AppState& app_;
  QWidget* mainWindow_;
  SettingsFields loaded_;
  // The password box as loading filled it: an untouched box stores the
  // bytes it was read from, whatever their encoding.
  QString shownPassword_;

  QLineEdit* txtTitle_ = nullptr;
  QLineEdit* txtHeading_ = nullptr;
  QLineEdit* txtHome_ = nullptr;
  QLineEdit* txtHomeLinkText_ = nullptr;
  QLineEdit* txtMainBGImage_ = nullptr;
  QLineEdit* txtAnswerBGImage_ = nullptr;
  QLineEdit* txtFont_ = nullptr;
  QComboBox* cboFontSize_ = nullptr;
  QLineEdit* txtIndexFile_ = nullptr;
  QLineEdit* txtHTMLDir_ = nullptr;
  QLineEdit* txtFTPSite_ = nullptr;
  QLineEdit* txtUserName_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QLineEdit* txtUploadTo_ = nullptr;
  QLineEdit* txtSiteURL_ = nullptr;
  QComboBox* cboFTPSecurity_ = nullptr;
  QLineEdit* txtCAFile_ = nullptr;
  QComboBox* cboConnections_ = nullptr;
  QCheckBox* chkRemoveStale_ = nullptr;
};

}  // namespace tavrik
