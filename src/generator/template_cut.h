// Cutting a page template at its markers: the main template at "<START>"
// and "<END>", the full-FAQ template at its four markers.
//
// Rules: markers are matched in exact letter case and only the first
// occurrence of each counts; the markers themselves are dropped. The parts
// are the text before the first marker, the text between each marker and
// the next, and the text after the last one. A template that lacks a marker
// has no parts; the first marker missing, in the order given, is named. A
// marker that begins before the end of the one before it would leave a part
// of negative length: AppError 5 on the template's path, "<END> comes
// before <START>".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct TemplateCut {
  std::vector<std::string> parts;  // one more than the markers; none when one is missing
  std::string_view missing;        // the first marker missing, or empty
};

TemplateCut CutTemplate(std::string_view text, std::initializer_list<std::string_view> markers,
                        const std::string& path);

}  // namespace tavrik
