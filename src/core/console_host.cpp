#include "core/console_host.h"

#include <ostream>

#include "core/encoding.h"
#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace tavrik {

namespace {

// A text as a terminal can show it, as a message box shows it: decoded as
// UTF-8 or else Windows-1252, its line breaks (CR LF, CR or LF) as line
// feeds, and the control characters that a name or text of a project may
// hold written out as "\x1B" and so on, so that no such text can move the
// cursor, clear the screen or set the terminal's title.
std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string text = DecodeToUtf8(bytes);
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C1 controls, as UTF-8 encodes them.
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c == '\r') {
      shown += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7F && !c1)) {
      shown += static_cast<char>(c);
    } else {
      const auto byte = c1 ? static_cast<unsigned char>(text[++i]) : c;
      shown += c1 ? "\\xC2\\x" : "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

}  // namespace

ConsoleHost::ConsoleHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

void ConsoleHost::Print(const std::string& title, const std::string& text) {
  ++boxes_;
  err_ << Printable(title) << ": " << Printable(text) << '\n';
  err_.flush();
}

void ConsoleHost::ShowMessage(const std::string& text, const std::string& title) {
  Print(title, text);
}

void ConsoleHost::SetProgress(const std::string& label) {
  if (!progressLines_ || label.empty()) return;
  err_ << Printable(label) << '\n';
  err_.flush();
}

void ConsoleHost::ShowErrorReport(const std::string& text, const std::string& title) {
  ++errorReports_;
  Print(title, text);
}

namespace {

const char* AnswerText(Answer answer) {
  switch (answer) {
    case Answer::OK:
      return "OK";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "Cancel";
}

// The question as asked, and the answer taken for it, on one line's end.
std::string Answered(const std::string& text, Answer answer) {
  return text + " [" + AnswerText(answer) + "]";
}

}  // namespace

Answer ConsoleHost::Ask(const std::string& text, const std::string& title, Buttons buttons) {
  auto it = answers_.find(title);
  const Answer answer = it != answers_.end()        ? it->second
                        : buttons == Buttons::YesNo ? Answer::No
                                                    : Answer::Cancel;
  Print(title, Answered(text, answer));
  return answer;
}

std::optional<std::string> ConsoleHost::InputBox(const std::string& prompt,
                                                 const std::string& title, const std::string&,
                                                 bool) {
  Print(title, Answered(prompt, Answer::Cancel));
  return std::nullopt;
}

std::optional<FileDialogResult> ConsoleHost::ChooseFile(const FileDialogSpec& request) {
  Print(request.title, "(no file dialog on the command line)");
  return std::nullopt;
}

SpellingAnswer ConsoleHost::AskSpelling(const SpellingQuestion& question) {
  Print("Spelling", Answered(question.word, Answer::Cancel));
  return {};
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
