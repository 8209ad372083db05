/*
 * Implements HttpClient on top of PerformHttpTransfer: each request parses the URL, builds the
 * header block from the client's settings, hands everything to the transfer and turns a failed
 * step into a fixed error text. The JSON helpers briefly add Content-Type to the shared header
 * map, which is why they are not const. FetchToFile streams the body into a temp file beside the
 * target and renames it over the target only for a 2xx status; DownloadToFile wraps it and logs
 * every failure.
 */
#include "core/http_client.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <exception>
#include <stdexcept>

#include "core/logger.h"
#include "platform/fd_io.h"
#include "platform/http_transfer.h"

namespace Tarnwell {
namespace {

// Receive and Limit share one text; SendRequest appends the limit's detail. The return after the
// switch covers values outside the enumerators.
const char* StepErrorText(HttpTransferStep step) {
  switch (step) {
    case HttpTransferStep::None: return "";
    case HttpTransferStep::Session: return "Failed to initialize HTTP session";
    case HttpTransferStep::Connect: return "Failed to connect to server";
    case HttpTransferStep::Request: return "Failed to open request";
    case HttpTransferStep::Send: return "Failed to send request";
    case HttpTransferStep::Receive:
    case HttpTransferStep::Limit: return "Failed to receive response";
  }
  return "Failed to receive response";
}

}  // namespace

HttpClient::HttpClient() : userAgent_("Tarnwell/1.0") {}

bool HttpClient::IsSecureScheme(const std::string& scheme) { return ::strcasecmp(scheme.c_str(), "https") == 0; }

ParsedUrl HttpClient::ParseUrl(const std::string& url) {
  ParsedUrl parsed;
  size_t hostStart = 0;
  size_t separator = url.find("://");
  if (separator == std::string::npos) {
    parsed.scheme = "https";
  } else {
    parsed.scheme = url.substr(0, separator);
    hostStart = separator + 3;
  }
  const int32_t defaultPort = IsSecureScheme(parsed.scheme) ? 443 : 80;
  parsed.port = defaultPort;

  size_t slash = url.find('/', hostStart);
  std::string hostPart = url.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart);
  parsed.path = slash == std::string::npos ? "/" : url.substr(slash);

  size_t colon = hostPart.find(':');
  parsed.host = hostPart.substr(0, colon);
  if (colon != std::string::npos) {
    try {
      // stoi reads leading digits, so "8080abc" gives 8080; "99999" converts but falls outside
      // 1..65535 and the default stays; "abc" throws invalid_argument and is logged.
      int port = std::stoi(hostPart.substr(colon + 1));
      if (port >= 1 && port <= 65535) parsed.port = port;
    } catch (const std::invalid_argument& e) {
      Logger::Instance().Warning(std::string("Invalid port number in URL, using default: ") + e.what());
    } catch (const std::out_of_range& e) {
      Logger::Instance().Warning(std::string("Port number out of range in URL, using default: ") + e.what());
    }
  }
  return parsed;
}

std::vector<std::pair<std::string, std::string>> HttpClient::BuildHeaderBlock() const {
  std::vector<std::pair<std::string, std::string>> block;
  block.emplace_back("User-Agent", userAgent_);
  // The fixed order is User-Agent, Authorization, then the extra headers; a map keeps those in key
  // order.
  if (!token_.empty()) block.emplace_back("Authorization", "token " + token_);
  for (const auto& header : headers_) block.push_back(header);
  return block;
}

HttpResponse HttpClient::SendRequest(const std::string& method, const std::string& url, const std::string& body,
                                     int bodyFd) const {
  HttpResponse response;
  try {
    ParsedUrl parsed = ParseUrl(url);
    HttpTransferRequest request;
    request.method = method;
    request.secure = IsSecureScheme(parsed.scheme);
    request.host = parsed.host;
    request.port = parsed.port;
    request.target = parsed.path;
    request.headers = BuildHeaderBlock();
    request.body = body;
    request.bodyFd = bodyFd;
    HttpTransferResult result = PerformHttpTransfer(request);
    // On failure statusCode stays 0 and the body empty; only the error text and the certificate
    // flags are filled.
    if (result.failedStep != HttpTransferStep::None) {
      response.error = StepErrorText(result.failedStep);
      if (result.failedStep == HttpTransferStep::Limit) response.error += ": " + result.detail;
      response.certificateRefused = result.certificateRefused;
      response.trustedCertificateChanged = result.trustedCertificateChanged;
      return response;
    }
    response.statusCode = result.statusCode;
    response.body = std::move(result.body);
  } catch (const std::exception&) {  // out of memory while building the request
    // Drops any half-filled fields so the caller sees a clean failure.
    response = HttpResponse();
    response.error = StepErrorText(HttpTransferStep::Request);
  }
  return response;
}

HttpResponse HttpClient::Get(const std::string& url) const { return SendRequest("GET", url, ""); }

HttpResponse HttpClient::Post(const std::string& url, const std::string& body) const {
  return SendRequest("POST", url, body);
}

HttpResponse HttpClient::Propfind(const std::string& url, const std::string& body) const {
  return SendRequest("PROPFIND", url, body);
}

HttpResponse HttpClient::SendJson(const std::string& method, const std::string& url, const std::string& body) {
  // Overwrites a Content-Type the caller set; SendRequest catches std::exception, so the erase
  // runs after a failed request too.
  headers_["Content-Type"] = "application/json";
  HttpResponse response = SendRequest(method, url, body);
  headers_.erase("Content-Type");
  return response;
}

HttpResponse HttpClient::PostJson(const std::string& url, const std::string& body) {
  return SendJson("POST", url, body);
}

HttpResponse HttpClient::PutJson(const std::string& url, const std::string& body) {
  return SendJson("PUT", url, body);
}

HttpResponse HttpClient::FetchToFile(const std::string& method, const std::string& url, const std::string& body,
                                     const std::string& outputPath) const {
  HttpResponse response;
  // Resetting the response sets statusCode to 0, which DownloadToFile checks together with this
  // message's prefix.
  auto writeFailure = [&](int errorNumber) {
    response = HttpResponse();
    response.error = "Failed to write downloaded content to file: " + outputPath + " (" + std::strerror(errorNumber) + ")";
  };
  std::string tempPath;
  // A temp file in the same folder lets rename replace outputPath in one step without crossing
  // file systems.
  int fd = CreateTempFileBeside(outputPath, tempPath);
  if (fd < 0) {
    writeFailure(errno);
    return response;
  }
  response = SendRequest(method, url, body, fd);
  const bool success = response.statusCode >= 200 && response.statusCode <= 299;
  // The descriptor is always closed; a close error matters only on success, because otherwise the
  // temp file is removed anyway.
  if (::close(fd) != 0 && success) {
    writeFailure(errno);
  } else if (success && ::rename(tempPath.c_str(), outputPath.c_str()) != 0) {
    writeFailure(errno);
  } else if (success) {
    return response;
  }
  ::unlink(tempPath.c_str());
  return response;
}

bool HttpClient::DownloadToFile(const std::string& url, const std::string& outputPath) const {
  try {
    HttpResponse response = FetchToFile("GET", url, "", outputPath);
    if (response.statusCode >= 200 && response.statusCode <= 299) return true;
    // A local write failure is logged with its own message; any other failure is logged with the
    // URL, status and error.
    if (response.statusCode == 0 && response.error.starts_with("Failed to write downloaded content"))
      Logger::Instance().Error(response.error);
    else
      Logger::Instance().Error("HTTP request failed for download: " + url + " (Status: " +
                               std::to_string(response.statusCode) + ", Error: " + response.error + ")");
    return false;
  } catch (const std::exception& e) {
    Logger::Instance().Error(std::string("Exception during file download: ") + e.what() + " (URL: " + url +
                             ", Output: " + outputPath + ")");
    return false;
  }
}

}  // namespace Tarnwell
