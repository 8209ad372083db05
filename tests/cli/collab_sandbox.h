#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/collab_session_file.h"
#include "platform/message_socket.h"

namespace Tarnwell::TestKit {

inline const std::string kCliProgram = TARNWELL_BINARY_DIR "/src/cli/tarnwell-cli";
inline const std::string kBrokerProgram = TARNWELL_BINARY_DIR "/src/cli/Tarnwell-Broker";
// What tarnwell-cli --live prints once it has joined, up to its first prompt.
inline const std::string kLiveConnected = "[Collab] Connected. Type /help for commands, or chat freely.\n\n> ";

// Gone, or ended and waiting for a parent that does not reap it (a broker outlives the
// console that started it).
bool ProcessIsGone(int pid);

// A message of exactly size bytes.
std::string MessageOfSize(size_t size, const std::string& type = "PAD");

// A participant of the broker on a raw message socket.
class RawParticipant {
 public:
  explicit RawParticipant(const std::string& pipe);

  bool IsOpen() const { return socket_.IsOpen(); }
  bool Send(const std::string& message) { return socket_.Send(message); }
  bool Hello(const std::string& role);

  // The next message; nothing when none comes within timeoutMs or the connection ended.
  std::optional<std::string> Next(int timeoutMs = 5000);
  std::vector<std::string> NextMessages(size_t count);
  // True once the broker has ended the connection within timeoutMs (0: by now); messages still
  // on the way are dropped.
  bool EndedByBroker(int timeoutMs = 5000);

 private:
  MessageSocket socket_;
  bool closed_ = false;
};

// A CliSandbox whose brokers end 1 s after their last participant has gone, with what tests
// read of the session: the session file, the broker's log. The destructor stops a broker of
// this build that the session file still names. The Has... and Find... calls only look, for
// tests that must keep a window's loop running while they wait; the Wait... calls block.
class CollabSandbox {
 public:
  CollabSandbox();
  ~CollabSandbox();
  CollabSandbox(const CollabSandbox&) = delete;
  CollabSandbox& operator=(const CollabSandbox&) = delete;

  std::string operator/(const std::string& relative) const { return sandbox_ / relative; }
  std::string SessionFilePath() const;
  std::string LockFilePath() const;
  std::string BrokerLogPath() const;
  std::string LogText() const;
  bool ReadSession(CollabSessionInfo& info) const;

  // True with info set when the session file names a broker other than the one of oldPid.
  bool FindSession(CollabSessionInfo& info, int oldPid = -1) const;
  bool LogHas(const std::string& text, size_t count = 1) const;
  // The session of the broker that announces itself next (not the one of oldPid).
  CollabSessionInfo WaitForSession(int oldPid = -1);
  bool WaitForLog(const std::string& text, size_t count = 1);
  // A raw participant that the broker has taken in as the joinNumber-th join.
  std::unique_ptr<RawParticipant> Join(const CollabSessionInfo& session, const std::string& role, size_t joinNumber);

 private:
  CliSandbox sandbox_;
};

}  // namespace Tarnwell::TestKit
