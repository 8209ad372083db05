#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/ftp_connection.h"

namespace Tarnwell {

// The provider of FTP and FTPS sources (type FTP_SERVER) and SFTP sources (SFTP_SERVER):
// every file below the source's remote folder, with the filter rules tested on file names
// (FtpNameFilter). Files are downloaded on demand into
// cacheDir / FtpSourceIdentity(source) / relative path, so two servers, ports, kinds or
// users never share copies. A cached copy is served again, also by later runs, only while
// its size equals the size this provider listed; otherwise it is downloaded anew.
class FtpFileProvider : public ISourceProvider {
 public:
  // Creates cacheDir when it is missing (a failure is logged; copies try again later).
  explicit FtpFileProvider(std::string cacheDir);

  // The files below the remote folder ("/" when none is set), depth first in listing
  // order, with "Scanning FTP: " + name and the running file count (not a percentage)
  // through progress. Empty, after logging, when the source is not an FTP source, its
  // settings are invalid or its folder cannot be listed.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // The local copy of relativePath, downloaded when there is none of the listed size;
  // empty, after logging, when the path is refused or the download fails. Safe to call
  // from several threads at once; the downloads themselves run in parallel.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "FtpFileProvider"; }

  // The connection settings of a source (port through FtpSourcePort).
  static FtpConnectionSettings SettingsFor(const SourceLocation& source);

  // Where relativePath's copy lives. Empty, after the warning "FtpProvider: path traversal
  // attempt blocked: " + relativePath, for a rooted path or one with a ".." component.
  std::filesystem::path CachePath(const SourceLocation& source, const std::string& relativePath) const;

  // The file on the server: the remote folder, '/' and relativePath.
  static std::string RemotePath(const SourceLocation& source, const std::string& relativePath);

 private:
  // Gives the connection the source's settings and a callback forwarding to progress, then
  // checks them. The caller holds mutex_.
  bool Connect(const SourceLocation& source, std::string* error, ProgressCallback progress);
  // Downloads relativePath to cachePath, connecting first when needed; listedEmpty as
  // FtpConnection::DownloadFile takes it.
  bool DownloadToCache(const SourceLocation& source, const std::string& relativePath,
                       const std::filesystem::path& cachePath, bool listedEmpty, std::string* error);

  std::unique_ptr<FtpConnection> connection_;
  std::string cacheDir_;
  std::mutex mutex_;  // guards servedPaths_, listedSizes_ and connecting
  // Keyed by FtpSourceIdentity + "/" + relative path.
  std::map<std::string, std::string> servedPaths_;  // copies served or downloaded by this provider
  std::map<std::string, int64_t> listedSizes_;      // sizes of the last listing
};

}  // namespace Tarnwell
