// A fast 64-bit hash of a file's bytes (the XXH64 function, seed 0), fed
// piece by piece so that a file of any size is hashed through one buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrik {

class ContentHash {
 public:
  void Update(std::string_view bytes);
  // The hash of everything given so far.
  std::uint64_t Final() const;

 private:
  void Stripe(const unsigned char* p);

  std::array<std::uint64_t, 4> lanes_{};
  std::array<unsigned char, 32> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
  bool started_ = false;
};

std::uint64_t HashBytes(std::string_view bytes);
// The hash of the file's bytes. Raises AppError when it cannot be read.
std::uint64_t HashFile(const std::string& path);

}  // namespace tavrik
