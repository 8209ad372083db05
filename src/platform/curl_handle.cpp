#include "platform/curl_handle.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace Tarnwell {
namespace {

// Called by libcurl after it has loaded the system's trust into the new TLS context.
CURLcode AddExtraTrust(CURL*, void* sslContext, void*) {
  const char* bundle = std::getenv("TARNWELL_CA_BUNDLE");
  if (!bundle || !*bundle) return CURLE_OK;
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store || X509_STORE_load_file(store, bundle) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

}  // namespace

bool EnsureCurlGlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

CurlHandle::CurlHandle() {
  if (!EnsureCurlGlobalInit()) return;
  handle_ = curl_easy_init();
  if (!handle_) return;
  bool ok = curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_CTX_FUNCTION, AddExtraTrust) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits_.lowSpeedBytesPerSecond)) ==
                CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.lowSpeedSeconds)) == CURLE_OK;
  if (!ok) {  // a handle without the trust rules is never handed out
    curl_easy_cleanup(handle_);
    handle_ = nullptr;
  }
}

bool CurlHandle::LimitWholeRequest() {
  wholeRequestLimited_ = handle_ && curl_easy_setopt(handle_, CURLOPT_TIMEOUT,
                                                     static_cast<long>(limits_.requestTimeoutSeconds)) == CURLE_OK;
  return wholeRequestLimited_;
}

std::string CurlHandle::TimeoutText(const std::string& host) const {
  curl_off_t spentMicroseconds = 0;
  if (handle_) curl_easy_getinfo(handle_, CURLINFO_TOTAL_TIME_T, &spentMicroseconds);
  bool wholeRequest = wholeRequestLimited_ && spentMicroseconds >= limits_.requestTimeoutSeconds * 1'000'000 - 50'000;
  return wholeRequest ? limits_.RequestTimeoutText(host) : limits_.LowSpeedText(host);
}

CurlHandle::~CurlHandle() {
  if (handle_) curl_easy_cleanup(handle_);
}

}  // namespace Tarnwell
