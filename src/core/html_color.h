// Colours as the colour picker hands them on: a system colour value holds
// red in its lowest byte, then green, then blue (0x00BBGGRR). Only the low
// 24 bits count; the highest byte is ignored.
#pragma once

#include <cstdint>
#include <string>

namespace tavrik {

class Host;

inline constexpr std::uint32_t kPureRed = 0x0000FF;

// "#RRGGBB" in upper-case hexadecimal.
std::string ColorToHTML(std::uint32_t colour);

// The colour dialog through the host, starting at `initial`; the chosen
// colour, or -1 when the user cancels. The host speaks 0xRRGGBB; the
// conversion both ways happens here.
std::int64_t ShowColorDialog(Host& host, std::uint32_t initial);

}  // namespace tavrik
