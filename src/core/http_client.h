#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwell {

// The outcome of one request. An HTTP error status is no failure of the client: a 404 has
// statusCode 404, its body and an empty error.
struct HttpResponse {
  int32_t statusCode = 0;                      // 0 when no complete response arrived
  std::string body;                            // the whole body, bytes as received
  std::map<std::string, std::string> headers;  // response headers are not read: always empty
  std::string error;                           // the failed step (see HttpClient), else empty
  bool certificateRefused = false;             // TLS failed: the server's certificate is not trusted
  bool trustedCertificateChanged = false;      // ... and another one was trusted for the server
};

// A URL as HttpClient::ParseUrl splits it.
struct ParsedUrl {
  std::string scheme;
  std::string host;
  std::string path;  // begins with '/', query included
  int32_t port = 0;
};

// A synchronous HTTP(S) client. Each request opens and closes its own connection and
// blocks until the whole response is read (platform/http_transfer.h: TLS always verified,
// at most 5 redirects, never from https to http, Authorization never sent to another host,
// 10 s to connect, aborted below the low-speed limit of platform/remote_limits.h; a request
// whose body is read into memory also ends after "Remote/RequestTimeoutSeconds" and when
// its body exceeds "Remote/MaxResponseBytes", with "Failed to receive response: " and a
// text naming the limit and the host).
// Every request carries, in this order, "User-Agent: " + user agent, then
// "Authorization: token " + token when a token is set, then the extra headers in key order.
// Requests never throw; a failure leaves statusCode 0, an empty body and one of the error
// texts "Failed to initialize HTTP session", "Failed to connect to server",
// "Failed to open request", "Failed to send request" (nothing reached the server: name
// resolution, connection, TLS) or "Failed to receive response" (the request went out but no
// complete response came back).
// Requests that leave the client unchanged (Get, Post, Propfind, DownloadToFile) may run on
// several threads at once; the setters, PostJson and PutJson must not overlap other use.
class HttpClient {
 public:
  // No token, user agent "Tarnwell/1.0", no extra headers.
  HttpClient();

  // An empty token stops the Authorization line.
  void SetToken(const std::string& token) { token_ = token; }
  void SetUserAgent(const std::string& agent) { userAgent_ = agent; }
  // Extra headers sent with every request: inserted or overwritten, erased, all erased.
  // A header with CR, LF or NUL in it makes requests fail with "Failed to open request".
  void SetHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
  void RemoveHeader(const std::string& name) { headers_.erase(name); }
  void ClearHeaders() { headers_.clear(); }
  const std::map<std::string, std::string>& Headers() const { return headers_; }

  HttpResponse Get(const std::string& url) const;
  // POST / PUT with "Content-Type: application/json"; "Content-Type" is erased from the
  // extra headers afterwards, also when the caller had set it.
  HttpResponse PostJson(const std::string& url, const std::string& body);
  HttpResponse PutJson(const std::string& url, const std::string& body);
  // POST with the body as given and no Content-Type of its own.
  HttpResponse Post(const std::string& url, const std::string& body) const;
  // PROPFIND with the body; the caller sets "Depth" and "Content-Type" itself.
  HttpResponse Propfind(const std::string& url, const std::string& body) const;

  // GETs url and, for a status from 200 to 299, replaces outputPath with the body
  // atomically (streamed to a temp name in the same folder, renamed when complete; no size
  // cap and no whole-request limit). Any failure is
  // logged as an error and returns false, leaving no new file and an old one intact.
  bool DownloadToFile(const std::string& url, const std::string& outputPath) const;

  // A file-content request (method GET or POST with body): the body streams to a temp name
  // beside outputPath, which replaces outputPath atomically for a status from 200 to 299
  // and is removed otherwise. No size cap and no whole-request limit. The response has
  // the status and error but never a body; a failed local write gives statusCode 0 and
  // error "Failed to write downloaded content to file: <path> (<reason>)".
  HttpResponse FetchToFile(const std::string& method, const std::string& url, const std::string& body,
                           const std::string& outputPath) const;

  // Splits a URL: the scheme is the text before "://" ("https" without one); the host
  // part ends at the first '/', which begins the path ("/" without one); a ':' in the
  // host part starts a port read like std::stoi. The default port is 443 for "https" (in
  // any letter case), else 80; it is kept for ports outside 1..65535 and, with a logged
  // warning, for port texts that do not convert. Nothing else is decoded or checked.
  static ParsedUrl ParseUrl(const std::string& url);

  // Whether requests to a URL of this scheme use TLS ("https" in any letter case).
  static bool IsSecureScheme(const std::string& scheme);

 private:
  std::vector<std::pair<std::string, std::string>> BuildHeaderBlock() const;
  // bodyFd >= 0: the body goes to that descriptor (a file download) instead of memory.
  HttpResponse SendRequest(const std::string& method, const std::string& url, const std::string& body,
                           int bodyFd = -1) const;
  HttpResponse SendJson(const std::string& method, const std::string& url, const std::string& body);

  std::string token_;
  std::string userAgent_;
  std::map<std::string, std::string> headers_;
};

}  // namespace Tarnwell
