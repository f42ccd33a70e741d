// Section UserCMDS of a test project.
#pragma once

#include <string>

namespace tavrik::testing {

// `count` formats "Format n" with the texts "<fn>" and "</fn>".
inline std::string FormatRows(int count) {
  std::string s = "[UserCMDS]\r\nCount=" + std::to_string(count) + "\r\n";
  for (int n = 1; n <= count; ++n) {
    const std::string k = "CMD" + std::to_string(n);
    const std::string f = std::to_string(n);
    s +=
        k + "=Format " + f + "\r\n" + k + "Before=<f" + f + ">\r\n" + k + "After=</f" + f + ">\r\n";
  }
  return s;
}

}  // namespace tavrik::testing
