// The question list reader over any bytes: the entries are the pairs of
// lines a plain line-by-line reading finds (CR LF, LF or CR ends a line),
// an odd last line or a trailing empty line makes the list incomplete, and
// whatever is read writes back as a file that reads as the same entries.
// A complete file with CR LF line ends writes back byte for byte.
// Generation's walk over the same bytes skips empty and ";" lines wherever
// a line is expected and drops a question line left without its pair.
#include <string>
#include <vector>

#include "core/question_list_file.h"
#include "fuzz_support.h"
#include "generator/question_walk.h"

namespace {

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

bool OnlyCrLf(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool pair = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (pair) {
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      return false;
    }
  }
  return bytes.empty() || bytes.ends_with("\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::string_view bytes = fuzzing::AsText(data, size);
  bool complete = false;
  const EntryList entries = ParseQuestionList(bytes, complete);

  const std::vector<std::string> lines = Lines(bytes);
  if (complete != (lines.size() % 2 == 0)) fuzzing::Mismatch();
  if (entries.size() != lines.size() / 2) fuzzing::Mismatch();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Text != lines[2 * i] || entries[i].ReferenceLine != lines[2 * i + 1]) {
      fuzzing::Mismatch();
    }
  }

  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] != ';') kept.push_back(line);
  }
  const std::vector<WalkEntry> walked = WalkQuestionList(bytes);
  if (walked.size() != kept.size() / 2) fuzzing::Mismatch();
  for (std::size_t i = 0; i < walked.size(); ++i) {
    if (walked[i].QuestionLine != kept[2 * i] || walked[i].ReferenceLine != kept[2 * i + 1]) {
      fuzzing::Mismatch();
    }
  }

  const std::string written = SerializeQuestionList(entries);
  bool again = false;
  if (ParseQuestionList(written, again) != entries || !again) fuzzing::Mismatch();
  if (complete && OnlyCrLf(bytes) && written != bytes) fuzzing::Mismatch();
  return 0;
}
