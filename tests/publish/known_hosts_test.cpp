/*
 * Checks host key fingerprints, host naming, and the lookup and recording of keys in known-hosts
 * files, partly against values that ssh-keygen gave. The lookup tests write small files into a
 * temporary folder, load them afresh for each question and compare the answer with the status
 * expected for a host name and key. Keys stand as base64 text in the files but go into the calls
 * as raw bytes, so a small decoder here joins the two forms.
 */
#include "publish/known_hosts.h"

#include <cstdlib>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/paths.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::TempDir;

// Keys made with ssh-keygen, and the fingerprints `ssh-keygen -l` shows.
constexpr const char* kKeyA =
    "AAAAC3NzaC1lZDI1NTE5AAAAIDIhPEOchBiT6y7bGf+Z230ittdrzuTsBcM78eXrQ/Cm";
constexpr const char* kFingerprintA = "SHA256:8RvQvAwL1GQR1ts1q9I+vhnndhpm2APswiYk4TIl8Pg";
constexpr const char* kKeyB =
    "AAAAC3NzaC1lZDI1NTE5AAAAIFgUvpGe4E72KpQDW8/2r/WS2h9ye5T8YD9qCdBIiaYq";
constexpr const char* kFingerprintB = "SHA256:KruqjCf3xEutI6UkyzDCc3ZYAci5sFCUEW2TmDi2ylI";
constexpr const char* kKeyC =
    "AAAAE2VjZHNhLXNoYTItbmlzdHAyNTYAAAAIbmlzdHAyNTYAAABBBNPiICFZtesShIlc/"
    "H1z00dhGjjOIfedFf5jCOkmvd9OZNI3QWAixtyb8snv0osodePFhm3EVKT03Sa3xK6a0kE=";
constexpr const char* kFingerprintC = "SHA256:Fc7UZlVxkBMMzIDPneDHBME44xEppMKtaEdg/D4Taww";
// Key D stands in no file of these tests and so needs no fingerprint: it plays the key of another
// type that a known host shows for the first time.
constexpr const char* kKeyD =
    "AAAAE2VjZHNhLXNoYTItbmlzdHAyNTYAAAAIbmlzdHAyNTYAAABBBJj1vqFHnJi4wTG1k0HaSanujzHJ0W64Y6uPneBc1"
    "Kjv9qaiU/PS1xpagPiwOl0NNN5D0wh87SxZCiKlt7+Fj98=";

// A plain base64 decoder, independent of the one under test.
std::string Blob(const std::string& base64) {
  // The place of a character in this string is its 6-bit value, so the order must stay as it is.
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned value = 0;
  int bits = 0;
  for (char c : base64) {
    if (c == '=') break;
    // Old bits run off the top of the unsigned value, which does no harm: fewer than 14 bits are
    // ever waiting. Four characters give three bytes, as the waiting bits go 6, 12 (one byte out,
    // 4 left), 10 (2 left), 8 (0 left).
    value = (value << 6) | static_cast<unsigned>(digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return bytes;
}

TEST(HostKeyFingerprintTest, IsOpenSshsSha256Form) {
  EXPECT_EQ(HostKeyFingerprint(Blob(kKeyA)), kFingerprintA);
  EXPECT_EQ(HostKeyFingerprint(Blob(kKeyB)), kFingerprintB);
  EXPECT_EQ(HostKeyFingerprint(Blob(kKeyC)), kFingerprintC);
}

TEST(KnownHostNameTest, NamesTheDefaultPortByHostAloneAndOthersInBrackets) {
  // Port 0 stands for no port given and yields the same name as 22. The name also comes out in
  // lower case.
  EXPECT_EQ(KnownHostName("SFTP.Example.com", 0), "sftp.example.com");
  EXPECT_EQ(KnownHostName("sftp.example.com", 22), "sftp.example.com");
  EXPECT_EQ(KnownHostName("127.0.0.1", 2222), "[127.0.0.1]:2222");
}

class KnownHostsTest : public ::testing::Test {
 protected:
  TempDir dir;

  // Loads the files on every call, so a check sees what the test wrote or recorded just before.
  HostKeyCheck Check(const std::vector<std::string>& files, const std::string& name,
                     const char* key) {
    return KnownHosts::Load(files).Check(name, Blob(key));
  }
};

TEST_F(KnownHostsTest, TellsKnownChangedRevokedAndUnknownKeys) {
  // Mixes usable lines with ones that must not count: a comment, a line that is no key,
  // undecodable base64 and a key whose type differs from its label. A tab between fields and a CR
  // at the line end must not spoil a good line.
  const std::string file = dir.Write(
      "known_hosts", std::string("# the servers we use\n") + "sftp.example.com ssh-ed25519 " +
                         kKeyA + " comment\n" + "[sftp.example.com]:2222\tssh-ed25519 " + kKeyB +
                         "\r\n" + "*.wild.example,!bad.wild.example ssh-ed25519 " + kKeyA + "\n" +
                         "@cert-authority *.example.com ssh-ed25519 " + kKeyB + "\n" +
                         "@revoked * ecdsa-sha2-nistp256 " + kKeyC + "\n" + "not a key line\n" +
                         "broken.example ssh-ed25519 AAAA!!!!\n" + "mislabelled.example ssh-rsa " +
                         kKeyA + "\n");
  struct Case {
    std::string name;
    const char* key;
    HostKeyStatus status;
    std::string knownFingerprint;
  };
  // Each port is a host of its own: key A is known for sftp.example.com but changed for its port
  // 2222. A pattern with "!" takes a host out of its line, a certificate authority's key does not
  // count as a host's own key, and the revoked line for "*" applies to a host that is also listed
  // by name.
  const Case cases[] = {
      {"sftp.example.com", kKeyA, HostKeyStatus::Known, ""},
      {KnownHostName("SFTP.EXAMPLE.COM", 22), kKeyA, HostKeyStatus::Known, ""},
      {"[sftp.example.com]:2222", kKeyB, HostKeyStatus::Known, ""},
      {"sftp.example.com", kKeyB, HostKeyStatus::Changed, kFingerprintA},
      {"[sftp.example.com]:2222", kKeyA, HostKeyStatus::Changed, kFingerprintB},
      // Another type of key for a known host is a key not seen before.
      {"sftp.example.com", kKeyD, HostKeyStatus::Unknown, ""},
      {"www.wild.example", kKeyA, HostKeyStatus::Known, ""},
      {"bad.wild.example", kKeyA, HostKeyStatus::Unknown, ""},
      {"other.example.com", kKeyB, HostKeyStatus::Unknown, ""},
      {"sftp.example.com", kKeyC, HostKeyStatus::Revoked, ""},
      {"broken.example", kKeyA, HostKeyStatus::Unknown, ""},
      {"mislabelled.example", kKeyA, HostKeyStatus::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.key);
    HostKeyCheck check = Check({file}, c.name, c.key);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(check.knownFingerprint, c.knownFingerprint);
    // The file named is the one whose line decided the answer, so an unknown key has none.
    EXPECT_EQ(check.file, c.status == HostKeyStatus::Unknown ? "" : file);
  }
}

TEST_F(KnownHostsTest, ReadsHashedHostNames) {
  // The lines `ssh-keygen -H` made of "sftp.example.com" with key A and
  // "[sftp.example.com]:2222" with key B.
  const std::string file = dir.Write(
      "hashed", std::string("|1|9gT9H9xkcIxQ/TtiQJ6X49489pw=|VhcbbXuEbltbclJ6oGsQwgThlbA= ") +
                    "ssh-ed25519 " + kKeyA + "\n" +
                    "|1|LWQ3H+5gjq4tro0oju30i3HoVnk=|0/Tgtlxa5OoiJpvOtAK8o7any58= ssh-ed25519 " +
                    kKeyB + "\n");
  // A hashed name cannot be read back, so the name asked for has to be hashed with each line's own
  // salt and compared. The port is part of the hashed text, which keeps the two lines apart.
  EXPECT_EQ(Check({file}, "sftp.example.com", kKeyA).status, HostKeyStatus::Known);
  EXPECT_EQ(Check({file}, "[sftp.example.com]:2222", kKeyB).status, HostKeyStatus::Known);
  EXPECT_EQ(Check({file}, "[sftp.example.com]:2222", kKeyA).status, HostKeyStatus::Changed);
  EXPECT_EQ(Check({file}, "sftp.example.org", kKeyA).status, HostKeyStatus::Unknown);
}

TEST_F(KnownHostsTest, AKeyInAnyFileMakesTheHostKnown) {
  const std::string old = dir.Write("user", std::string("h.example ssh-ed25519 ") + kKeyB + "\n");
  const std::string own = dir.Write("own", std::string("h.example ssh-ed25519 ") + kKeyA + "\n");
  const std::string missing = dir / "missing";
  // The file "user" alone would make key A a changed key. The search therefore has to go on past a
  // mismatch to the match in "own", and a file that does not exist must not stop it.
  HostKeyCheck check = Check({missing, old, own}, "h.example", kKeyA);
  EXPECT_EQ(check.status, HostKeyStatus::Known);
  EXPECT_EQ(check.file, own);
}

TEST_F(KnownHostsTest, RecordingAddsOneLineAndKeepsTheOthers) {
  // None of these folders exist yet, so recording has to create them. The key type in the line
  // comes from the key bytes, as the call passes no type.
  const std::string fresh = dir / "config/tavrik/known_hosts";
  RecordHostKey(fresh, "[127.0.0.1]:2222", Blob(kKeyA));
  EXPECT_EQ(dir.Read("config/tavrik/known_hosts"),
            std::string("[127.0.0.1]:2222 ssh-ed25519 ") + kKeyA + "\n");

  // The last line has no line end. Recording must add one first, or the new entry would run into
  // the old line and both would be lost.
  const std::string kept = dir.Write("kept", "# mine\nold.example ssh-ed25519 AAAA");
  RecordHostKey(kept, "new.example", Blob(kKeyC));
  EXPECT_EQ(dir.Read("kept"), std::string("# mine\nold.example ssh-ed25519 AAAA\n") +
                                  "new.example ecdsa-sha2-nistp256 " + kKeyC + "\n");
  EXPECT_EQ(Check({kept}, "new.example", kKeyC).status, HostKeyStatus::Known);
}

TEST(KnownHostsFilesTest, AreTheUsersFileThenTavriksOwnInTheSettingsFolder) {
  TempDir root;
  AppPaths paths =
      AppPaths::ForProgramDir(root / "bin", [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_CONFIG_HOME") return root / "cfg";
        return std::nullopt;
      });
  const std::string home = std::getenv("HOME");
  EXPECT_THAT(KnownHostsFiles(paths), ::testing::ElementsAre(JoinPath(home, ".ssh/known_hosts"),
                                                             root / "cfg/tavrik/known_hosts"));
}

}  // namespace
}  // namespace tavrik
