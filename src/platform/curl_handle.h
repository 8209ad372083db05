#pragma once
#include <curl/curl.h>

namespace Tarnwell {

// The process-wide curl_global_init, run once before the first handle; later calls return
// its outcome. Never cleaned up.
bool EnsureCurlGlobalInit();

// One libcurl easy handle with the program's TLS trust already set: peer and host
// verification on, the system's trust store plus the PEM bundle named by the environment
// variable TARNWELL_CA_BUNDLE (added to it, never replacing it; an unreadable bundle makes
// TLS connections fail), and no signals, so handles may live on any thread. Callers set the
// other options and never turn verification off.
class CurlHandle {
 public:
  CurlHandle();
  ~CurlHandle();
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;

  // The handle; null when libcurl could not make one.
  CURL* Get() const { return handle_; }

 private:
  CURL* handle_ = nullptr;
};

}  // namespace Tarnwell
