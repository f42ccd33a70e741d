// The main window's question list as a Qt model over AppState::List: each
// row shows the entry's list text (questions after one TAB).
#pragma once

#include <QAbstractListModel>

namespace tavrik {

struct AppState;

class EntryListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  EntryListModel(AppState& app, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // AppState::List changed in any way.
  void Reset();

 private:
  AppState& app_;
  // The row count the views were last told about. The list below changes
  // first and the model is told afterwards; until then views must not be
  // shown rows that are gone.
  int rows_ = 0;
};

}  // namespace tavrik
