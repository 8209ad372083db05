/*
 * Works out which TLS server a source talks to: the S3 endpoint host, the WebDAV URL without user
 * information, or the page URL, kept only when its parsed scheme is secure and it has a host.
 */
#include "sources/tls_server.h"

#include "core/http_client.h"
#include "core/url_encoding.h"
#include "sources/s3_location.h"

namespace Tarnwell {

std::optional<TlsServer> HttpsServerOf(const SourceLocation& source) {
  std::string url;
  if (source.type == S3_BUCKET) url = "https://" + S3EndpointHost(source);
  else if (source.type == WEBDAV) url = RemoveUrlUserInfo(source.location, nullptr, nullptr);
  else if (source.type == WEB_URL) url = source.location;
  else return std::nullopt;
  const ParsedUrl parsed = HttpClient::ParseUrl(url);
  if (!HttpClient::IsSecureScheme(parsed.scheme) || parsed.host.empty()) return std::nullopt;
  return TlsServer{parsed.host, parsed.port};
}

}  // namespace Tarnwell
