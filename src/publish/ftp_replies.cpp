/*
 * Splits the server's text at LF and folds the lines into replies: AddLine gathers an open reply
 * in current_ and copies it to last_ only once its final line has come, so a reply cut off midway
 * leaves the previous complete one in place.
 */
#include "publish/ftp_replies.h"

namespace tavrik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasCode(std::string_view line) {
  return line.size() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]);
}

}  // namespace

void FtpReplies::Clear() {
  current_.clear();
  last_.clear();
  lastCode_ = 0;
  openCode_.clear();
}

void FtpReplies::Add(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    AddLine(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

void FtpReplies::AddLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const bool first = openCode_.empty();
  if (first) {
    if (!HasCode(line)) return;
    current_.clear();
    openCode_ = line.substr(0, 3);
  } else {
    current_ += "\r\n";
  }
  current_ += line;
  // The first line takes this test too: "230 OK" ends its reply at once, "230-Hi" leaves it open.
  const bool ends =
      HasCode(line) && line.starts_with(openCode_) && (line.size() == 3 || line[3] == ' ');
  if (ends) {
    last_ = current_;
    lastCode_ = std::stoi(openCode_);
    openCode_.clear();
  }
}

}  // namespace tavrik
