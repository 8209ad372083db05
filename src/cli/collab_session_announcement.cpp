/*
 * Writes and withdraws a broker's session file under an exclusive lock file in the same folder, so
 * two brokers starting at once cannot both announce. AnnounceCollabSession keeps the file of
 * another live broker; otherwise it unlinks the file and writes a fresh one of mode 0600
 * atomically. WithdrawCollabSession removes the file only while it still names the given pid. Both
 * remove the lock file afterwards.
 */
#include "cli/collab_session_announcement.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"

namespace Tarnwell {
namespace {

constexpr const char* kLockFileName = "collab_session.lock";

std::string SessionFilePath(const std::string& folder) { return folder + "/" + kCollabSessionFileName; }

bool AnotherBrokerServes(const std::string& folder) {
  CollabSessionInfo current;
  // A file without a pid (0) or one naming this process never blocks; the pipe must also take a
  // connection, so a pid reused after a crash does not count.
  return ParseCollabSessionFile(SessionFilePath(folder), current) && current.brokerPid > 0 &&
         current.brokerPid != ::getpid() && CollabBrokerIsAlive(current);
}

AnnounceOutcome WriteAnnouncement(const std::string& folder, const CollabSessionInfo& info, std::string& error) {
  if (AnotherBrokerServes(folder)) return AnnounceOutcome::kAnotherBrokerServes;
  // An atomic replace keeps the old file's mode, which may be wider than the client accepts.
  std::string path = SessionFilePath(folder);
  // ENOENT is accepted: there is simply no old file to remove.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove the stale " + path + ": " + std::strerror(errno);
    return AnnounceOutcome::kFailed;
  }
  return WriteFileAtomically(path, FormatCollabSessionFile(info), &error, 0600) ? AnnounceOutcome::kAnnounced
                                                                                 : AnnounceOutcome::kFailed;
}

}  // namespace

AnnounceOutcome AnnounceCollabSession(const std::string& folder, const CollabSessionInfo& info, std::string& error) {
  ExclusiveFileLock lock(folder + "/" + kLockFileName);
  if (!lock.IsHeld()) {
    error = lock.Error();
    return AnnounceOutcome::kFailed;
  }
  AnnounceOutcome outcome = WriteAnnouncement(folder, info, error);
  lock.RemoveFile();
  return outcome;
}

void WithdrawCollabSession(const std::string& folder, int32_t brokerPid) {
  ExclusiveFileLock lock(folder + "/" + kLockFileName);
  if (!lock.IsHeld()) return;
  CollabSessionInfo current;
  std::string path = SessionFilePath(folder);
  // A file that names another broker, or cannot be parsed, is left in place.
  if (ParseCollabSessionFile(path, current) && current.brokerPid == brokerPid) ::unlink(path.c_str());
  lock.RemoveFile();
}

}  // namespace Tarnwell
