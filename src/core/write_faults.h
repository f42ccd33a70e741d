// Faults that tests inject into the writing of whole files, to reach the
// ways the writer takes on file systems other than the one the tests run on
// and when another program races it. The program itself never sets them.
#pragma once

#include <functional>
#include <string>

namespace tavrik {

struct WriteFaults {
  // As on a file system that cannot make unnamed files (no O_TMPFILE).
  bool noUnnamedFiles = false;
  // As without /proc: a complete unnamed file cannot be given its name.
  bool namingRefused = false;
  // Called with the target's path just before a written file is given its
  // name, new or replacing the old one: a test creates the file there to
  // play another writer, or counts the writes.
  std::function<void(const std::string& target)> beforeNaming;
};

// The faults in force for the whole process; none by default.
WriteFaults& InjectedWriteFaults();

}  // namespace tavrik
