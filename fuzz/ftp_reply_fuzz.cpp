// The FTP reply parser (publish/ftp_replies.h). Any bytes: handed over all
// at once or line by line, they leave the same reply kept. Replies written
// as the FTP standard has servers write them (multi-line replies end on
// their own code and a space, lines inside one that begin with digits are
// padded with a space), possibly cut short in the last one, in pieces of
// whole lines: the reply kept is the last complete one, word for word.
#include <cctype>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "publish/ftp_replies.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using tavrik::FtpReplies;

bool Same(const FtpReplies& a, const FtpReplies& b) {
  return a.last() == b.last() && a.lastCode() == b.lastCode();
}

// Any bytes, whole and line by line.
void CheckAnyBytes(std::string_view bytes) {
  FtpReplies whole;
  whole.Add(bytes);
  FtpReplies byLine;
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::size_t take = end == std::string_view::npos ? rest.size() : end + 1;
    byLine.Add(rest.substr(0, take));
    rest.remove_prefix(take);
  }
  if (!Same(whole, byLine)) tavrik::fuzzing::Mismatch();
}

bool StartsWithDigits(const std::string& text) {
  return text.size() >= 3 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1])) &&
         std::isdigit(static_cast<unsigned char>(text[2]));
}

std::string LineText(FuzzedDataProvider& input) {
  std::string text = input.ConsumeRandomLengthString(40);
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

// One reply as a server writes it, its lines without their CR LF.
std::vector<std::string> Reply(FuzzedDataProvider& input) {
  const std::string code = std::to_string(input.ConsumeIntegralInRange(100, 599));
  const int inner = input.ConsumeIntegralInRange(0, 3);
  if (inner == 0) return {code + " " + LineText(input)};
  std::vector<std::string> lines = {code + "-" + LineText(input)};
  for (int i = 1; i < inner; ++i) {
    std::string text = LineText(input);
    lines.push_back(StartsWithDigits(text) ? " " + text : text);
  }
  lines.push_back(code + " " + LineText(input));
  return lines;
}

void CheckReplies(FuzzedDataProvider& input) {
  std::string stream;
  std::string expected;
  int expectedCode = 0;
  const int count = input.ConsumeIntegralInRange(1, 6);
  for (int r = 0; r < count; ++r) {
    const std::vector<std::string> lines = Reply(input);
    // The last reply may stop after any of its lines.
    const std::size_t sent =
        r + 1 < count ? lines.size() : input.ConsumeIntegralInRange<std::size_t>(1, lines.size());
    std::string text;
    for (std::size_t i = 0; i < sent; ++i) {
      stream += lines[i] + "\r\n";
      text += (i ? "\r\n" : "") + lines[i];
    }
    if (sent == lines.size()) {
      expected = text;
      expectedCode = std::stoi(lines[0].substr(0, 3));
    }
  }
  // Pieces of one or more whole lines.
  FtpReplies replies;
  for (std::size_t pos = 0; pos < stream.size();) {
    std::size_t end = pos;
    for (int n = input.ConsumeIntegralInRange(1, 3); n > 0 && end < stream.size(); --n) {
      end = stream.find('\n', end) + 1;
    }
    replies.Add(std::string_view(stream).substr(pos, end - pos));
    pos = end;
  }
  if (replies.last() != expected || replies.lastCode() != expectedCode) tavrik::fuzzing::Mismatch();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckAnyBytes(tavrik::fuzzing::AsText(data, size));
  FuzzedDataProvider input(data, size);
  CheckReplies(input);
  return 0;
}
