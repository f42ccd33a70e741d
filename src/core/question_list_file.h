// The question list file format: each entry as two CR LF-ended lines, the
// display text and the reference line.
#pragma once

#include <string>
#include <string_view>

#include "core/faq_entry.h"

namespace tavrik {

// The entries of a question list file's bytes. `complete` is false when the
// file ends in the middle of an entry (an odd number of lines, or a trailing
// empty line); the incomplete entry is dropped.
EntryList ParseQuestionList(std::string_view bytes, bool& complete);
// The file's bytes for the entries.
std::string SerializeQuestionList(const EntryList& entries);

}  // namespace tavrik
