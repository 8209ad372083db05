/*
 * Turns an FTP, FTPS or SFTP source into a file list and local copies through one shared
 * FtpConnection. ListFiles connects, walks the remote folder recursively under a ListingBudget,
 * filters file names and records each file's listed size. GetFilePath and PrepareCopies then look
 * those sizes up by ServedKey, download into the cache and remember what they served.
 * PrepareCopies fetches a batch side by side ahead of time and stores its failures in
 * copyFailures_, and the next GetFilePath returns such a failure once instead of trying again.
 * mutex_ guards the four maps and every call of Connect, while the downloads themselves run
 * outside it.
 */
#include "sources/ftp_file_provider.h"

#include "core/logger.h"
#include "platform/path_checks.h"
#include "platform/remote_limits.h"
#include "platform/user_folders.h"
#include "sources/ftp_name_filter.h"
#include "sources/ftp_parallel_downloads.h"
#include "sources/listing_budget.h"
#include "sources/ftp_source_identity.h"

namespace Tarnwell {
namespace {

// Every map entry for a file uses this key. The same relative path on two sources gets two keys,
// because each carries its source identity in front.
std::string ServedKey(const SourceLocation& source, const std::string& relativePath) {
  return FtpSourceIdentity(source) + "/" + relativePath;
}

// Logs the text and, when a callback is set, passes it on with percent 0.
void ReportError(const ProgressCallback& progress, const std::string& text) {
  Logger::Instance().Error(text);
  if (progress) progress(text, 0);
}

}  // namespace

// privateCache_ is declared before cacheDir_, so it already exists when Folder() is read here. An
// empty folder is only logged.
FtpFileProvider::FtpFileProvider()
    : connection_(std::make_unique<FtpConnection>()),
      privateCache_(std::make_unique<RemoteFileCache>("twl_ftp_")),
      cacheDir_(privateCache_->Folder()) {
  if (cacheDir_.empty()) Logger::Instance().Error("Failed to create the FTP copies folder");
}

// privateCache_ stays null, and the caller's folder is never removed by this provider.
FtpFileProvider::FtpFileProvider(std::string cacheDir)
    : connection_(std::make_unique<FtpConnection>()), cacheDir_(std::move(cacheDir)) {
  if (!EnsureFolder(cacheDir_)) Logger::Instance().Error("Failed to create FTP cache directory: " + cacheDir_);
}

FtpFileProvider::~FtpFileProvider() = default;

std::string FtpFileProvider::ListingFailure(const SourceLocation& source) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = listingFailures_.find(FtpSourceIdentity(source));
  return found == listingFailures_.end() ? std::string() : found->second;
}

void FtpFileProvider::SetListingFailure(const SourceLocation& source, const std::string& failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure.empty()) {
    listingFailures_.erase(FtpSourceIdentity(source));
  } else {
    listingFailures_[FtpSourceIdentity(source)] = failure;
  }
}

FtpConnectionSettings FtpFileProvider::SettingsFor(const SourceLocation& source) {
  FtpConnectionSettings settings;
  settings.host = source.ftpHost;
  settings.port = FtpSourcePort(source);
  settings.userName = source.ftpUser;
  settings.password = source.ftpPassword;
  settings.useTls = source.useTls;
  settings.passive = source.passive;
  settings.isSftp = source.type == SFTP_SERVER;
  settings.timeoutSeconds = 30;
  return settings;
}

bool FtpFileProvider::Connect(const SourceLocation& source, std::string* error, ProgressCallback progress) {
  if (source.type != FTP_SERVER && source.type != SFTP_SERVER) {
    if (error) *error = "Source is not an FTP server";
    return false;
  }
  connection_->SetSettings(SettingsFor(source));
  connection_->SetProgressCallback([progress](const std::string& message, int percent) {
    if (progress) progress(message, percent);
  });
  return connection_->Connect(error);
}

std::vector<FileInfo> FtpFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                 ProgressCallback progress) {
  std::string error;
  // Clears the earlier failure first, so a listing that works reports none.
  SetListingFailure(source, "");
  {
    // Connect needs mutex_ held. The failure is written into the map directly because
    // SetListingFailure would lock the non-recursive mutex again.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Connect(source, &error, progress)) {
      ReportError(progress, "FTP connection failed: " + error);
      listingFailures_[FtpSourceIdentity(source)] = error;
      return {};
    }
  }
  const std::string root = source.ftpRemotePath.empty() ? "/" : source.ftpRemotePath;
  std::vector<FtpEntry> entries;
  ListingBudget budget(options, connection_->BuildUrl(root));
  if (!connection_->ListDirectory(root, entries, true, &error, &budget)) {
    ReportError(progress, "FTP list directory failed: " + error);
    SetListingFailure(source, error);
    return {};
  }
  // When ReportIfStopped returns true the walk ended early, and the partial entries are dropped
  // rather than returned.
  if (budget.ReportIfStopped(progress, "FtpFileProvider")) return {};
  FtpNameFilter filter(options.filters);
  std::vector<FileInfo> files;
  for (const FtpEntry& entry : entries) {
    if (entry.isDirectory || !filter.Passes(entry.name)) continue;
    FileInfo file;
    file.name = entry.name;
    // Entries of a recursive listing carry their path. The name is only a fallback.
    file.relativePath = entry.path.empty() ? entry.name : entry.path;
    file.size = entry.size;
    files.push_back(std::move(file));
    if (progress) progress("Scanning FTP: " + entry.name, static_cast<int>(files.size()));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A recorded size of 0 later makes GetFilePath and PrepareCopies pass listedEmpty to the
  // download.
  for (const FileInfo& file : files) listedSizes_[ServedKey(source, file.relativePath)] = file.size;
  return files;
}

std::filesystem::path FtpFileProvider::CachePath(const SourceLocation& source, const std::string& relativePath) const {
  // Callers treat the empty path as a refusal.
  if (!IsSafeRelativePath(relativePath)) {
    Logger::Instance().Warning("FtpProvider: path traversal attempt blocked: " + relativePath);
    return {};
  }
  return std::filesystem::path(cacheDir_) / FtpSourceIdentity(source) / relativePath;
}

std::string FtpFileProvider::RemotePath(const SourceLocation& source, const std::string& relativePath) {
  const std::string& folder = source.ftpRemotePath;
  // Adds '/' only when needed: "/data" or "/data/" with "a.txt" gives "/data/a.txt", and an empty
  // folder gives "/a.txt".
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + relativePath;
}

std::string FtpFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  std::filesystem::path path = CachePath(source, relativePath);
  if (path.empty()) {
    Logger::Instance().Error("Failed to download FTP file: refused path " + relativePath);
    return std::string();
  }
  const std::string key = ServedKey(source, relativePath);
  bool listedEmpty = false;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto served = servedPaths_.find(key);
    std::error_code ec;
    // A served copy is reused only while it is still a regular file, so a deleted copy is fetched
    // again. The error_code overload keeps the check from throwing.
    if (served != servedPaths_.end() && std::filesystem::is_regular_file(served->second, ec)) return served->second;
    if (auto failed = copyFailures_.find(key); failed != copyFailures_.end()) {
      error = failed->second;  // refused this once; a later request tries again
      copyFailures_.erase(failed);
    }
    auto listed = listedSizes_.find(key);
    listedEmpty = listed != listedSizes_.end() && listed->second == 0;
  }
  // A pending failure from PrepareCopies skips the download and is logged as it is.
  if (!error.empty() || !DownloadToCache(source, relativePath, path, listedEmpty, &error)) {
    Logger::Instance().Error("Failed to download FTP file: " + error);
    return std::string();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded only after a successful download.
  servedPaths_[key] = path.string();
  return path.string();
}

bool FtpFileProvider::DownloadToCache(const SourceLocation& source, const std::string& relativePath,
                                      const std::filesystem::path& cachePath, bool listedEmpty, std::string* error) {
  const std::string parent = cachePath.parent_path().string();
  if (!EnsureFolder(parent)) {
    *error = "Failed to create cache directory: " + parent;
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Usually skipped, since Connect keeps reporting true once it succeeded. A reconnect here
    // installs a callback that forwards nothing, because progress is null.
    if (!connection_->IsConnected() && !Connect(source, error, nullptr)) return false;
  }
  // Runs outside mutex_, so other callers can use the maps while the file downloads.
  return connection_->DownloadFile(RemotePath(source, relativePath), cachePath.string(), error, listedEmpty);
}

void FtpFileProvider::PrepareCopies(const SourceLocation& source, const std::vector<std::string>& listedPaths,
                                    const std::atomic<char>* cancel) {
  if (source.type != FTP_SERVER && source.type != SFTP_SERVER) return;
  std::vector<FtpDownload> downloads;
  std::vector<std::string> keys;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_->IsConnected()) return;  // GetFilePath connects, and reports why it cannot
    for (const std::string& path : listedPaths) {
      std::string key = ServedKey(source, path);
      auto listed = listedSizes_.find(key);
      // Skips unsafe paths, files already served and paths this provider never listed.
      if (!IsSafeRelativePath(path) || servedPaths_.count(key) || listed == listedSizes_.end()) continue;
      FtpDownload download;
      download.remotePath = RemotePath(source, path);
      download.localPath = CachePath(source, path).string();
      download.listedSize = listed->second;
      download.listedEmpty = listed->second == 0;
      downloads.push_back(std::move(download));
      keys.push_back(std::move(key));
    }
  }
  if (downloads.empty()) return;
  for (const FtpDownload& download : downloads)  // a folder that cannot be made fails its downloads
    EnsureFolder(std::filesystem::path(download.localPath).parent_path().string());
  // The limit is read afresh from the settings. connection_ serves as the first connection.
  DownloadSideBySide(*connection_, downloads, RemoteLimits::FromSettings().maxConnections, cancel);
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < downloads.size(); ++i) {
    // Done copies become served, and failures with a text wait for the next GetFilePath. Other
    // states record nothing, so GetFilePath tries those files itself.
    if (downloads[i].state == FtpDownload::State::Done) servedPaths_[keys[i]] = downloads[i].localPath;
    if (downloads[i].state == FtpDownload::State::Failed && !downloads[i].error.empty())
      copyFailures_[keys[i]] = downloads[i].error;
  }
}

}  // namespace Tarnwell
