// Walking the lines of a text without copying them.
#pragma once

#include <cstring>
#include <string_view>

namespace tavrik {

// Calls `fn` with each line of `bytes`, split at CR LF, LF or CR; a final
// line break does not start another line.
template <typename Fn>
void ForEachLine(std::string_view bytes, Fn&& fn) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    // The nearest CR or LF; memchr finds each far faster than a byte loop.
    const char* base = bytes.data() + start;
    const std::size_t rest = bytes.size() - start;
    const void* lf = std::memchr(base, '\n', rest);
    const void* cr = std::memchr(
        base, '\r', lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : rest);
    const char* brk = static_cast<const char*>(cr ? cr : lf);
    if (!brk) {
      fn(bytes.substr(start));
      return;
    }
    const std::size_t at = static_cast<std::size_t>(brk - bytes.data());
    fn(bytes.substr(start, at - start));
    start = at + 1;
    if (*brk == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
}

}  // namespace tavrik
