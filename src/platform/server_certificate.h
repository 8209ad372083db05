#pragma once
#include <optional>
#include <string>

namespace Tarnwell {

// Reads the certificate (PEM) a TLS server presents, over a connection of its own that
// verifies nothing and sends no credentials: only the handshake, and for FTP the AUTH TLS
// before it (explicitTls). protocols as libcurl's CURLOPT_PROTOCOLS_STR ("https",
// "ftp,ftps"). Nothing when the server cannot be reached or shows no certificate.
std::optional<std::string> ReadServerCertificate(const std::string& url, const char* protocols, bool explicitTls,
                                                 long timeoutSeconds);

// The certificate of the https server at host:port when neither the system's store nor
// Tarnwell's trust file vouches for it. Nothing when it verifies, when the server cannot be
// reached, and when the trust file already holds a certificate for host:port: a trusted
// host's changed certificate is refused, never offered.
std::optional<std::string> UntrustedHttpsCertificate(const std::string& host, int port, long timeoutSeconds);

}  // namespace Tarnwell
