/*
 * Decides whether a server's SSH key matches one on record, and records new ones. Load turns each
 * usable line of the given files into an entry with the decoded key blob; Check compares a
 * presented blob with those entries, first for revocation, then by host name. Host names are
 * expected in the form KnownHostName gives, since matching lowercases the patterns but not the
 * name. RecordHostKey changes only the file, so a KnownHosts loaded earlier does not see the new
 * key.
 */
#include "publish/known_hosts.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/files.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

namespace {

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Base64Encode(std::string_view bytes) {
  // Every three bytes, the last group rounded up, become four characters: 32 bytes give 4 * (34 /
  // 3) = 44. EVP_EncodeBlock also writes a NUL after them, which lands on the string's own
  // terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string bytes(3 * text.size() / 4, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text),
                                static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // The decoder counts the padding as zero bytes.
  std::size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  // For "QUI=" the decoder reports 3 bytes; the one "=" takes that down to 2.
  bytes.resize(static_cast<std::size_t>(n) - padding);
  return bytes;
}

std::string Digest(const unsigned char* md, unsigned int length) {
  return std::string(reinterpret_cast<const char*>(md), length);
}

std::string Sha256(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_sha256(), nullptr);
  return Digest(md, length);
}

std::string HmacSha1(std::string_view key, std::string_view data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), md, &length);
  return Digest(md, length);
}

// The key type that an SSH key blob names first ("ssh-ed25519"); empty for
// a blob too short to hold one.
std::string BlobKeyType(std::string_view blob) {
  if (blob.size() < 4) return {};
  const unsigned char* b = Bytes(blob);
  const std::uint32_t n = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                          (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
  // The size is at least 4 here, so the subtraction cannot wrap. A length that runs past the blob
  // gives an empty type.
  if (n > blob.size() - 4) return {};
  return std::string(blob.substr(4, n));
}

// OpenSSH's wildcards: "*" any run of characters, "?" any one.
bool GlobMatches(std::string_view pattern, std::string_view text) {
  // starP and starT hold the latest "*" and the end of the run it covers. On a mismatch that run
  // grows by one character and matching resumes just after the star: with "*.b" against "a.b" the
  // star first covers nothing, "." fails on "a", and the run becomes "a".
  std::size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starT = t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1, t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A comma-separated list of patterns: some pattern matches and no "!"
// pattern does.
bool PatternListMatches(std::string_view patterns, std::string_view name) {
  bool matched = false;
  while (!patterns.empty()) {
    const std::size_t comma = patterns.find(',');
    std::string_view pattern = patterns.substr(0, comma);
    patterns = comma == std::string_view::npos ? std::string_view() : patterns.substr(comma + 1);
    const bool excludes = !pattern.empty() && pattern.front() == '!';
    if (excludes) pattern.remove_prefix(1);
    if (!GlobMatches(ToLower(pattern), name)) continue;
    // An exclusion settles it whatever matched before, while a plain match must read on, as a
    // later "!" pattern can still overturn it: "*.lan,!ftp.lan" rejects "ftp.lan".
    if (excludes) return false;
    matched = true;
  }
  return matched;
}

// "|1|" + base64 salt + "|" + base64 HMAC-SHA1 of the name keyed by the salt.
bool HashedNameMatches(std::string_view hashed, std::string_view name) {
  std::string_view rest = hashed.substr(3);
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return false;
  std::optional<std::string> salt = Base64Decode(rest.substr(0, bar));
  std::optional<std::string> hash = Base64Decode(rest.substr(bar + 1));
  return salt && hash && HmacSha1(*salt, name) == *hash;
}

bool HostsMatch(std::string_view hosts, std::string_view name) {
  if (StartsWith(hosts, "|1|")) return HashedNameMatches(hosts, name);
  return PatternListMatches(hosts, name);
}

// The views point into the text of `line` and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    // The last field has no blank after it; min turns the npos into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    i = end;
  }
  return fields;
}

}  // namespace

std::vector<std::string> KnownHostsFiles(const AppPaths& paths) {
  std::vector<std::string> files;
  const char* home = std::getenv("HOME");
  // An unset or relative HOME adds no file, so nothing is looked up relative to the working
  // directory.
  if (home != nullptr && home[0] == kPathSeparator) {
    files.push_back(JoinPath(JoinPath(home, ".ssh"), "known_hosts"));
  }
  files.push_back(paths.SettingsDir() + kKnownHostsName);
  return files;
}

std::string HostKeyFingerprint(std::string_view keyBlob) {
  std::string text = Base64Encode(Sha256(keyBlob));
  while (!text.empty() && text.back() == '=') text.pop_back();
  return "SHA256:" + text;
}

std::string KnownHostName(std::string_view host, int port) {
  std::string name = ToLower(host);
  // Ports 0 and 22 give the bare name; "Box" on port 2222 gives "[box]:2222", which keeps the keys
  // of two servers on one host apart.
  if (port == 0 || port == 22) return name;
  return "[" + name + "]:" + std::to_string(port);
}

KnownHosts KnownHosts::Load(const std::vector<std::string>& files) {
  KnownHosts known;
  for (const std::string& file : files) {
    std::optional<std::string> text = TryReadFileBytes(file);
    if (!text) continue;
    for (const std::string& line : SplitLines(*text)) known.AddLine(file, line);
  }
  return known;
}

void KnownHosts::AddLine(const std::string& file, std::string_view line) {
  std::vector<std::string_view> fields = Fields(line);
  if (fields.empty() || fields.front().front() == '#') return;
  bool revoked = false;
  if (fields.front().front() == '@') {
    // Lines with another marker are passed over, such as "@cert-authority", whose key signs host
    // certificates and is not a host's own key.
    if (fields.front() != "@revoked") return;
    revoked = true;
    // With the marker gone, hosts, type and key stand at 0, 1 and 2 as on a plain line.
    fields.erase(fields.begin());
  }
  if (fields.size() < 3) return;
  std::optional<std::string> blob = Base64Decode(fields[2]);
  // The type written on the line must agree with the one inside the blob, or the line is dropped.
  if (!blob || BlobKeyType(*blob) != fields[1]) return;
  entries_.push_back({file, std::string(fields[0]), std::move(*blob), revoked});
}

HostKeyCheck KnownHosts::Check(std::string_view hostName, std::string_view keyBlob) const {
  // Revocation goes by the key alone, whatever hosts the line names. This pass must finish before
  // the next one, which returns at its first match and could otherwise report a revoked key as
  // known.
  for (const Entry& entry : entries_) {
    if (entry.revoked && entry.keyBlob == keyBlob) return {HostKeyStatus::Revoked, entry.file, {}};
  }
  const std::string keyType = BlobKeyType(keyBlob);
  const Entry* changed = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.revoked || !HostsMatch(entry.hosts, hostName)) continue;
    if (entry.keyBlob == keyBlob) return {HostKeyStatus::Known, entry.file, {}};
    // Only remembered, not returned, because a later entry may still hold the presented key. A key
    // of another type is no change: a host on record with only "ssh-rsa" that presents
    // "ssh-ed25519" gets the default result, like a host with no entry.
    if (changed == nullptr && BlobKeyType(entry.keyBlob) == keyType) changed = &entry;
  }
  if (changed == nullptr) return {};
  return {HostKeyStatus::Changed, changed->file, HostKeyFingerprint(changed->keyBlob)};
}

void RecordHostKey(const std::string& file, std::string_view hostName, std::string_view keyBlob) {
  // The file is written anew as a whole, so its present text is read first and kept ahead of the
  // new entry.
  std::string text = GetFileInfo(file) ? ReadFileBytes(file) : std::string();
  // Without this, a last line lacking its LF would run together with the new entry.
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += std::string(hostName) + ' ' + BlobKeyType(keyBlob) + ' ' + Base64Encode(keyBlob) + '\n';
  CreateFolders(GetPathPart(file));
  WriteFileAtomic(file, text, Durability::Synced);
}

}  // namespace tavrik
