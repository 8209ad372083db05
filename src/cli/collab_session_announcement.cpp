#include "cli/collab_session_announcement.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/message_socket.h"

namespace Tarnwell {
namespace {

constexpr const char* kLockFileName = "collab_session.lock";

std::string SessionFilePath(const std::string& folder) { return folder + "/" + kCollabSessionFileName; }

// A pid can outlive its broker (reused after a crash or a reboot), so only a pipe that
// still has a listener proves the session alive. A full queue of waiting connections is
// a listener too.
bool PipeHasListener(const std::string& pipePath) {
  int error = 0;
  MessageSocket probe = MessageSocket::Connect(pipePath, 0, &error);
  return probe.IsOpen() || (error != ENOENT && error != ECONNREFUSED && error != ENOTSOCK);
}

bool AnotherBrokerServes(const std::string& folder) {
  CollabSessionInfo current;
  return ReadCollabSessionFile(SessionFilePath(folder), current) && current.brokerPid > 0 &&
         current.brokerPid != ::getpid() && PipeHasListener(current.pipeName);
}

}  // namespace

AnnounceOutcome AnnounceCollabSession(const std::string& folder, const CollabSessionInfo& info, std::string& error) {
  ExclusiveFileLock lock(folder + "/" + kLockFileName);
  if (!lock.IsHeld()) {
    error = lock.Error();
    return AnnounceOutcome::kFailed;
  }
  if (AnotherBrokerServes(folder)) return AnnounceOutcome::kAnotherBrokerServes;
  // An atomic replace keeps the old file's mode, which may be wider than the client accepts.
  std::string path = SessionFilePath(folder);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove the stale " + path + ": " + std::strerror(errno);
    return AnnounceOutcome::kFailed;
  }
  return WriteFileAtomically(path, FormatCollabSessionFile(info), &error, 0600) ? AnnounceOutcome::kAnnounced
                                                                                 : AnnounceOutcome::kFailed;
}

void WithdrawCollabSession(const std::string& folder, int32_t brokerPid) {
  ExclusiveFileLock lock(folder + "/" + kLockFileName);
  if (!lock.IsHeld()) return;
  CollabSessionInfo current;
  std::string path = SessionFilePath(folder);
  if (ReadCollabSessionFile(path, current) && current.brokerPid == brokerPid) ::unlink(path.c_str());
}

}  // namespace Tarnwell
