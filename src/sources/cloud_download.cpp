/*
 * Decides whether a finished HTTP download succeeded by its status, then either returns the
 * downloaded path or logs why it failed.
 */
#include "sources/cloud_download.h"

#include "core/logger.h"

namespace Tarnwell {

bool IsSuccessStatus(const HttpResponse& response) {
  return response.statusCode >= 200 && response.statusCode <= 299;
}

std::string StoreDownload(const HttpResponse& response, const std::string& localPath,
                          const std::string& failureWarning) {
  if (IsSuccessStatus(response)) return localPath;
  // For example, with error text "timeout" the log line is failureWarning followed by "
  // (timeout)"; with no error text it is the warning alone.
  Logger::Instance().Warning(response.error.empty() ? failureWarning : failureWarning + " (" + response.error + ")");
  return {};
}

}  // namespace Tarnwell
