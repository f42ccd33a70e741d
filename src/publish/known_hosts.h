// Host keys of SFTP servers: the OpenSSH known-hosts files that say which key
// each server has, read before a password is sent, and the SHA-256
// fingerprints that users compare with what their provider publishes.
//
// Rules:
// - Files are read in OpenSSH's form, one key a line:
//   "[@marker] hosts keytype base64 [comment]". `hosts` is a comma-separated
//   list of patterns ("*" and "?" wildcards, "!" excludes) or one hashed name
//   ("|1|salt|hash"). "@revoked" refuses that key for every host;
//   "@cert-authority" lines, comments and lines that cannot be read are passed
//   over. A missing or unreadable file holds no keys.
// - A server on port 22 is named by its host, on any other port by
//   "[host]:port"; names match without regard to letter case.
// - A key is known when a line for the host holds it; changed when none does
//   but one holds another key of the same type; otherwise unknown.
// - A new key is recorded by rewriting the file whole with one more line in
//   the plain form (atomic: a failed write leaves the file as it was).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app_paths.h"

namespace tavrik {

// Tavrik's own known-hosts file, in the settings folder.
inline constexpr const char* kKnownHostsName = "known_hosts";

// The files an SFTP upload checks host keys against: the user's
// ~/.ssh/known_hosts (when there is a home folder), then Tavrik's own, where
// new keys are recorded.
std::vector<std::string> KnownHostsFiles(const AppPaths& paths);

// The key's fingerprint as OpenSSH shows it: "SHA256:" and the unpadded
// base64 of the SHA-256 of the key blob.
std::string HostKeyFingerprint(std::string_view keyBlob);

// "host" for port 0 or 22, else "[host]:port"; in lower case.
std::string KnownHostName(std::string_view host, int port);

enum class HostKeyStatus { Known, Unknown, Changed, Revoked };

struct HostKeyCheck {
  HostKeyStatus status = HostKeyStatus::Unknown;
  // Known, Changed, Revoked: the file of the line that decided.
  std::string file;
  // Changed: the fingerprint of the key on record.
  std::string knownFingerprint;
};

class KnownHosts {
 public:
  static KnownHosts Load(const std::vector<std::string>& files);

  // `hostName` as KnownHostName gives it; `keyBlob` the key as the server
  // sent it (the SSH wire form).
  HostKeyCheck Check(std::string_view hostName, std::string_view keyBlob) const;

 private:
  struct Entry {
    std::string file;
    std::string hosts;
    std::string keyBlob;
    bool revoked = false;
  };
  void AddLine(const std::string& file, std::string_view line);

  std::vector<Entry> entries_;
};

// Adds the key to the file in the plain form "hostName keytype base64",
// creating the file and its folder when missing. Raises AppError.
void RecordHostKey(const std::string& file, std::string_view hostName, std::string_view keyBlob);

}  // namespace tavrik
