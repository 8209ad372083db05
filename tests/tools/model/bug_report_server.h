#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// The tracker stand-in (tests/tools/bug_report_server.py) answering every POST with status;
// what it received is read back through Python's json module.
class BugReportServer {
 public:
  explicit BugReportServer(int status)
      : record_(dir_ / "requests.jsonl"),
        process_(std::make_unique<ScopedServerProcess>(
            std::vector<std::string>{"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/tools/bug_report_server.py",
                                     dir_ / "port", record_, std::to_string(status)},
            dir_ / "port")) {}

  std::string Endpoint() const {
    return "http://127.0.0.1:" + std::to_string(process_->Port()) + "/repos/tarnwell/tarnwell/issues";
  }

  // The number of requests received.
  size_t Requests() const { return Lines(ReadFile(record_)).size(); }

  // Python expressions over the last request r (its "path", "headers" and "body"), each
  // printed on a line of its own by one python3 run.
  std::vector<std::string> Query(const std::vector<std::string>& expressions) const {
    std::string command =
        "python3 -c 'import json,sys; r=json.loads(open(sys.argv[1]).readlines()[-1]); "
        "[print(eval(e)) for e in sys.argv[2:]]' " + ShellQuote(record_);
    for (const std::string& expression : expressions) command += " " + ShellQuote(expression);
    return Lines(RunShell(command).out);
  }

  std::string Query(const std::string& expression) const {
    const std::vector<std::string> lines = Query(std::vector<std::string>{expression});
    return lines.empty() ? std::string() : lines.front();
  }

 private:
  ScopedTempDir dir_;
  std::string record_;
  std::unique_ptr<ScopedServerProcess> process_;
};

}  // namespace Tarnwell::TestKit
