/*
 * Fires one send on a detached thread that owns the session, the send function and the failure
 * text, so none depends on the caller's frame; any exception ends as a log warning.
 */
#include "mainwindow/model/collab_notice.h"

#include <exception>
#include <thread>

#include "cli/collab_session.h"
#include "core/logger.h"

namespace Tarnwell {

void SendCollabNoticeInBackground(std::shared_ptr<CollabSession> session, std::function<void(CollabSession&)> send,
                                  std::string failureText) {
  std::thread([session = std::move(session), send = std::move(send), failureText = std::move(failureText)] {
    try {
      send(*session);
    } catch (const std::exception& e) {
      Logger::Instance().Warning(failureText + ": " + e.what());
    } catch (...) {
      Logger::Instance().Warning(failureText);
    }
  }).detach();
}

}  // namespace Tarnwell
