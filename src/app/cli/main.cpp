// tavrik-cli: the headless command line.
#include <iostream>
#include <string>
#include <vector>

#include "core/version.h"
#include "project/cli_commands.h"
#include "publish/curl_transfer.h"

int main(int argc, char** argv) {
  // The program name in argv[0] is dropped. With argc 0, both ends of the range are argv, giving
  // an empty list.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tavrik::TavrikCliMain(args, tavrik::ProgramVersion(), std::cout, std::cerr,
                               tavrik::MakeTransfer);
}
