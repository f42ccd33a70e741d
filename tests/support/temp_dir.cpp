/*
 * Makes a uniquely named folder, finds files in it by putting its path in front of relative names,
 * and deletes the tree in the destructor. The stored path ends in a slash, which these plain
 * string joins rely on. A failure to create the folder, write a file or set a time throws, while a
 * missing file reads as empty and cleanup keeps its errors in an error code.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tavrik::testing {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X letters in place, so
  // `pattern` holds the real name afterwards.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tavrik-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // Undo read-only folders a test may have left so that removal succeeds.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // The rights are added before the next increment enters the folder, which it could not list
    // without them.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::string TempDir::Write(std::string_view relative, std::string_view bytes) const {
  std::string full = path_ + std::string(relative);
  WriteBytes(full, bytes);
  return full;
}

std::string TempDir::Read(std::string_view relative) const {
  return ReadBytes(path_ + std::string(relative));
}

bool TempDir::Exists(std::string_view relative) const {
  return fs::exists(path_ + std::string(relative));
}

std::string TempDir::MakeFolder(std::string_view relative) const {
  std::string full = path_ + std::string(relative);
  fs::create_directories(full);
  if (full.back() != '/') full += '/';
  return full;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Read in blocks: a character at a time, a file of many megabytes takes
  // seconds in a sanitizer build.
  std::string bytes;
  char block[1 << 16];
  // The last, short read fails but still delivers bytes, so gcount is checked too: 70000 bytes
  // arrive as 65536 and then 4464.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void SetModifiedAgo(const std::string& path, int secondsAgo) {
  struct timeval now {};
  gettimeofday(&now, nullptr);
  // utimes takes the access time first and the modification time second; both move back equally.
  struct timeval times[2] = {now, now};
  times[0].tv_sec -= secondsAgo;
  times[1].tv_sec -= secondsAgo;
  if (utimes(path.c_str(), times) != 0) throw std::runtime_error("utimes failed for " + path);
}

}  // namespace tavrik::testing
