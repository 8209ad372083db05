#pragma once
#include <string>

#include "core/http_client.h"

namespace Tarnwell {

// Whether the answer's status lies from 200 to 299.
bool IsSuccessStatus(const HttpResponse& response);

// The end of a cloud download: for a 2xx answer the body replaces localPath atomically and
// localPath is returned; otherwise, and when the write fails, failureWarning (with the
// write error in parentheses) is logged and the result is empty.
std::string StoreDownload(const HttpResponse& response, const std::string& localPath,
                          const std::string& failureWarning);

}  // namespace Tarnwell
