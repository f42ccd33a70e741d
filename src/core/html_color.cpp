#include "core/html_color.h"

#include <array>

#include "core/host.h"

namespace tavrik {

namespace {

// 0x00BBGGRR and 0xRRGGBB differ only in the order of the outer bytes, so
// one swap converts either way.
std::uint32_t SwapRedAndBlue(std::uint32_t colour) {
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

}  // namespace

std::string ColorToHTML(std::uint32_t colour) {
  static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                   '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  const std::uint32_t rgb = SwapRedAndBlue(colour);
  std::string html = "#";
  for (int shift = 20; shift >= 0; shift -= 4) html += kDigits[(rgb >> shift) & 0xFu];
  return html;
}

std::int64_t ShowColorDialog(Host& host, std::uint32_t initial) {
  const std::optional<std::uint32_t> chosen = host.ChooseColor(SwapRedAndBlue(initial));
  if (!chosen) return -1;
  return SwapRedAndBlue(*chosen);
}

}  // namespace tavrik
