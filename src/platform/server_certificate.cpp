/*
 * Obtains the certificate a TLS server presents, using libcurl connect-only transfers.
 * UntrustedHttpsCertificate first connects with verification against CurlHandle's stored trust.
 * Only when that fails with a peer-verification error does it call ReadServerCertificate, which
 * reconnects with verification off and certificate info on. It then returns the PEM text of the
 * first certificate in the chain.
 */
#include "platform/server_certificate.h"

#include <string_view>

#include "platform/curl_handle.h"

namespace Tarnwell {

std::optional<std::string> ReadServerCertificate(const std::string& url, const char* protocols, bool explicitTls,
                                                 long timeoutSeconds) {
  CurlHandle probe;
  CURL* handle = probe.Get();
  // If libcurl rejects any option (an unknown protocol name, for example), the probe ends before
  // any connection is made.
  if (!handle || curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols) != CURLE_OK ||
      (explicitTls && curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) != CURLE_OK) ||
      curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_CERTINFO, 1L) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeoutSeconds) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds) != CURLE_OK)
    return std::nullopt;
  // The result is ignored because the certificate chain can still be read after a transfer that
  // failed past the handshake.
  curl_easy_perform(handle);  // an FTP server may well refuse the anonymous login after the handshake
  curl_certinfo* chain = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_CERTINFO, &chain) != CURLE_OK || !chain || chain->num_of_certs < 1)
    return std::nullopt;
  // certinfo[0] is the server's own certificate. Its fields are "Name:value" strings, and the PEM
  // text sits under "Cert:".
  for (curl_slist* field = chain->certinfo[0]; field; field = field->next) {
    const std::string_view text = field->data;
    // substr(5) drops the five-byte "Cert:" label.
    if (text.starts_with("Cert:")) return std::string(text.substr(5));
  }
  return std::nullopt;
}

std::optional<std::string> UntrustedHttpsCertificate(const std::string& host, int port, long timeoutSeconds) {
  CurlHandle check;
  CURL* handle = check.Get();
  // A certificate already stored for host:port ends the check, so a changed certificate is not
  // offered.
  if (!handle || check.TrustStoredCertificatesOf(host, port)) return std::nullopt;
  const std::string url = "https://" + host + ":" + std::to_string(port) + "/";
  // Only a verification failure leads on. A verified connection, a timeout or a refused connection
  // yields nothing.
  if (curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeoutSeconds) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds) != CURLE_OK ||
      curl_easy_perform(handle) != CURLE_PEER_FAILED_VERIFICATION)
    return std::nullopt;
  // A second connection reads the certificate, because the first one verified and collected no
  // certificate info.
  return ReadServerCertificate(url, "https", false, timeoutSeconds);
}

}  // namespace Tarnwell
