#pragma once
#include <memory>
#include <string>

namespace Tarnwell {

class CollabSession;

// Tells a connected collaboration session that relativePath was opened (FILE_OPENED with an
// empty diff), on a detached thread that holds its own share of the session and a copy of the
// path; returns at once. Nothing when the session is empty or not connected.
void AnnounceFileOpened(std::shared_ptr<CollabSession> session, std::string relativePath);

}  // namespace Tarnwell
