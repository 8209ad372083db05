#pragma once
#include <string>

#include "core/http_client.h"

namespace Tarnwell {

// Whether the answer's status lies from 200 to 299.
bool IsSuccessStatus(const HttpResponse& response);

// The end of a cloud download made with HttpClient::FetchToFile into localPath: localPath
// for a 2xx answer; otherwise failureWarning (with the client's error in parentheses) is
// logged and the result is empty.
std::string StoreDownload(const HttpResponse& response, const std::string& localPath,
                          const std::string& failureWarning);

}  // namespace Tarnwell
