// tavrik_crash_driver PROJECT-FILE SEED EDITS: makes the seeded edits of
// edit_run.h on the project, as a user would in the windows, for the crash
// tests to kill at any moment. Exit status 0 when every edit went through.
#include <iostream>
#include <string>

#include "core/app_paths.h"
#include "edit_run.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Usage: tavrik_crash_driver PROJECT-FILE SEED EDITS\n";
    return 2;
  }
  tavrik::ConsoleHost host(std::cout, std::cerr);
  const tavrik::EditRun run{argv[1], std::stoull(argv[2]), std::stoi(argv[3])};
  const std::string problem = tavrik::RunEdits(host, tavrik::AppPaths::ForThisProcess(), run);
  if (problem.empty()) return 0;
  std::cerr << problem << '\n';
  return 1;
}
