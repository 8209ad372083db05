#pragma once
#include <cstdint>
#include <string>

namespace Tarnwell {

// The file in which the collaboration broker announces its session.
inline constexpr const char* kCollabSessionFileName = "collab_session.json";

// What the session file says: "session_id", "pipe_name" (the path of the broker's message
// socket) and "broker_pid" (0 when absent).
struct CollabSessionInfo {
  std::string sessionId;
  std::string pipeName;
  int32_t brokerPid = 0;
};

// Reads the session file at path into info and judges it. It is valid when it is a
// private file of this user (platform/atomic_file.h: ReadOwnedFileBytes), both strings are
// non-empty, the pipe lies inside the runtime folder, and "broker_pid" is absent, 0 or
// less, or names a live process; a "broker_pid" that is not a whole number in the 32-bit
// range makes it invalid. A file that is not private or names a pipe elsewhere is logged
// as ignored; a missing file is not.
bool ReadCollabSessionFile(const std::string& path, CollabSessionInfo& info);

// The session file's text for info: one compact JSON object with "session_id",
// "pipe_name" and "broker_pid", in that order.
std::string FormatCollabSessionFile(const CollabSessionInfo& info);

}  // namespace Tarnwell
