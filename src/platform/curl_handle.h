#pragma once
#include <curl/curl.h>

#include <string>

#include "platform/remote_limits.h"

namespace Tarnwell {

// The process-wide curl_global_init, run once before the first handle; later calls return
// its outcome. Never cleaned up.
bool EnsureCurlGlobalInit();

// One libcurl easy handle with the program's TLS trust already set: peer and host
// verification on, the system's trust store plus the PEM bundle named by the environment
// variable TARNWELL_CA_BUNDLE (added to it, never replacing it; an unreadable bundle makes
// TLS connections fail), no signals, so handles may live on any thread, and the low-speed
// limit of RemoteLimits (every transfer is aborted below it). Callers set the other options
// and never turn verification off (ReadServerCertificate, platform/server_certificate.h, alone
// does, to show a certificate to the user over a connection that sends nothing else).
class CurlHandle {
 public:
  CurlHandle() : CurlHandle(RemoteLimits::FromSettings()) {}
  // With limits read earlier, for callers that make many handles in a row.
  explicit CurlHandle(const RemoteLimits& limits);
  ~CurlHandle();
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  // The handle; null when libcurl could not make one.
  CURL* Get() const { return handle_; }

  // The limits this handle was set up with.
  const RemoteLimits& Limits() const { return limits_; }

  // Also ends the transfer after RemoteLimits::requestTimeoutSeconds: for listings and
  // metadata requests, never for file downloads. False when libcurl refuses it.
  bool LimitWholeRequest();

  // Adds the certificates the user trusted for host:port in Tarnwell's own trust file
  // (platform/trusted_certificates.h) to this handle's trust, for the next transfers; a
  // certificate so trusted may stand for the chain. True when the file holds any for it.
  bool TrustStoredCertificatesOf(const std::string& host, int port);

  // The text for a CURLE_OPERATION_TIMEDOUT of this handle: the whole-request limit or the
  // low-speed limit, naming host.
  std::string TimeoutText(const std::string& host) const;

 private:
  CURL* handle_ = nullptr;
  RemoteLimits limits_;
  bool wholeRequestLimited_ = false;
  std::string storedTrust_;  // PEM certificates trusted for this handle's host only
};

}  // namespace Tarnwell
