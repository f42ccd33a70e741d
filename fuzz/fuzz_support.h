// What the fuzz targets share: a Host with no user (every question is
// cancelled, nothing is shown) and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/host.h"

namespace tavrik::fuzzing {

class NullHost : public Host {
 public:
  void ShowMessage(const std::string&, const std::string&) override {}
  Answer Ask(const std::string&, const std::string&, Buttons) override { return Answer::Cancel; }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&,
                                      bool) override {
    return std::nullopt;
  }
  std::optional<FileDialogResult> ChooseFile(const FileDialogSpec&) override {
    return std::nullopt;
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t) override { return std::nullopt; }
  bool OpenDocument(const std::string&) override { return false; }
  bool StartProgram(const std::string&, WindowMode) override { return false; }
  bool OpenInTextEditor(const std::string&) override { return false; }
  void SetClipboardText(const std::string&) override {}
  void Beep() override {}
  void ShowProgress() override {}
  void HideProgress() override {}
  void SetProgress(const std::string&) override {}
  void ShowCancelButton(bool) override {}
  bool CancelRequested() override { return false; }
  void PumpEvents() override {}
  void SetBusy(bool) override {}
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every `separator` byte: n separators give n + 1 fields.
inline std::vector<std::string_view> Fields(std::string_view input, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = input.find(separator);
    fields.push_back(input.substr(0, at));
    if (at == std::string_view::npos) return fields;
    input.remove_prefix(at + 1);
  }
}

// Stops the run as a crash would, so that libFuzzer keeps the input: for a
// broken rule rather than a memory fault.
[[noreturn]] inline void Mismatch() { __builtin_trap(); }

}  // namespace tavrik::fuzzing
