/*
 * Runs the collaboration broker process. It opens a private log, removes sockets left by brokers
 * that have ended, listens at a socket named after its own pid, announces the session in the
 * session folder, and serves participants until a stop signal or an idle timeout. When another
 * broker already serves the session it exits quietly with 0. Any setup failure goes through Fail,
 * which logs, prints to stderr and returns 1. On the way out it withdraws its announcement before
 * closing the listener and the log.
 */
#include "cli/broker_program.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "cli/collab_broker.h"
#include "cli/collab_session.h"
#include "cli/collab_session_announcement.h"
#include "core/logger.h"
#include "platform/message_listener.h"
#include "platform/message_socket.h"
#include "platform/settings_store.h"
#include "platform/stop_signals.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

constexpr const char* kLogFileName = "Tarnwell-Broker.log";
constexpr std::string_view kSocketPrefix = "Tarnwell_Collab_";
constexpr const char* kIdleSetting = "Collab/BrokerIdleSeconds";
constexpr long long kDefaultIdleSeconds = 30;

// Four random_device draws, each printed as at least eight hex digits; the 9-byte buffer holds
// eight digits and the terminating zero.
std::string NewSessionId() {
  std::random_device random;
  std::string id;
  char part[9];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(part, sizeof(part), "%08x", static_cast<unsigned>(random()));
    id += part;
  }
  return id;
}

std::chrono::seconds IdleTimeout() {
  std::optional<long long> seconds = SettingsStore::Instance().GetInt(kIdleSetting);
  // An unset setting, or one below 1, falls back to 30 seconds: a setting of 0 gives 30.
  return std::chrono::seconds(seconds && *seconds >= 1 ? *seconds : kDefaultIdleSeconds);
}

// The pid a broker's socket name carries; 0 for any other name.
pid_t PidOfSocketName(const std::string& name) {
  // At most nine digits are accepted, so the value stays below 1,000,000,000 and cannot overflow.
  // "Tarnwell_Collab_4321" gives 4321; the bare prefix, or ten digits, gives 0.
  if (!name.starts_with(kSocketPrefix) || name.size() == kSocketPrefix.size() || name.size() > kSocketPrefix.size() + 9)
    return 0;
  pid_t pid = 0;
  for (char c : name.substr(kSocketPrefix.size())) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A broker killed before it could clean up leaves its socket behind: the sockets of brokers
// whose process is gone and that nobody listens at are removed.
void RemoveSocketsOfEndedBrokers() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(RuntimeFolder(), error)) {
    const std::string path = entry.path().string();
    pid_t pid = PidOfSocketName(entry.path().filename().string());
    struct stat st;
    // kill with signal 0 only probes. Success, or an error other than ESRCH such as EPERM, means a
    // process with that pid exists, so its socket is kept.
    if (pid <= 0 || pid == ::getpid() || (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    // lstat does not follow links, so only a socket file itself, owned by this effective user, is
    // considered for removal.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) continue;
    int connectError = 0;
    // Only a refused connection shows that nobody listens. A connection that succeeds, or any
    // other error, leaves the file in place.
    if (MessageSocket::Connect(path, 0, &connectError).IsOpen() || connectError != ECONNREFUSED) continue;
    if (::unlink(path.c_str()) == 0)
      Logger::Instance().Log(INFO, "CollabBroker: Removed the socket of a broker that has ended: " + path);
  }
}

// The socket name carries this process's id, so a socket file already there was left by
// an earlier process that had the same id and is gone.
MessageListener ListenAt(const std::string& path, int& error) {
  MessageListener listener = MessageListener::Listen(path, &error);
  struct stat st;
  // Only a socket file is unlinked, so any other kind of file at the path still makes listening
  // fail.
  if (!listener.IsOpen() && error == EADDRINUSE && ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
      ::unlink(path.c_str()) == 0)
    listener = MessageListener::Listen(path, &error);
  return listener;
}

int Fail(const std::string& text) {
  Logger::Instance().Error("CollabBroker: " + text);
  std::fprintf(stderr, "Tarnwell-Broker: %s\n", text.c_str());
  Logger::Instance().Close();
  return 1;
}

}  // namespace

int RunBrokerProgram(int argc, char**) {
  if (argc > 1) {
    std::fputs("Tarnwell-Broker takes no arguments; tarnwell-cli --live starts it.\n", stderr);
    return 2;
  }
  StopSignals stopSignals;  // before any thread, so every thread leaves the signals to it
  std::string folder = CollabSession::SessionFolder();
  if (folder.empty()) return Fail("The local data folder cannot be determined");
  Logger::Instance().Open(folder + "/" + kLogFileName, INFO, LogFileAccess::kPrivate);

  const int32_t pid = static_cast<int32_t>(::getpid());
  // The name uses the same prefix as kSocketPrefix, so a later broker's cleanup can read this pid
  // back out of it.
  std::string pipePath = RuntimeSocketPath("Tarnwell_Collab_" + std::to_string(pid));
  if (pipePath.empty()) return Fail("No private runtime folder for the broker's socket");
  RemoveSocketsOfEndedBrokers();
  int error = 0;
  MessageListener listener = ListenAt(pipePath, error);
  if (!listener.IsOpen()) return Fail("Cannot listen at " + pipePath + ": " + std::strerror(error));

  CollabSessionInfo info{NewSessionId(), pipePath, pid};
  std::string announceError;
  switch (AnnounceCollabSession(folder, info, announceError)) {
    case AnnounceOutcome::kAnnounced: break;
    case AnnounceOutcome::kAnotherBrokerServes:
      Logger::Instance().Log(INFO, "CollabBroker: Another broker serves the session; exiting");
      Logger::Instance().Close();
      return 0;
    case AnnounceOutcome::kFailed: return Fail("Cannot write the session file: " + announceError);
  }

  CollabBroker::Limits limits;
  limits.idleTimeout = IdleTimeout();
  Logger::Instance().Log(INFO, "CollabBroker: Serving session " + info.sessionId + " at " + pipePath);
  // Run returns true when a stop signal ended it and false when no participant came within the
  // idle timeout. In the signal case, the pending signal is then taken.
  bool stopped = CollabBroker(listener, stopSignals.Descriptor(), limits).Run();
  if (stopped) stopSignals.TakePending();
  Logger::Instance().Log(INFO, stopped ? "CollabBroker: Stopped by a signal"
                                       : "CollabBroker: No participant for " +
                                             std::to_string(limits.idleTimeout.count() / 1000) + " s; ending");
  // The announcement is withdrawn before the listener closes.
  WithdrawCollabSession(folder, pid);
  listener.Close();
  Logger::Instance().Close();
  return 0;
}

}  // namespace Tarnwell
