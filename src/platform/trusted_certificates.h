#pragma once
#include <optional>
#include <string>

namespace Tarnwell {

// Tarnwell's own trust file ($XDG_DATA_HOME/Tarnwell/trusted_certificates, 0600): server
// certificates the user chose to trust, each for one host and port only, beside the system's
// store. Every entry is a line "host:port" followed by the certificate in PEM.
std::string TrustedCertificatesFile();

// The PEM certificates trusted for host:port, one after the other; empty when none.
std::string TrustedCertificatesOf(const std::string& host, int port, const std::string& file = TrustedCertificatesFile());

// Adds pem for host:port to the file (written atomically, 0600); false with the reason in *error.
bool TrustCertificate(const std::string& host, int port, const std::string& pem, std::string* error,
                      const std::string& file = TrustedCertificatesFile());

// What the trust question shows of a certificate: its issuer (one line, RFC 2253) and the
// SHA-256 fingerprint of its DER bytes as colon-separated upper-case hex pairs. Nothing for
// a text that holds no PEM certificate.
struct CertificateDescription {
  std::string issuer;
  std::string fingerprint;
};
std::optional<CertificateDescription> DescribeCertificate(const std::string& pem);

}  // namespace Tarnwell
