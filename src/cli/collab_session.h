#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_socket.h"

namespace Tarnwell {

// The program name of the collaboration broker, looked for beside this program.
inline constexpr const char* kBrokerProgramName = "Tarnwell-Broker";

// A participant of the collaboration session: finds the broker through the session file
// "collab_session.json" in the local application-data folder (starting the broker beside
// this program when none answers), connects to its message socket, introduces itself with
// HELLO and exchanges one JSON object per message. Every write and read on the socket is
// serialised by one mutex, so any thread may send; incoming messages go to the handler on
// the session's reader thread. A session that lost its broker stays disconnected until
// Start joins again.
class CollabSession {
 public:
  using MessageHandler = std::function<void(const std::string& message)>;
  // reason: what the broker said when it ended the connection itself (its disconnect notice,
  // cli/broker_notice.h); empty when the connection just ended (the broker went away).
  using DisconnectHandler = std::function<void(const std::string& reason)>;

  static constexpr size_t kMaxMessageBytes = 65535;         // longer incoming ends the connection
  static constexpr size_t kMaxInlineResultsBytes = 51200;  // COMPARISON_COMPLETE "results"
  static constexpr size_t kMaxDiffBytes = 20000;           // FILE_OPENED "diff", then a marker

  // A session that starts the broker at BrokerPath() when it must.
  CollabSession();
  // A session that starts the broker program at brokerPath instead.
  explicit CollabSession(std::string brokerPath);
  // Disconnects.
  virtual ~CollabSession();
  CollabSession(const CollabSession&) = delete;
  CollabSession& operator=(const CollabSession&) = delete;

  // Joins the session as the participant role ("CLI", ...): connects to the broker of a
  // valid session file, else starts the broker and connects to the pipe it announces.
  // False, after logging why, when no broker can be reached. A file that names a live broker
  // at a socket this user cannot trust is never replaced: Start then starts no broker and
  // gives false with RefusalReason set. A connected session is disconnected first. Call it
  // from one thread at a time (other threads may Send meanwhile); the handlers stay.
  bool Start(const std::string& role);

  // Why the last Start refused to join or start a broker; empty when it did not refuse.
  std::string RefusalReason() const;

  // Replaces the handler of incoming messages (each cut at its first zero byte); may be
  // called while the reader runs. The handler runs on the reader thread and may Send.
  void SetMessageHandler(MessageHandler handler);

  // Replaces the handler called, on the reader thread, once the broker has ended the
  // connection; never after Disconnect. It may not call Start or Disconnect itself.
  void SetDisconnectHandler(DisconnectHandler handler);

  // Writes the complete message text as one message. False without a log line when not
  // connected; a failed write is logged, disconnects the session and gives false.
  virtual bool Send(const std::string& message);

  // True while the broker connection can carry messages.
  virtual bool IsConnected() const { return connected_; }

  // Enveloped messages: "type", "sender" (the role), "ts" (local "%H:%M:%S"), then the
  // kind's members. Each is built at the call and sent at once.
  bool SendChat(const std::string& text);
  bool SendComparisonStarted(const std::vector<std::string>& sources, bool deepCompare, bool recursive);
  // resultsJson: a JSON array of {"f": path, "s": status} objects built by the caller; it
  // travels inline up to kMaxInlineResultsBytes, otherwise only "results_inline": false.
  bool SendComparisonComplete(const std::vector<std::string>& sources, int identical, int different, int missing,
                              const std::string& resultsJson);
  // The diff is cut to kMaxDiffBytes bytes plus "\n[... diff truncated ...]".
  bool SendFileOpened(const std::string& fileName, const std::string& diffText);

  // The envelope of kind type around payload (further members, compact, may be empty).
  std::string BuildEnvelope(const std::string& type, const std::string& payload) const;

  // Ends the connection and joins the reader; returns within about one reader poll.
  // Harmless when not connected or called twice.
  void Disconnect();

  const std::string& ParticipantName() const { return participantName_; }
  const std::string& SessionId() const { return sessionId_; }

  // The folder of "collab_session.json": the local application-data folder, created when
  // missing; empty when it cannot be determined (there is no working-directory fallback).
  static std::string SessionFolder();
  // kBrokerProgramName in the folder of this program's executable; empty when unknown.
  static std::string BrokerPath();

 private:
  bool ConnectToBroker(const std::string& pipePath);
  bool SpawnBroker(std::string& pipePath);
  void ReaderLoop();
  // Ends the reader after the broker closed the connection, with what its last message said.
  void LoseBroker(const char* logText, const std::string& reason);

  const std::string brokerPath_;
  std::string participantName_;
  std::string sessionId_;
  std::atomic<bool> connected_{false};
  std::atomic<bool> running_{false};
  mutable std::mutex pipeMutex_;  // the socket's writes and reads, the handlers and refusal_
  MessageSocket socket_;
  std::thread readerThread_;
  MessageHandler messageHandler_;
  DisconnectHandler disconnectHandler_;
  std::string refusal_;
};

}  // namespace Tarnwell
