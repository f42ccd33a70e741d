// A seeded run of the edits a user makes in the main window and the answer
// editor: add a question or a heading, save an answer, hold or release a
// question, move and delete entries. Each edit goes through the functions
// the windows call, so it writes what they write, in their order.
//
// Rules:
// - The same project and seed give the same edits and the same files, in
//   this process or in the crash driver.
// - Questions are answered as a user who confirms every delete.
// - The run stops at the first edit that shows an error report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/console_host.h"

namespace tavrik {

struct AppPaths;

struct EditRun {
  std::string projectFile;
  std::uint64_t seed = 0;
  int edits = 0;
};

// Opens the project with the program's files at `paths` and makes the
// edits, messages going to `host`, which is told to confirm deletes.
// `afterEdit` (when set) is called after each edit with its number, from 1.
// Returns what went wrong, empty when every edit went through.
std::string RunEdits(ConsoleHost& host, const AppPaths& paths, const EditRun& run,
                     const std::function<void(int edit)>& afterEdit = {});

}  // namespace tavrik
