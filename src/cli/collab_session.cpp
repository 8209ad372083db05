/*
 * Joins or starts the collaboration broker and keeps the connection running. Start judges the
 * session file and connects to a usable broker; otherwise it spawns one and polls for the file
 * that broker writes. ConnectToBroker opens the socket, sends HELLO and starts ReaderLoop on its
 * own thread. ReaderLoop polls, receives under pipeMutex_, holds back broker disconnect notices
 * and hands other messages to the message handler; when the connection is lost, LoseBroker logs
 * and calls the disconnect handler. Disconnect clears running_, shuts the socket down to wake the
 * reader, joins it and then closes the socket.
 */
#include "cli/collab_session.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "cli/broker_notice.h"
#include "cli/collab_session_file.h"
#include "core/json_escape.h"
#include "core/logger.h"
#include "platform/detached_process.h"
#include "platform/executable_path.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// With five attempts of kBusyPipeWaitMs each, a connect to a busy listener can take about 10 s;
// other failures cost kRetryPause per attempt.
constexpr int kConnectAttempts = 5;
constexpr int kBusyPipeWaitMs = 2000;     // per attempt, for a listener whose queue is full
constexpr auto kRetryPause = std::chrono::milliseconds(200);
constexpr auto kAfterSpawnPause = std::chrono::milliseconds(300);
// Twenty polls 100 ms apart give a spawned broker about 2 s to write a usable session file.
constexpr int kSessionFilePolls = 20;
constexpr auto kSessionFilePollPause = std::chrono::milliseconds(100);
constexpr int kReaderPollMs = 20;

void Pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// How the session file stands, when the session folder is known.
CollabSessionFileState JudgeSessionFile(CollabSessionInfo& info) {
  // An empty folder means no session file can be found, so the file counts as unusable and Start
  // goes on to spawn a broker.
  std::string folder = CollabSession::SessionFolder();
  return folder.empty() ? CollabSessionFileState::kUnusable
                        : JudgeCollabSessionFile(folder + "/" + kCollabSessionFileName, info);
}

// Only kUsable counts here; a file with an untrusted pipe reads as no file.
bool ReadSessionFile(CollabSessionInfo& info) { return JudgeSessionFile(info) == CollabSessionFileState::kUsable; }

bool IsRegularFile(const std::string& path) {
  struct stat st;
  // A missing path or one that is not a regular file (a folder, for instance) is rejected before
  // any process is started.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

CollabSession::CollabSession() : CollabSession(BrokerPath()) {}

CollabSession::CollabSession(std::string brokerPath) : brokerPath_(std::move(brokerPath)) {}

// Joins the reader thread before the members are destroyed, so the reader never touches a
// destroyed session.
CollabSession::~CollabSession() { Disconnect(); }

std::string CollabSession::SessionFolder() {
  std::string folder = LocalAppDataFolder();
  if (!folder.empty()) EnsureFolder(folder);
  return folder;
}

std::string CollabSession::BrokerPath() {
  std::string folder = ExecutableFolder();
  return folder.empty() ? std::string() : folder + "/" + kBrokerProgramName;
}

bool CollabSession::Start(const std::string& role) {
  // Disconnect joins any old reader before readerThread_ is assigned again; assigning to a
  // joinable std::thread would terminate the program.
  Disconnect();
  if (participantName_ != role) participantName_ = role;  // a rejoin writes nothing that a sender reads
  {
    std::lock_guard<std::mutex> lock(pipeMutex_);
    // Cleared under the mutex because RefusalReason reads it under the same lock.
    refusal_.clear();
  }
  CollabSessionInfo info;
  switch (JudgeSessionFile(info)) {
    case CollabSessionFileState::kUsable:
      // A failed connect to the broker the file names is not final: the file may be stale, so
      // Start falls through to spawning a broker.
      if (ConnectToBroker(info.pipeName)) {
        if (sessionId_ != info.sessionId) sessionId_ = info.sessionId;
        return true;
      }
      Logger::Instance().Warning("CollabSession: Pipe connect failed, spawning new broker...");
      break;
    // Returns without spawning, because a new broker would replace the file of one that is still
    // alive.
    case CollabSessionFileState::kUntrustedPipe: {
      std::string reason = "The live session's broker listens at " + info.pipeName +
                           ", which is not a private socket of this user; not joining it";
      Logger::Instance().Error("CollabSession: " + reason);
      std::lock_guard<std::mutex> lock(pipeMutex_);
      refusal_ = std::move(reason);
      return false;
    }
    case CollabSessionFileState::kUnusable:
      break;
  }
  std::string pipePath;
  if (!SpawnBroker(pipePath)) {
    Logger::Instance().Error("CollabSession: Failed to spawn broker");
    return false;
  }
  // Gives the new broker a moment to listen before the first connect; the connect attempts retry
  // as well.
  Pause(kAfterSpawnPause);
  if (!ConnectToBroker(pipePath)) {
    Logger::Instance().Error("CollabSession: Failed to connect after broker spawn");
    return false;
  }
  // The session id is read from the file again; if that read fails, sessionId_ keeps its previous
  // value.
  if (ReadSessionFile(info) && sessionId_ != info.sessionId) sessionId_ = info.sessionId;
  return true;
}

std::string CollabSession::RefusalReason() const {
  std::lock_guard<std::mutex> lock(pipeMutex_);
  return refusal_;
}

bool CollabSession::ConnectToBroker(const std::string& pipePath) {
  int error = 0;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    // Each attempt may wait up to kBusyPipeWaitMs for a listener whose queue is full; error keeps
    // the last failure for the log line.
    MessageSocket socket = MessageSocket::Connect(pipePath, kBusyPipeWaitMs, &error);
    if (socket.IsOpen()) {
      {
        std::lock_guard<std::mutex> lock(pipeMutex_);
        // Assigned under the mutex because other threads may already be calling Send.
        socket_ = std::move(socket);
      }
      // connected_ and running_ are set before HELLO and the reader start, because Send refuses
      // while connected_ is false and ReaderLoop exits at once while running_ is false.
      connected_ = true;
      running_ = true;
      Send("{\"type\":\"HELLO\",\"role\":" + JsonQuote(participantName_) + "}");
      readerThread_ = std::thread(&CollabSession::ReaderLoop, this);
      return true;
    }
    if (error != EAGAIN) Pause(kRetryPause);  // a busy listener has been waited for already
  }
  Logger::Instance().Error("CollabSession: Cannot connect to pipe " + pipePath + " error " + std::to_string(error));
  std::fprintf(stderr, "[Diag] ConnectToBroker failed: pipe=%s error=%lu\n", pipePath.c_str(),
               static_cast<unsigned long>(error));
  return false;
}

bool CollabSession::SpawnBroker(std::string& pipePath) {
  if (!IsRegularFile(brokerPath_)) {
    Logger::Instance().Error("CollabSession: Broker exe not found: " + brokerPath_);
    return false;
  }
  int error = 0;
  // The broker runs detached from this process; its pipe is learned only from the session file it
  // writes.
  if (!StartDetachedProcess({brokerPath_}, &error)) {
    Logger::Instance().Error("CollabSession: Process start failed for broker, error " + std::to_string(error));
    return false;
  }
  // The loop stops at the first usable file, whichever broker wrote it.
  for (int poll = 0; poll < kSessionFilePolls; ++poll) {
    Pause(kSessionFilePollPause);
    CollabSessionInfo info;
    if (ReadSessionFile(info)) {
      pipePath = info.pipeName;
      return true;
    }
  }
  Logger::Instance().Error("CollabSession: Broker didn't write session file in time");
  return false;
}

void CollabSession::SetMessageHandler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(pipeMutex_);
  messageHandler_ = std::move(handler);
}

void CollabSession::SetDisconnectHandler(DisconnectHandler handler) {
  std::lock_guard<std::mutex> lock(pipeMutex_);
  disconnectHandler_ = std::move(handler);
}

bool CollabSession::Send(const std::string& message) {
  // The atomic check skips the lock when disconnected; the IsOpen check under the lock covers a
  // Disconnect that happens in between.
  if (!connected_) return false;
  std::lock_guard<std::mutex> lock(pipeMutex_);
  if (!socket_.IsOpen()) return false;
  if (socket_.Send(message)) return true;
  // A failed write only clears connected_; the socket and the reader stay until Disconnect runs or
  // the reader sees the loss.
  connected_ = false;
  Logger::Instance().Warning("CollabSession: Send failed (pipe disconnected?)");
  return false;
}

// The socket stays open while the reader runs: only Disconnect closes it, after the join.
void CollabSession::ReaderLoop() {
  std::string message;
  std::string noticeReason;  // the broker's disconnect notice, while it is the last message
  while (running_) {
    // Waits without the mutex, so senders are not blocked during the poll; a negative result means
    // the socket failed and 0 means the poll timed out.
    int ready = socket_.WaitReadable(kReaderPollMs);
    // Checked after every wait, so a Disconnect during the poll ends the loop without calling any
    // handler.
    if (!running_) return;
    if (ready < 0) return LoseBroker("CollabSession: Broker disconnected (peek failed)", noticeReason);
    if (ready == 0) continue;
    MessageSocket::ReceiveStatus status;
    MessageHandler handler;
    {
      std::lock_guard<std::mutex> lock(pipeMutex_);
      status = socket_.Receive(message, kMaxMessageBytes);
      // The handler is copied under the lock and called after the lock is released, so it can Send
      // (which takes the same mutex) and can be replaced meanwhile.
      handler = messageHandler_;
    }
    if (!running_) return;
    if (status != MessageSocket::ReceiveStatus::kMessage)
      return LoseBroker("CollabSession: Broker disconnected", noticeReason);
    CutAtFirstZeroByte(message);
    // A disconnect notice is held back rather than delivered; any later message clears it, so
    // LoseBroker reports a reason only when the notice was the last message received.
    if (ReadBrokerDisconnectNotice(message, noticeReason)) continue;
    noticeReason.clear();
    if (handler) handler(message);
  }
}

void CollabSession::LoseBroker(const char* logText, const std::string& reason) {
  // Example: when the reason "shutting down" was kept, the log reads "CollabSession: Broker
  // disconnected: shutting down".
  Logger::Instance().Warning(reason.empty() ? std::string(logText) : std::string(logText) + ": " + reason);
  connected_ = false;  // after the log line, so whoever sees the session down finds it logged
  DisconnectHandler handler;
  {
    std::lock_guard<std::mutex> lock(pipeMutex_);
    handler = disconnectHandler_;
  }
  // running_ false means Disconnect is under way, so no disconnect handler runs after Disconnect;
  // running_ itself stays true until the next Disconnect.
  if (handler && running_) handler(reason);
}

void CollabSession::Disconnect() {
  running_ = false;
  connected_ = false;
  socket_.Shutdown();  // wakes a write blocked on a full queue, and the reader's poll
  // Joining before Close ensures the reader never uses a closed socket; Close takes the lock
  // because a Send may still hold it.
  if (readerThread_.joinable()) readerThread_.join();
  std::lock_guard<std::mutex> lock(pipeMutex_);
  socket_.Close();
}

}  // namespace Tarnwell
