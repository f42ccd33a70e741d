// frmUploadingFAQ: the small window shown while the command-line FTP client
// uploads the site; it has nothing to press and goes when the client ends.
#pragma once

#include <QWidget>

class QLabel;

namespace tavrik {

class frmUploadingFAQ : public QWidget {
  Q_OBJECT

 public:
  explicit frmUploadingFAQ(QWidget* owner);

  // The label takes the text's size, the window 400 twips more width.
  void SetMessage(const QString& text);
  // Shows the window centred on its owner, without blocking.
  void ShowCentred();
  // The upload has ended: the window closes.
  void Finish();

 protected:
  // Only the end of the upload closes it.
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* lblUploadingMsg_;
  bool closable_ = false;
};

}  // namespace tavrik
