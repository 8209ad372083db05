/*
 * Sends a FILE_OPENED notice for one opened file to a connected collaboration session through
 * SendCollabNoticeInBackground.
 */
#include "mainwindow/model/file_opened_notice.h"

#include "cli/collab_session.h"
#include "mainwindow/model/collab_notice.h"

namespace Tarnwell {

void AnnounceFileOpened(std::shared_ptr<CollabSession> session, std::string relativePath) {
  if (!session || !session->IsConnected()) return;
  // The lambda owns the moved path, and the empty second argument of SendFileOpened carries no
  // diff.
  SendCollabNoticeInBackground(
      std::move(session), [file = std::move(relativePath)](CollabSession& s) { s.SendFileOpened(file, std::string()); },
      "OpenSelectedResult: FILE_OPENED not sent");
}

}  // namespace Tarnwell
