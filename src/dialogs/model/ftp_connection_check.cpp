#include "dialogs/model/ftp_connection_check.h"

#include <vector>

#include "core/logger.h"
#include "sources/ftp_connection.h"
#include "sources/ftp_file_provider.h"

namespace Tarnwell {
namespace {

FtpConnectionCheck Failed(const std::string& logPrefix, const std::string& reason) {
  Logger::Instance().Error(logPrefix + reason);
  return {false, "[X] Connection failed: " + reason, kTestFailedColour};
}

}  // namespace

FtpConnectionCheck CheckFtpConnection(const SourceLocation& record) {
  FtpConnection connection;
  connection.SetSettings(FtpFileProvider::SettingsFor(record));
  std::string error;
  if (!connection.Connect(&error)) return Failed("FTP connection test failed: ", error);
  std::vector<FtpEntry> entries;
  if (!connection.ListDirectory(record.ftpRemotePath, entries, false, &error)) {
    FtpConnectionCheck failed = Failed("FTP directory listing failed: ", error);
    failed.unknownHostKey = connection.UnknownHostKey();
    return failed;
  }
  return {true, "[OK] Connection successful! Found " + std::to_string(entries.size()) + " items.", kTestPassedColour};
}

std::string TrustHostKeyQuestion(const SftpHostKey& key) {
  return "The host key of " + key.host + " is not known. SHA256 fingerprint: " + key.Fingerprint() + ". Trust it?";
}

}  // namespace Tarnwell
