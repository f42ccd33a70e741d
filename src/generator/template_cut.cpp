/*
 * Splits a template in two passes: the first finds each marker or names a missing one, the second
 * checks their order and copies the text between them, so a missing marker is reported before a
 * wrong order.
 */
#include "generator/template_cut.h"

#include "core/app_error.h"

namespace tavrik {

TemplateCut CutTemplate(std::string_view text, std::initializer_list<std::string_view> markers,
                        const std::string& path) {
  TemplateCut cut;
  std::vector<std::size_t> at;
  for (std::string_view marker : markers) {
    at.push_back(text.find(marker));
    if (at.back() == std::string_view::npos) {
      cut.missing = marker;
      return cut;
    }
  }
  std::size_t from = 0;
  std::string_view previous;
  std::size_t k = 0;
  for (std::string_view marker : markers) {
    // With "<START>" at 10, from is 17, and "<END>" must begin there or later.
    if (at[k] < from) {
      throw AppError::OnFile(ErrorNumber::InvalidCall, path,
                             std::string(marker) + " comes before " + std::string(previous));
    }
    cut.parts.emplace_back(text.substr(from, at[k] - from));
    from = at[k] + marker.size();
    previous = marker;
    ++k;
  }
  cut.parts.emplace_back(text.substr(from));
  return cut;
}

}  // namespace tavrik
