/*
 * Parses, judges and formats the broker's session file. ParseCollabSessionFile reads only a file
 * owned by this user, decodes the JSON and requires session_id, pipe_name and a valid broker_pid.
 * JudgeCollabSessionFile then checks where the pipe lies and whether the pid is alive. It probes
 * the pipe only when the pipe is untrusted, to choose between kUntrustedPipe and kUnusable.
 * CollabBrokerIsAlive combines the pid check with a connection probe that does not wait.
 */
#include "cli/collab_session_file.h"

#include <signal.h>

#include <cerrno>
#include <cmath>
#include <exception>
#include <limits>

#include "core/json_escape.h"
#include "core/json_reader.h"
#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/message_socket.h"
#include "platform/path_checks.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

// "broker_pid": 0 when absent; false when present but not a whole 32-bit number.
bool ReadBrokerPid(const JsonValue& document, int32_t& pid) {
  pid = 0;
  if (!document.Has("broker_pid")) return true;
  const JsonValue& value = document.Get("broker_pid");
  // Rejects non-numbers, fractions and out-of-range values. Example: 1234 passes, 12.5 fails, and
  // 3000000000 exceeds the int32_t maximum and fails.
  if (value.kind != JsonKind::Number || value.numberValue != std::floor(value.numberValue) ||
      value.numberValue < std::numeric_limits<int32_t>::min() ||
      value.numberValue > std::numeric_limits<int32_t>::max())
    return false;
  pid = static_cast<int32_t>(value.numberValue);
  return true;
}

// Signal 0 only checks the pid; a failure for any reason, EPERM included, counts as not alive.
bool ProcessIsAlive(int32_t pid) { return ::kill(pid, 0) == 0; }

bool PipeHasListener(const std::string& pipePath) {
  int error = 0;
  MessageSocket probe = MessageSocket::Connect(pipePath, 0, &error);
  // Only ENOENT, ECONNREFUSED and ENOTSOCK mean nobody listens; any other failure, such as one
  // from a full queue, counts as a listener.
  return probe.IsOpen() || (error != ENOENT && error != ECONNREFUSED && error != ENOTSOCK);
}

bool IsTrustedPipe(const std::string& pipe) {
  // pipe is non-empty here because ParseCollabSessionFile requires it; a relative path is never
  // trusted.
  return pipe[0] == '/' && (IsInsideFolder(RuntimeFolder(), pipe) || IsPrivateSocket(pipe));
}

}  // namespace

bool ParseCollabSessionFile(const std::string& path, CollabSessionInfo& info) {
  // The reset ensures a failed parse leaves no values from an earlier call.
  info = CollabSessionInfo();
  std::string text;
  int error = 0;
  if (!ReadOwnedFileBytes(path, text, &error)) {
    // Only these errors, meaning the file exists but is not a private file of this user, are
    // logged; a missing file fails silently.
    if (error == EPERM || error == ELOOP)
      Logger::Instance().Warning("CollabSession: Session file ignored (not a private file of this user): " + path);
    return false;
  }
  JsonValue document;
  try {
    document = ParseJson(text);
  } catch (const std::exception&) {
    return false;
  }
  info.sessionId = document.Get("session_id").AsString();
  info.pipeName = document.Get("pipe_name").AsString();
  return ReadBrokerPid(document, info.brokerPid) && !info.sessionId.empty() && !info.pipeName.empty();
}

bool CollabBrokerIsAlive(const CollabSessionInfo& info) {
  return (info.brokerPid <= 0 || ProcessIsAlive(info.brokerPid)) && PipeHasListener(info.pipeName);
}

CollabSessionFileState JudgeCollabSessionFile(const std::string& path, CollabSessionInfo& info) {
  if (!ParseCollabSessionFile(path, info)) return CollabSessionFileState::kUnusable;
  if (!IsTrustedPipe(info.pipeName)) {
    Logger::Instance().Warning("CollabSession: Session file ignored (its pipe is not a private socket of this user): " +
                               info.pipeName);
    // Probing here keeps a live foreign broker's file from being judged unusable, which would let
    // Start spawn a broker that replaces it.
    return CollabBrokerIsAlive(info) ? CollabSessionFileState::kUntrustedPipe : CollabSessionFileState::kUnusable;
  }
  // A trusted pipe is not probed here: a dead pid alone makes the file unusable, while a pid of 0
  // or less is accepted as it stands.
  return info.brokerPid <= 0 || ProcessIsAlive(info.brokerPid) ? CollabSessionFileState::kUsable
                                                                : CollabSessionFileState::kUnusable;
}

bool ReadCollabSessionFile(const std::string& path, CollabSessionInfo& info) {
  return JudgeCollabSessionFile(path, info) == CollabSessionFileState::kUsable;
}

std::string FormatCollabSessionFile(const CollabSessionInfo& info) {
  return "{\"session_id\":" + JsonQuote(info.sessionId) + ",\"pipe_name\":" + JsonQuote(info.pipeName) +
         ",\"broker_pid\":" + std::to_string(info.brokerPid) + "}\n";
}

}  // namespace Tarnwell
