#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/collab_session.h"
#include "cli/results_ipc_channel.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// A private scratch folder that the per-user folders (XDG_*) and TMPDIR point into, made
// the working directory for the object's lifetime (the console writes its log there).
class CliSandbox {
 public:
  CliSandbox();

  const std::string& Path() const { return dir_.Path(); }
  std::string operator/(const std::string& relative) const { return dir_ / relative; }
  // Where SharedStateFile keeps "shared_state.json".
  std::string SharedStatePath() const { return dir_ / "data/Tarnwell/shared_state.json"; }

 private:
  ScopedTempDir dir_;
  std::vector<std::unique_ptr<ScopedEnv>> env_;
  std::unique_ptr<ScopedWorkingDirectory> cwd_;
};

// What a run of the built tarnwell-cli printed.
struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs build/src/cli/tarnwell-cli with the arguments (each one argument) and the given
// standard input, in the current working directory and environment.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = "");
// The same with another copy of the console program.
CliRun RunCliAt(const std::string& program, const std::vector<std::string>& arguments, const std::string& input = "");

// A results channel whose connection and server half the test sets; it records what is sent.
class FakeResultsChannel : public ResultsIpcChannel {
 public:
  bool connected = false;
  bool serving = false;
  bool writesSucceed = true;
  std::vector<std::string> sent;          // client messages
  std::vector<std::string> serverWrites;  // server-half messages

  void SetMessageHandler(MessageHandler) override {}
  bool Connect() override { return connected; }
  void Disconnect() override { connected = false; }
  bool IsConnected() const override { return connected; }
  bool Send(const std::string& message) override {
    sent.push_back(message);
    return writesSucceed;
  }
  bool IsServerRunning() const override { return serving; }
  bool ServerWrite(const std::string& message) override {
    serverWrites.push_back(message);
    return writesSucceed;
  }
};

// A collaboration session whose connection the test sets; it records every message sent
// (the enveloped Send* operations included), also while not connected.
class FakeCollabSession : public CollabSession {
 public:
  FakeCollabSession() : CollabSession(std::string()) {}

  bool connected = false;
  bool writesSucceed = true;
  std::vector<std::string> sent;

  bool IsConnected() const override { return connected; }
  bool Send(const std::string& message) override {
    sent.push_back(message);
    return connected && writesSucceed;
  }
};

// Collects what a message handler (of a results channel or a collaboration session)
// receives on its reader thread.
class MessageCollector {
 public:
  std::function<void(const std::string&)> Handler();
  // The messages so far, once there are at least count of them or timeoutMs have passed.
  std::vector<std::string> WaitFor(size_t count, int timeoutMs = 5000);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> messages_;
};

// The number of non-overlapping occurrences of needle in text.
size_t CountOf(const std::string& text, const std::string& needle);

}  // namespace Tarnwell::TestKit
