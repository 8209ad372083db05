#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// A certificate a source's server shows that neither the system nor Tarnwell's trust file
// vouches for, with the host and port it would be trusted for.
struct UntrustedSourceCertificate {
  std::string host;
  int32_t port = 0;
  std::string pem;
};

// Asks the source's server again: an FTPS source through the FTP connection test, a WebDAV
// share, S3 bucket or web page over https through a TLS handshake. Nothing when the
// certificate verifies, when the server cannot be reached, when the host already has a
// trusted certificate (a changed one is refused, never offered) and for other kinds.
// Blocks for at most the connection's time limits.
std::optional<UntrustedSourceCertificate> UntrustedCertificateOf(const SourceLocation& source);

}  // namespace Tarnwell
