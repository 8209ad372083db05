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
  if (!connection.ListDirectory(record.ftpRemotePath, entries, false, &error))
    return Failed("FTP directory listing failed: ", error);
  return {true, "[OK] Connection successful! Found " + std::to_string(entries.size()) + " items.", kTestPassedColour};
}

}  // namespace Tarnwell
