#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell {

// One program run: the program and its arguments as a vector, never through a shell.
struct ProcessRequest {
  // arguments[0] is the program: a path, or a bare name searched along PATH. Every element
  // reaches the program as one argument, byte for byte.
  std::vector<std::string> arguments;
  // Written to the program's standard input, which is then closed (empty: closed at once).
  std::string input;
  // Variables set in the program's environment on top of this process's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Standard error goes into `output` as well, interleaved in the order written.
  bool combineOutput = false;
};

struct ProcessResult {
  bool started = false;     // false: the program could not be started (see error)
  int exitCode = -1;        // its exit status; 128 + the signal number when a signal ended it
  std::string output;       // everything it wrote to standard output
  std::string errorOutput;  // everything it wrote to standard error (empty with combineOutput)
  std::string error;        // why it could not be started, else empty
};

// Runs the program to its end and collects its output; blocks the calling thread. Its
// standard input, output and error are pipes of its own (no other descriptor of this
// process is inherited), and it starts with a clear signal mask and SIGPIPE at its default.
// Safe to call from several threads at once; never throws for a program that fails.
ProcessResult RunProcess(const ProcessRequest& request);

// The full path of the first executable regular file named `name` in the folders of PATH;
// empty when there is none (and for names holding '/').
std::string FindProgramOnPath(const std::string& name);

}  // namespace Tarnwell
