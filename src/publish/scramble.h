// The scrambled storage of the upload password (WebSite/Password).
//
// Rules:
// - The scrambler is symmetric: ScramblePassword(ScramblePassword(t, k), k)
//   is t for every text t and non-empty key k. Output and input have the
//   same length; an empty text gives an empty text.
// - The key is ScrambleKey: Security/ScrambleKey of the user's TAVRIK.INI,
//   or the built-in text when that is empty. A password stored with one key
//   reads back as unrelated bytes with another, so a user who moves
//   projects between machines sets the same key on both.
// - The stored form is the scrambled bytes themselves, one byte per
//   password byte. Scrambled bytes that the settings file would not give
//   back as written (a 0 byte, CR or LF, a line-break code, a blank or a
//   quotation mark at either end) are stored escaped instead: a quotation
//   mark followed by two upper-case hexadecimal digits per byte. No
//   unescaped stored form begins with a quotation mark, so the reader tells
//   the two apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

class Host;
struct AppState;

// The key used when TAVRIK.INI names none. It never changes: every password
// stored without a key of the user's own depends on it.
inline constexpr const char* kBuiltInScrambleKey = "Tavrik keeps this FAQ's upload password";

// The byte-stream scrambler, one object per call. Its failures are shown in
// the support routines' form, titled "EncryptString".
class CEncryption {
 public:
  explicit CEncryption(Host& host) : host_(host) {}

  // The key text. Its characters are taken as 16-bit code units, low byte
  // first, at the start of each EncryptString.
  void SetPassword(std::string_view key) { password_ = key; }
  const std::string& Password() const { return password_; }

  // Scrambles (or unscrambles) every byte of the text. An empty key with a
  // non-empty text is an error: a box, and an empty result.
  std::string EncryptString(std::string_view text);

 private:
  std::uint8_t EncryptByte(std::uint8_t b);

  Host& host_;
  std::string password_;
  std::vector<std::uint8_t> keyBytes_;
  std::size_t keyPosition_ = 0;
};

// EncryptString of the text with a CEncryption keyed by `key`.
std::string ScramblePassword(Host& host, std::string_view text, std::string_view key);

// Security/ScrambleKey of the application settings file, else the built-in
// key.
std::string ScrambleKey(AppState& app);

// The text written to the settings file for scrambled bytes, and the
// scrambled bytes of a text read from it.
std::string StoredPasswordForm(std::string_view scrambled);
std::string ScrambledFromStoredForm(std::string_view stored);

// The clear password of the open project, and storing one (an empty
// password removes the key). StorePassword is true when the file was
// written.
std::string ReadPassword(AppState& app);
bool StorePassword(AppState& app, std::string_view clearPassword);

}  // namespace tavrik
