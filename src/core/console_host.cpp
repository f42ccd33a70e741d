#include "core/console_host.h"

#include <ostream>

#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace tavrik {

ConsoleHost::ConsoleHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

void ConsoleHost::Print(const std::string& title, const std::string& text) {
  ++boxes_;
  std::string shown = text;
  ReplaceAll(shown, kCrLf, "\n", true);
  err_ << title << ": " << shown << '\n';
  err_.flush();
}

void ConsoleHost::ShowMessage(const std::string& text, const std::string& title) {
  Print(title, text);
}

Answer ConsoleHost::Ask(const std::string& text, const std::string& title, Buttons buttons) {
  Print(title, text);
  auto it = answers_.find(title);
  if (it != answers_.end()) return it->second;
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<std::string> ConsoleHost::InputBox(const std::string& prompt,
                                                 const std::string& title, const std::string&,
                                                 bool) {
  Print(title, prompt);
  return std::nullopt;
}

std::optional<FileDialogResult> ConsoleHost::ChooseFile(const FileDialogSpec& request) {
  Print(request.title, "(no file dialog on the command line)");
  return std::nullopt;
}

std::optional<std::uint32_t> ConsoleHost::ChooseColor(std::uint32_t) { return std::nullopt; }

bool ConsoleHost::OpenDocument(const std::string& pathOrUrl) {
  return StartDetached({"xdg-open", pathOrUrl});
}

bool ConsoleHost::StartProgram(const std::string& commandLine, WindowMode) {
  auto argv = SplitCommandLine(commandLine);
  if (!argv || argv->empty()) return false;
  return StartDetached(*argv);
}

bool ConsoleHost::OpenInTextEditor(const std::string& path) {
  auto bytes = TryReadFileBytes(path);
  if (!bytes) return false;
  out_ << *bytes;
  out_.flush();
  return true;
}

void ConsoleHost::SetClipboardText(const std::string&) {}

}  // namespace tavrik
