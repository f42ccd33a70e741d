// The small progress window shown while the site is generated or uploaded.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavrik {

class frmCreatingHTML : public QDialog {
  Q_OBJECT

 public:
  explicit frmCreatingHTML(QWidget* owner);

  void SetLabel(const QString& text);
  void ShowCancelButton(bool visible);
  bool CancelRequested() const { return cancelRequested_; }

  // Shows the window centred on its owner.
  void ShowCentred();

 protected:
  // Escape and the window's close command would end a dialog; this one
  // closes only when the work is done.
  void reject() override {}

 private:
  QLabel* lblProgress_;
  QPushButton* cmdCancel_;
  bool cancelRequested_ = false;
};

}  // namespace tavrik
