// The password scrambler: scrambling twice with the same key gives the text
// back, and the stored form reads back as the scrambled bytes.
#include "fuzz_support.h"
#include "publish/scramble.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::string_view input = fuzzing::AsText(data, size);
  // The first line is the key, the rest the password.
  const std::size_t split = input.find('\n');
  const std::string_view key = split == std::string_view::npos ? "k" : input.substr(0, split);
  const std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);
  if (key.empty()) return 0;
  fuzzing::NullHost host;
  const std::string scrambled = ScramblePassword(host, text, key);
  if (scrambled.size() != text.size()) fuzzing::Mismatch();
  if (ScramblePassword(host, scrambled, key) != text) fuzzing::Mismatch();
  if (ScrambledFromStoredForm(StoredPasswordForm(scrambled)) != scrambled) fuzzing::Mismatch();
  return 0;
}
