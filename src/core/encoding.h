// Decoding file bytes for display: UTF-8, or Windows-1252 for text made on
// Windows that is not valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

bool IsValidUtf8(std::string_view bytes);

// The bytes as valid UTF-8: returned as they are when they already are valid
// UTF-8, otherwise decoded as Windows-1252.
std::string DecodeToUtf8(std::string_view bytes);

// Windows-1252 bytes to UTF-8 (undefined code points map to U+FFFD).
std::string Windows1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes one code point at `pos` and advances it; invalid bytes decode as
// themselves (as Windows-1252) and advance by one.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace tavrik
