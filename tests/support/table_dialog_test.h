// Helpers for the Qt Test programs of the dialogs over a table of named rows
// (the custom tags and the special text formats): a click on a list item,
// and the project file without the Edited mark that Save and Delete write at
// once. support/dialog_test.h shows the dialog as the user first sees it.
#pragma once

#include <string>

#include <QListWidget>
#include <QTest>

namespace tavrik::testing {

inline void ClickListItem(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// The text with its one "Edited=YES" line taken out; empty when it has none.
inline std::string WithoutEditedMark(std::string tqa) {
  const std::string mark = "Edited=YES\r\n";
  const std::size_t at = tqa.find(mark);
  if (at == std::string::npos) return {};
  return tqa.erase(at, mark.size());
}

}  // namespace tavrik::testing
