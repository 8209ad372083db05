#include "mainwindow/model/file_opened_notice.h"

#include <exception>
#include <thread>

#include "cli/collab_session.h"
#include "core/logger.h"

namespace Tarnwell {

void AnnounceFileOpened(std::shared_ptr<CollabSession> session, std::string relativePath) {
  if (!session || !session->IsConnected()) return;
  std::thread([session = std::move(session), file = std::move(relativePath)] {
    try {
      session->SendFileOpened(file, std::string());
    } catch (const std::exception& e) {
      Logger::Instance().Warning(std::string("OpenSelectedResult: FILE_OPENED not sent: ") + e.what());
    } catch (...) {
      Logger::Instance().Warning("OpenSelectedResult: FILE_OPENED not sent");
    }
  }).detach();
}

}  // namespace Tarnwell
