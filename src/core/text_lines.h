// Walking the lines of a text without copying them.
#pragma once

#include <cstring>
#include <string_view>

namespace tavrik {

// Calls `fn` with each line of `bytes`, split at CR LF, LF or CR; a final
// line break does not start another line. Time is linear in the text
// whatever its line ends: the next CR and the next LF are each looked for
// only once the walk has passed the last one found, so no byte is searched
// twice for either.
template <typename Fn>
void ForEachLine(std::string_view bytes, Fn&& fn) {
  const char* const begin = bytes.data();
  const std::size_t size = bytes.size();
  // Where the next search for `c` at or after `from` finds it, or `size`.
  auto next = [begin, size](char c, std::size_t from) {
    const void* hit = std::memchr(begin + from, c, size - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - begin) : size;
  };
  if (size == 0) return;
  std::size_t cr = next('\r', 0);
  std::size_t lf = next('\n', 0);
  std::size_t start = 0;
  while (start < size) {
    if (cr < start) cr = next('\r', start);
    if (lf < start) lf = next('\n', start);
    const std::size_t at = cr < lf ? cr : lf;
    if (at == size) {
      fn(bytes.substr(start));
      return;
    }
    fn(bytes.substr(start, at - start));
    start = at + 1;
    if (at == cr && start == lf) ++start;
  }
}

}  // namespace tavrik
