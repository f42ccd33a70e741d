/*
 * Mixes the input 32 bytes at a time into four lanes, then folds the lanes, the leftover tail and
 * the total length into one value. Update takes pieces of any size, and where the input is split
 * does not change the result, because an incomplete stripe waits in pending_ for the next call.
 * Final changes no state, so more bytes may be added after it. HashFile runs a file through the
 * same object.
 */
#include "core/content_hash.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "core/app_error.h"

namespace tavrik {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// Put together byte by byte, lowest first, so the hash does not depend on the machine's byte order
// or on alignment.
std::uint64_t Read64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Round(std::uint64_t acc, std::uint64_t input) {
  acc += input * kPrime2;
  return std::rotl(acc, 31) * kPrime1;
}

std::uint64_t MergeRound(std::uint64_t acc, std::uint64_t lane) {
  acc ^= Round(0, lane);
  return acc * kPrime1 + kPrime4;
}

}  // namespace

void ContentHash::Stripe(const unsigned char* p) {
  // Set up at the first full stripe; Final reads started_ to know whether the lanes hold anything.
  if (!started_) {
    lanes_ = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    started_ = true;
  }
  for (std::size_t i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Read64(p + 8 * i));
}

void ContentHash::Update(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  total_ += n;
  if (pendingSize_ > 0) {
    const std::size_t take = std::min(n, pending_.size() - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, p, take);
    pendingSize_ += take;
    p += take;
    n -= take;
    // Still not a full stripe, so all the input has been taken.
    if (pendingSize_ < pending_.size()) return;
    Stripe(pending_.data());
    pendingSize_ = 0;
  }
  for (; n >= 32; p += 32, n -= 32) Stripe(p);
  std::memcpy(pending_.data(), p, n);
  pendingSize_ = n;
}

std::uint64_t ContentHash::Final() const {
  std::uint64_t h;
  if (started_) {
    h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
        std::rotl(lanes_[3], 18);
    for (std::uint64_t lane : lanes_) h = MergeRound(h, lane);
  } else {
    // Fewer than 32 bytes in all: no stripe was mixed, and the tail below carries the whole input.
    h = kPrime5;
  }
  h += total_;
  const unsigned char* p = pending_.data();
  std::size_t n = pendingSize_;
  // The tail goes in by eights, then one four, then single bytes: 15 bytes are 8 + 4 + 3.
  for (; n >= 8; p += 8, n -= 8) h = std::rotl(h ^ Round(0, Read64(p)), 27) * kPrime1 + kPrime4;
  if (n >= 4) {
    h = std::rotl(h ^ (Read32(p) * kPrime1), 23) * kPrime2 + kPrime3;
    p += 4;
    n -= 4;
  }
  for (; n > 0; ++p, --n) h = std::rotl(h ^ (*p * kPrime5), 11) * kPrime1;
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}

std::uint64_t HashBytes(std::string_view bytes) {
  ContentHash hash;
  hash.Update(bytes);
  return hash.Final();
}

std::uint64_t HashFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ErrnoError(errno, path);
  ContentHash hash;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may change errno.
      const int err = errno;
      close(fd);
      throw ErrnoError(err, path);
    }
    hash.Update(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  close(fd);
  return hash.Final();
}

}  // namespace tavrik
