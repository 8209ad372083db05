/*
 * Runs the dialog's connection test and words the trust questions that may follow it.
 * CheckFtpConnection builds its settings with FtpFileProvider::SettingsFor, connects, then lists
 * the record's remote path. A failure at either step is logged through Failed and carries what the
 * connection reports: the untrusted certificate, and after a listing failure also the unknown host
 * key. FtpsServerOf and TrustFtpsCertificate derive the server from those same settings, so a
 * certificate is stored for the host and port they name.
 */
#include "dialogs/model/ftp_connection_check.h"

#include <vector>

#include "core/logger.h"
#include "platform/trusted_certificates.h"
#include "sources/ftp_connection.h"
#include "sources/ftp_file_provider.h"

namespace Tarnwell {
namespace {

// The log line carries the prefix and the reason together, but the status shows only the reason;
// the caller adds any key or certificate.
FtpConnectionCheck Failed(const std::string& logPrefix, const std::string& reason) {
  Logger::Instance().Error(logPrefix + reason);
  return {false, "[X] Connection failed: " + reason, kTestFailedColour};
}

}  // namespace

FtpConnectionCheck CheckFtpConnection(const SourceLocation& record) {
  FtpConnection connection;
  connection.SetSettings(FtpFileProvider::SettingsFor(record));
  std::string error;
  if (!connection.Connect(&error)) {
    FtpConnectionCheck failed = Failed("FTP connection test failed: ", error);
    // The host key is read only after a failed listing; after a failed connect only the
    // certificate is taken.
    failed.untrustedCertificate = connection.UntrustedCertificate();
    return failed;
  }
  std::vector<FtpEntry> entries;
  if (!connection.ListDirectory(record.ftpRemotePath, entries, false, &error)) {
    FtpConnectionCheck failed = Failed("FTP directory listing failed: ", error);
    failed.unknownHostKey = connection.UnknownHostKey();
    failed.untrustedCertificate = connection.UntrustedCertificate();
    return failed;
  }
  // The count is of the entries that one non-recursive listing returned.
  return {true, "[OK] Connection successful! Found " + std::to_string(entries.size()) + " items.", kTestPassedColour};
}

std::string TrustHostKeyQuestion(const SftpHostKey& key) {
  return "The host key of " + key.host + " is not known. SHA256 fingerprint: " + key.Fingerprint() + ". Trust it?";
}

std::optional<std::string> TrustCertificateQuestion(const std::string& host, const std::string& pem) {
  std::optional<CertificateDescription> certificate = DescribeCertificate(pem);
  // Text that DescribeCertificate cannot read gives no question, rather than one with empty
  // fields.
  if (!certificate) return std::nullopt;
  return "The certificate of " + host + " is not trusted (issuer " + certificate->issuer +
         "). SHA-256 fingerprint: " + certificate->fingerprint + ". Trust it for this host?";
}

TlsServer FtpsServerOf(const SourceLocation& record) {
  const FtpConnectionSettings settings = FtpFileProvider::SettingsFor(record);
  // A port of 0 or below stands for FTP's 21, so the trust entry always names a concrete port.
  return TlsServer{settings.host, settings.port > 0 ? settings.port : 21};
}

bool TrustFtpsCertificate(const SourceLocation& record, const std::string& pem, std::string* error) {
  const TlsServer server = FtpsServerOf(record);
  return TrustCertificate(server.host, server.port, pem, error);
}

}  // namespace Tarnwell
