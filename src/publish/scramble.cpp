#include "publish/scramble.h"

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/encoding.h"
#include "core/settings.h"

namespace tavrik {

namespace {

constexpr char kEscapeMark = '"';
constexpr const char* kHexDigits = "0123456789ABCDEF";

// The key's characters as 16-bit code units, two bytes each, low byte
// first. A character beyond the 16-bit range is its two surrogate units.
std::vector<std::uint8_t> KeyBytes(std::string_view key) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(key.size() * 2);
  auto addUnit = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
  };
  for (std::size_t pos = 0; pos < key.size();) {
    const char32_t c = NextCodePoint(key, pos);
    if (c >= 0x10000) {
      addUnit(0xD800 + ((c - 0x10000) >> 10));
      addUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      addUnit(c);
    }
  }
  return bytes;
}

bool IsBlankOrQuote(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

// True when the settings file would not give the bytes back as written:
// its reader trims blanks and one pair of quotation marks, turns the
// line-break codes into line breaks, and a 0 byte or a line break ends the
// value for other readers of the file.
bool NeedsEscape(std::string_view scrambled) {
  if (scrambled.empty()) return false;
  if (IsBlankOrQuote(scrambled.front()) || IsBlankOrQuote(scrambled.back())) return true;
  if (scrambled.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
    return true;
  }
  return scrambled.find("%!CR!%") != std::string_view::npos ||
         scrambled.find("%!LF!%") != std::string_view::npos;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string CEncryption::EncryptString(std::string_view text) {
  try {
    keyBytes_ = KeyBytes(password_);
    keyPosition_ = 0;
    if (keyBytes_.empty() && !text.empty()) throw AppError(ErrorNumber::SubscriptOutOfRange);
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      result[i] = static_cast<char>(EncryptByte(static_cast<std::uint8_t>(text[i])));
    }
    return result;
  } catch (...) {
    ReportRoutineError(host_, "EncryptString", CurrentExceptionAsAppError());
    return {};
  }
}

std::uint8_t CEncryption::EncryptByte(std::uint8_t b) {
  // The key stream depends only on the key and the position in the text,
  // never on the data: that is what makes the scrambler its own inverse.
  const std::size_t p = keyPosition_;
  const std::size_t last = keyBytes_.size() - 1;
  const std::uint8_t k = keyBytes_[p];
  const auto result = static_cast<std::uint8_t>(b ^ k ^ ((k * p) & 0xFF));
  if (p < last) {
    keyBytes_[p] = static_cast<std::uint8_t>(keyBytes_[p] + keyBytes_[p + 1]);
    keyPosition_ = p + 1;
  } else {
    // Index 0 scrambles only the first byte of each text.
    keyBytes_[p] = static_cast<std::uint8_t>(keyBytes_[p] + keyBytes_[1]);
    keyPosition_ = 1;
  }
  return result;
}

std::string ScramblePassword(Host& host, std::string_view text, std::string_view key) {
  CEncryption encryption(host);
  encryption.SetPassword(key);
  return encryption.EncryptString(text);
}

std::string ScrambleKey(AppState& app) {
  std::string key = AppSettingString(app, "Security", "ScrambleKey");
  return key.empty() ? std::string(kBuiltInScrambleKey) : key;
}

std::string StoredPasswordForm(std::string_view scrambled) {
  if (!NeedsEscape(scrambled)) return std::string(scrambled);
  std::string stored(1, kEscapeMark);
  stored.reserve(1 + 2 * scrambled.size());
  for (char c : scrambled) {
    const auto byte = static_cast<unsigned char>(c);
    stored.push_back(kHexDigits[byte >> 4]);
    stored.push_back(kHexDigits[byte & 0x0F]);
  }
  return stored;
}

std::string ScrambledFromStoredForm(std::string_view stored) {
  if (stored.empty() || stored.front() != kEscapeMark || stored.size() % 2 == 0) {
    return std::string(stored);
  }
  std::string scrambled;
  scrambled.reserve(stored.size() / 2);
  for (std::size_t i = 1; i + 1 < stored.size(); i += 2) {
    const int high = HexValue(stored[i]);
    const int low = HexValue(stored[i + 1]);
    // Not a form this program wrote: the text as it stands.
    if (high < 0 || low < 0) return std::string(stored);
    scrambled.push_back(static_cast<char>(high * 16 + low));
  }
  return scrambled;
}

std::string ReadPassword(AppState& app) {
  const std::string stored = ProjectString(app, "WebSite", "Password");
  if (stored.empty()) return {};
  return ScramblePassword(app.host, ScrambledFromStoredForm(stored), ScrambleKey(app));
}

bool StorePassword(AppState& app, std::string_view clearPassword) {
  const std::string scrambled = ScramblePassword(app.host, clearPassword, ScrambleKey(app));
  return WriteProjectSetting(app, "WebSite", "Password", StoredPasswordForm(scrambled));
}

}  // namespace tavrik
