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

// Reads the session file at path into info without judging the broker: true when it is a
// private file of this user (platform/atomic_file.h: ReadOwnedFileBytes) holding both strings
// non-empty and a "broker_pid" that is absent or a whole number in the 32-bit range. A file
// that is not private is logged as ignored; a missing file is not.
bool ParseCollabSessionFile(const std::string& path, CollabSessionInfo& info);

// True when the broker of info runs: its "broker_pid", when above 0, names a live process,
// and its pipe takes a connection (a full queue of waiting connections counts as taking).
// A pid alone can outlive its broker (reused after a crash or a reboot).
bool CollabBrokerIsAlive(const CollabSessionInfo& info);

enum class CollabSessionFileState {
  kUsable,         // a broker this user may join
  kUnusable,       // missing, not private, malformed, or naming a broker that has ended
  kUntrustedPipe,  // its broker runs, but at a socket this user cannot trust
};

// Reads (ParseCollabSessionFile) and judges the session file. It is usable when its pipe lies
// inside the runtime folder, or is a private socket of this user elsewhere (another runtime
// folder of the same user, platform/message_socket.h: IsPrivateSocket), and "broker_pid" is
// 0 or less or names a live process. A pipe of any other kind is logged; its file is
// kUntrustedPipe while its broker is alive (CollabBrokerIsAlive), so nobody replaces it.
CollabSessionFileState JudgeCollabSessionFile(const std::string& path, CollabSessionInfo& info);

// True when JudgeCollabSessionFile finds the file usable.
bool ReadCollabSessionFile(const std::string& path, CollabSessionInfo& info);

// The session file's text for info: one compact JSON object with "session_id",
// "pipe_name" and "broker_pid", in that order.
std::string FormatCollabSessionFile(const CollabSessionInfo& info);

}  // namespace Tarnwell
