/*
 * Serves the question list to Qt views. Texts are read from the list on demand, but the row count
 * is a stored one, so Reset must follow each change to the list.
 */
#include "ui/entry_list_model.h"

#include "core/app_state.h"
#include "editor/form_services.h"

namespace tavrik {

EntryListModel::EntryListModel(AppState& app, QObject* parent)
    : QAbstractListModel(parent), app_(app), rows_(static_cast<int>(app.List.size())) {}

int EntryListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows have no children.
  return parent.isValid() ? 0 : rows_;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  // The list may have shrunk since the last Reset, so a row the view still knows can be past its
  // end.
  if (row >= app_.List.size()) return QString();
  return ToQt(app_.List[row].ListText());
}

void EntryListModel::Reset() {
  beginResetModel();
  rows_ = static_cast<int>(app_.List.size());
  endResetModel();
}

}  // namespace tavrik
