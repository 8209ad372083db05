/*
 * Sets up libcurl easy handles that verify the peer and its host name and add extra certificates
 * to the system trust. libcurl calls AddExtraTrust on each new TLS context, passing a pointer to
 * the handle's storedTrust_. TrustStoredCertificatesOf fills storedTrust_ for a host before a
 * request. The constructor also sets stall limits, LimitWholeRequest adds an overall timeout, and
 * TimeoutText later uses the elapsed time to say which of the two fired.
 */
#include "platform/curl_handle.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "platform/trusted_certificates.h"

namespace Tarnwell {
namespace {

// Adds every certificate of the PEM text to the store, each one a trust anchor of its own.
bool AddPemCertificates(X509_STORE* store, const std::string& pems) {
  // A read-only memory BIO over the PEM text, freed by the unique_ptr on every return path.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pems.data(), static_cast<int>(pems.size())), BIO_free);
  if (!bio) return false;
  // PEM_read_bio_X509 gives null both at the end of the text and on a parse error; either one ends
  // the loop.
  while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    const int added = X509_STORE_add_cert(store, certificate);
    // The store holds its own reference, so this copy is released either way.
    X509_free(certificate);
    if (added != 1) return false;
  }
  ERR_clear_error();  // the end of the text
  // PARTIAL_CHAIN lets any certificate in the store end a chain even when it is not a self-signed
  // root, so a stored leaf or intermediate alone is enough. It is set on the whole store.
  return X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN) == 1;
}

// Called by libcurl after it has loaded the system's trust into the new TLS context; data is
// the handle's stored trust for its host.
CURLcode AddExtraTrust(CURL*, void* sslContext, void* data) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store) return CURLE_SSL_CACERT_BADFILE;
  const char* bundle = std::getenv("TARNWELL_CA_BUNDLE");
  // Read on every new context. When the variable is set and not empty, the file must load or the
  // TLS setup fails.
  if (bundle && *bundle && X509_STORE_load_file(store, bundle) != 1) return CURLE_SSL_CACERT_BADFILE;
  const auto* stored = static_cast<const std::string*>(data);
  // data is &storedTrust_; an empty string adds nothing beyond the system trust and the bundle.
  if (stored && !stored->empty() && !AddPemCertificates(store, *stored)) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

}  // namespace

bool EnsureCurlGlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  // Runs curl_global_init once per process, even under concurrent first calls. A failure is
  // remembered, so every later call also returns false.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

CurlHandle::CurlHandle(const RemoteLimits& limits) : limits_(limits) {
  if (!EnsureCurlGlobalInit()) return;
  handle_ = curl_easy_init();
  if (!handle_) return;
  // Chained with &&, so the first failing option skips the rest. NOSIGNAL keeps libcurl from using
  // signals for timeouts. VERIFYHOST 2 demands a name match. The low-speed pair aborts a transfer
  // that stays below lowSpeedBytesPerSecond for lowSpeedSeconds. libcurl keeps the address of
  // storedTrust_, so that member must stay in place while the handle lives.
  bool ok = curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_CTX_FUNCTION, AddExtraTrust) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_SSL_CTX_DATA, &storedTrust_) == CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits_.lowSpeedBytesPerSecond)) ==
                CURLE_OK &&
            curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.lowSpeedSeconds)) == CURLE_OK;
  if (!ok) {  // a handle without the trust rules is never handed out
    curl_easy_cleanup(handle_);
    handle_ = nullptr;
  }
}

bool CurlHandle::TrustStoredCertificatesOf(const std::string& host, int port) {
  // Replaces any earlier stored trust. False when nothing is stored for host and port, leaving the
  // system trust and the bundle.
  storedTrust_ = TrustedCertificatesOf(host, port);
  return !storedTrust_.empty();
}

bool CurlHandle::LimitWholeRequest() {
  // Without a handle this records false, so TimeoutText will then report the low-speed limit.
  wholeRequestLimited_ = handle_ && curl_easy_setopt(handle_, CURLOPT_TIMEOUT,
                                                     static_cast<long>(limits_.requestTimeoutSeconds)) == CURLE_OK;
  return wholeRequestLimited_;
}

std::string CurlHandle::TimeoutText(const std::string& host) const {
  curl_off_t spentMicroseconds = 0;
  // TOTAL_TIME_T is in microseconds; with no handle the value stays 0.
  if (handle_) curl_easy_getinfo(handle_, CURLINFO_TOTAL_TIME_T, &spentMicroseconds);
  // Within 50 ms of the whole-request limit counts as that limit. E.g. with 30 s, 29,950,000 µs or
  // more elapsed gives the request-timeout text, and less gives the low-speed text.
  bool wholeRequest = wholeRequestLimited_ && spentMicroseconds >= limits_.requestTimeoutSeconds * 1'000'000 - 50'000;
  return wholeRequest ? limits_.RequestTimeoutText(host) : limits_.LowSpeedText(host);
}

CurlHandle::~CurlHandle() {
  if (handle_) curl_easy_cleanup(handle_);
}

}  // namespace Tarnwell
