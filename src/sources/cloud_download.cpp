#include "sources/cloud_download.h"

#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

bool IsSuccessStatus(const HttpResponse& response) {
  return response.statusCode >= 200 && response.statusCode <= 299;
}

std::string StoreDownload(const HttpResponse& response, const std::string& localPath,
                          const std::string& failureWarning) {
  if (!IsSuccessStatus(response)) {
    Logger::Instance().Warning(failureWarning);
    return {};
  }
  std::string error;
  if (!WriteFileAtomically(localPath, response.body, &error)) {
    Logger::Instance().Warning(failureWarning + " (" + error + ")");
    return {};
  }
  return localPath;
}

}  // namespace Tarnwell
