/*
 * Asks a source's server once more for a certificate that could be offered for trust. An FTPS
 * source goes through the FTP connection check and returns from that branch. Every other source
 * goes through the HTTPS server lookup and a direct handshake.
 */
#include "mainwindow/model/untrusted_source_certificate.h"

#include "dialogs/model/ftp_connection_check.h"
#include "platform/server_certificate.h"
#include "sources/tls_server.h"

namespace Tarnwell {
namespace {

// This limit applies only to the direct HTTPS handshake; the FTPS path uses the connection check's
// own limits.
constexpr long kHandshakeTimeoutSeconds = 10;

}  // namespace

std::optional<UntrustedSourceCertificate> UntrustedCertificateOf(const SourceLocation& source) {
  if (source.type == FTP_SERVER && source.useTls) {
    const FtpConnectionCheck check = CheckFtpConnection(source);
    if (!check.untrustedCertificate) return std::nullopt;
    const TlsServer server = FtpsServerOf(source);
    return UntrustedSourceCertificate{server.host, server.port, *check.untrustedCertificate};
  }
  const std::optional<TlsServer> server = HttpsServerOf(source);
  if (!server) return std::nullopt;
  std::optional<std::string> pem = UntrustedHttpsCertificate(server->host, server->port, kHandshakeTimeoutSeconds);
  if (!pem) return std::nullopt;
  return UntrustedSourceCertificate{server->host, server->port, std::move(*pem)};
}

}  // namespace Tarnwell
