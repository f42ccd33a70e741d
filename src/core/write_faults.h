// Faults that tests inject into the writing of whole files, to reach the
// ways the writer takes on file systems other than the one the tests run on,
// when another program races it and when the disk fills up. The program
// itself never sets them.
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
  // Called with the target's path once a whole-file write has put its
  // bytes in place: a test tells the files a failed run changed on purpose
  // from the ones it damaged.
  std::function<void(const std::string& target)> afterWriting;
  // A disk that fills up during one write: the failWrite-th whole-file
  // write from the moment these faults are set (1: the next one) gets
  // ENOSPC after half of its bytes, as a real write does when the room runs
  // out; 0 fails none. A write that finds its bytes in place already writes
  // nothing and does not count; appends to the diagnostics log do not count.
  long long failWrite = 0;
  // Kept by the writer: the whole-file writes begun since the faults were
  // set, and the file of the last one whose bytes could not be written
  // (the injected failure or a real one).
  long long writesBegun = 0;
  std::string failedTarget;
};

// The faults in force for the whole process; none by default.
WriteFaults& InjectedWriteFaults();

}  // namespace tavrik
