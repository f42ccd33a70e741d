#include "core/html_color.h"

#include "core/host.h"

namespace tavrik {

std::string ColorToHTML(std::uint32_t colour) {
  (void)colour;
  return "#000000";
}

std::int64_t ShowColorDialog(Host& host, std::uint32_t initial) {
  (void)host;
  (void)initial;
  return -1;
}

}  // namespace tavrik
