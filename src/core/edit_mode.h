// What the answer editor and the heading and command dialog are opened for.
#pragma once

namespace tavrik {

enum class EditMode {
  None,
  // The answer editor: a question is being added (nothing comes from disk),
  // an existing question and its answer file are edited, or a side file at
  // EditSession::EditAnyPath is edited as plain text.
  NewFaq,
  EditFaq,
  EditAny,
  // The heading and command dialog: a heading or other special text is
  // added, a command is added, or the selected entry of either kind is
  // edited.
  AddSpecial,
  AddCommand,
  EditCommand,
};

}  // namespace tavrik
