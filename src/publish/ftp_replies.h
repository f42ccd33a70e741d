// The replies of an FTP server on the control connection, as libcurl reads
// them, kept so that a failure can show the server's own words.
//
// Rules: text is given in pieces of whole lines, each ending with LF (a
// piece without a final LF ends its last line there); CR and LF at the end
// of a line are not part of it. A reply is "123 text" on one line, or
// "123-text" and more lines up to the one that begins with the same code
// and a space ("123 text") or is the code alone. Lines outside a reply that
// do not begin with three digits are passed over. The last complete reply
// is kept, its lines joined with CR LF ("530 Login incorrect.").
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

class FtpReplies {
 public:
  void Clear();
  void Add(std::string_view text);

  const std::string& last() const { return last_; }
  int lastCode() const { return lastCode_; }  // 0 before the first reply

 private:
  void AddLine(std::string_view line);

  std::string current_;
  std::string last_;
  int lastCode_ = 0;
  std::string openCode_;  // the code of a reply whose last line is still to come
};

}  // namespace tavrik
