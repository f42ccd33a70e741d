// A test server written in Python, run with Debian's /usr/bin/python3 (whose
// modules the servers need): started with its arguments, asked for the port
// it prints as "PORT <n>", and killed when the object goes.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tavrik::testing {

class PythonServer {
 public:
  // Starts `script` and waits until it prints its port. The variables of
  // `env` are added to the child's environment; what it writes on standard
  // error goes to `errorLog`. Throws std::runtime_error (with that log)
  // when the server does not come up.
  PythonServer(const std::string& script, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env, const std::string& errorLog);
  ~PythonServer();
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;

  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs `script` to its end; its exit status (-1 when it did not exit).
int RunPythonScript(const std::string& script, const std::vector<std::string>& args);

}  // namespace tavrik::testing
