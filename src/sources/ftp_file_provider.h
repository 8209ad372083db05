#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "records/source_provider.h"
#include "sources/ftp_connection.h"
#include "sources/remote_file_cache.h"

namespace Tarnwell {

// The provider of FTP and FTPS sources (type FTP_SERVER) and SFTP sources (SFTP_SERVER):
// every file below the source's remote folder, with the filter rules tested on file names
// (FtpNameFilter). Files are downloaded on demand into
// cacheDir / FtpSourceIdentity(source) / relative path, so two servers, ports, kinds or
// users never share copies. A copy is served again only by the provider that fetched it (one
// run): the listing gives no time or hash to tell a changed file of the same size from the
// copy, so a later provider fetches every file anew.
class FtpFileProvider : public ISourceProvider {
 public:
  // The copies live in a private folder of this provider inside the process's temp folder
  // (RemoteFileCache), removed at exit.
  FtpFileProvider();
  // Creates cacheDir when it is missing (a failure is logged; copies try again later).
  explicit FtpFileProvider(std::string cacheDir);
  ~FtpFileProvider() override;

  // The files below the remote folder ("/" when none is set), depth first in listing
  // order, with "Scanning FTP: " + name and the running file count (not a percentage)
  // through progress. Empty, after logging, when the source is not an FTP source, its
  // settings are invalid or its folder cannot be listed.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // Why the last listing of source found nothing because the server could not be reached,
  // refused the login or the folder could not be listed; empty after a listing that worked.
  std::string ListingFailure(const SourceLocation& source) override;

  // The local copy of relativePath, downloaded when this provider has served none yet;
  // empty, after logging, when the path is refused or the download fails. Safe to call
  // from several threads at once; the downloads themselves run in parallel.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // Downloads the listed paths a content check will ask for, in one go before it asks:
  // over the listing's connection, and side by side over up to "Remote/MaxConnections"
  // connections while the downloads still queued pay for another login
  // (DownloadSideBySide). A file whose download failed here is refused by the next
  // GetFilePath without a new try; one not tried is downloaded by GetFilePath.
  bool PreparesCopies() override { return true; }
  void PrepareCopies(const SourceLocation& source, const std::vector<std::string>& listedPaths,
                     const std::atomic<char>* cancel) override;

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

  // Records (or, with an empty text, clears) the listing failure of source.
  void SetListingFailure(const SourceLocation& source, const std::string& failure);

  std::unique_ptr<FtpConnection> connection_;
  std::unique_ptr<RemoteFileCache> privateCache_;  // null when the caller named the folder
  std::string cacheDir_;
  std::mutex mutex_;  // guards servedPaths_, listedSizes_, listingFailures_, copyFailures_ and connecting
  // Keyed by FtpSourceIdentity + "/" + relative path.
  std::map<std::string, std::string> servedPaths_;  // copies downloaded by this provider
  std::map<std::string, int64_t> listedSizes_;     // the listing's sizes, by ServedKey
  std::map<std::string, std::string> listingFailures_;  // keyed by FtpSourceIdentity
  std::map<std::string, std::string> copyFailures_;     // PrepareCopies' failed downloads, by ServedKey
};

}  // namespace Tarnwell
