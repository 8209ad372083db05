#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell {

// One HTTP or HTTPS request, already split into its parts.
struct HttpTransferRequest {
  std::string method = "GET";
  bool secure = false;  // https
  std::string host;
  int port = 80;
  std::string target = "/";  // path and query; bytes that may not stand in a URL are %-encoded
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;  // sent with every method but GET (as Content-Length 0 when empty)
  // A file download: the body is written to this open descriptor instead of memory, with
  // no size cap and no whole-request limit (the low-speed limit still holds).
  int bodyFd = -1;
};

// The step at which a transfer failed.
// Limit: a bound of RemoteLimits ended the transfer (detail names it and the host).
enum class HttpTransferStep { None, Session, Connect, Request, Send, Receive, Limit };

struct HttpTransferResult {
  HttpTransferStep failedStep = HttpTransferStep::None;
  int statusCode = 0;  // 0 unless a whole response arrived
  std::string body;    // the whole response body; empty on failure and with bodyFd
  std::string detail;  // libcurl's text for a failure, for logs
  bool certificateRefused = false;  // the server's certificate or host name did not verify
  bool trustedCertificateChanged = false;  // ... and the trust file holds another one for host:port
};

// Performs one request on its own libcurl handle (platform/curl_handle.h) and reads the
// whole response; blocks until done. Never throws.
// - Only http and https are spoken; TLS certificates and host names are always verified.
// - Up to 5 redirects are followed; an https request is redirected only to https, and an
//   Authorization header never goes to another host.
// - Connecting may take 10 s; every transfer is aborted below the low-speed limit of
//   RemoteLimits; a request read into memory also ends after its whole-request limit and
//   when its body exceeds RemoteLimits::maxResponseBytes (step Limit, a text naming the host).
// - libcurl adds no "Expect: 100-continue" and no Content-Type of its own.
// Failed steps: Session (no handle), Connect (an empty host or one with bytes that cannot
// name a host), Request (a header with CR, LF or NUL, or a bad name), Send (nothing reached
// the server: name resolution, connection, TLS), Receive (the request went out but no
// complete response came back, including redirect refusals and a body cut short).
HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request);

}  // namespace Tarnwell
