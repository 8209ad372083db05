#pragma once
#include <cstdint>
#include <string>

#include "cli/collab_session_file.h"

namespace Tarnwell {

enum class AnnounceOutcome { kAnnounced, kAnotherBrokerServes, kFailed };

// Announces a broker's own session (info) in "collab_session.json" of folder, unless
// another broker serves: under the lock file "collab_session.lock" beside it, a session
// file that names a live process other than this one whose pipe takes a connection
// (CollabBrokerIsAlive) is left untouched (kAnotherBrokerServes), wherever that pipe lies.
// Any other file (missing, stale, foreign, not private) is replaced atomically by one of mode
// 0600. kFailed, with error, when the lock or the write fails. The lock file is removed again.
AnnounceOutcome AnnounceCollabSession(const std::string& folder, const CollabSessionInfo& info, std::string& error);

// Removes "collab_session.json" of folder, under the same lock, when it still names brokerPid;
// then removes the lock file.
void WithdrawCollabSession(const std::string& folder, int32_t brokerPid);

}  // namespace Tarnwell
