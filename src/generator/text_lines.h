// Walking the lines of a text without copying them.
#pragma once

#include <string_view>

namespace tavrik {

// Calls `fn` with each line of `bytes`, split at CR LF, LF or CR; a final
// line break does not start another line.
template <typename Fn>
void ForEachLine(std::string_view bytes, Fn&& fn) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      fn(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) fn(bytes.substr(start));
}

}  // namespace tavrik
