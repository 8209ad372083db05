#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Tarnwell {

class CollabSession;

// Runs send on a detached thread that holds its own share of session and returns at once;
// send owns copies of all it sends. A send that throws is logged as a warning: failureText,
// then the exception's own text when it has one. The caller checks that the session is
// connected.
void SendCollabNoticeInBackground(std::shared_ptr<CollabSession> session, std::function<void(CollabSession&)> send,
                                  std::string failureText);

}  // namespace Tarnwell
