#pragma once
#include <optional>
#include <string>

#include "dialogs/model/connection_test_status.h"
#include "records/source_location.h"
#include "sources/sftp_known_hosts.h"
#include "sources/tls_server.h"

namespace Tarnwell {

// What the connection test shows in the dialog's status label.
struct FtpConnectionCheck {
  bool succeeded = false;
  std::string status;  // "[OK] Connection successful! Found N items." or "[X] Connection failed: <reason>"
  RgbColour colour;
  std::optional<SftpHostKey> unknownHostKey;  // an SFTP server's key that no known-hosts file lists
  std::optional<std::string> untrustedCertificate;  // an FTPS server's certificate (PEM) nobody vouches for
};

// The question that offers to trust an unknown host key: "The host key of <host> is not
// known. SHA256 fingerprint: <fingerprint>. Trust it?".
std::string TrustHostKeyQuestion(const SftpHostKey& key);
inline constexpr const char* kTrustHostKeyTitle = "Unknown Host Key";

// The question that offers to trust a server's certificate for that server: "The certificate
// of <host> is not trusted (issuer <issuer>). SHA-256 fingerprint: <fingerprint>. Trust it for
// this host?"; nothing for a text that is no certificate.
std::optional<std::string> TrustCertificateQuestion(const std::string& host, const std::string& pem);
inline constexpr const char* kTrustCertificateTitle = "Untrusted Certificate";

// The host and port an FTPS record's certificate is trusted for.
TlsServer FtpsServerOf(const SourceLocation& record);

// Stores the certificate an FTPS connection test met for the record's server in Tarnwell's
// own trust file; false with the reason in *error.
bool TrustFtpsCertificate(const SourceLocation& record, const std::string& pem, std::string* error);

// Tries a record built by the dialog on a fresh FtpConnection: the settings check, then one
// listing of its remote path, not recursive. Blocks until the listing ends, bounded by the
// client's 30-second connect and stall limits. A failure is logged ("FTP connection test
// failed: " or "FTP directory listing failed: " and the client's reason, which never holds the
// password).
FtpConnectionCheck CheckFtpConnection(const SourceLocation& record);

}  // namespace Tarnwell
