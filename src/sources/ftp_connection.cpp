#include "sources/ftp_connection.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/ascii_text.h"
#include "platform/curl_handle.h"
#include "platform/fd_io.h"
#include "sources/sftp_host_key_check.h"

namespace Tarnwell {
namespace {

constexpr int32_t kSftpPort = 22;
constexpr int32_t kFtpPort = 21;
constexpr int32_t kImplicitFtpsPort = 990;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The size column as an unsigned decimal number; 0 when it is not one or is too large.
int64_t ParseSize(std::string_view word) {
  uint64_t value = 0;
  auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (status != std::errc() || end != word.data() + word.size() ||
      value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return 0;
  return static_cast<int64_t>(value);
}

// folder with a '/' at its end, as libcurl wants a folder to list; empty stays empty.
std::string AsFolder(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

}  // namespace

FtpConnection::FtpConnection() { EnsureCurlGlobalInit(); }

bool FtpConnection::Connect(std::string* error) {
  if (connected_) return true;
  if (settings_.host.empty()) {
    SetError(error, "FTP host is empty");
    Logger::Instance().Error("FTP Connect failed: host is empty");
    return false;
  }
  if (settings_.isSftp) {
    if (settings_.userName.empty()) {
      SetError(error, "SFTP requires a username");
      Logger::Instance().Error("SFTP Connect failed: username is empty");
      return false;
    }
  } else if (!settings_.useTls && !settings_.userName.empty()) {
    Logger::Instance().Warning("FTP connection to " + settings_.host +
                               " will transmit credentials in plaintext. Enable FTPS (useTLS=true) or use SFTP to "
                               "encrypt the connection.");
  }
  connected_ = true;
  return true;
}

std::string FtpConnection::BuildUrl(const std::string& remotePath) const {
  const bool implicitTls = !settings_.isSftp && settings_.useTls && settings_.port == kImplicitFtpsPort;
  const int32_t defaultPort = settings_.isSftp ? kSftpPort : implicitTls ? kImplicitFtpsPort : kFtpPort;
  std::string url = settings_.isSftp ? "sftp://" : implicitTls ? "ftps://" : "ftp://";
  const std::string& host = settings_.host;
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  url += ipv6 ? "[" + host + "]" : host;
  if (settings_.port > 0 && settings_.port != defaultPort) url += ":" + std::to_string(settings_.port);
  if (!remotePath.empty()) {
    if (remotePath.front() != '/') url += '/';
    url += PercentEncodePath(remotePath);
  }
  return url;
}

bool FtpConnection::ListDirectory(const std::string& remotePath, std::vector<FtpEntry>& entries, bool recursive,
                                  std::string* error, ListingBudget* budget) {
  if (!connected_) {
    SetError(error, "Not connected to FTP server");
    return false;
  }
  entries.clear();
  if (recursive) return ListDirectoryRecursive(remotePath, entries, remotePath, 0, error, budget);
  return ListOneFolder(remotePath, entries, error);
}

bool FtpConnection::ListOneFolder(const std::string& remotePath, std::vector<FtpEntry>& entries, std::string* error) {
  CappedText listing;
  listing.maxBytes = RemoteLimits::FromSettings().maxResponseBytes;
  if (!Transfer(BuildUrl(AsFolder(remotePath)), &FtpConnection::WriteToString, &listing, error, &listing))
    return false;
  const std::string& text = listing.text;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FtpEntry entry;
    if (!line.empty() && ParseListLine(line, entry)) entries.push_back(std::move(entry));
  }
  return true;
}

bool FtpConnection::ListDirectoryRecursive(const std::string& folder, std::vector<FtpEntry>& entries,
                                           const std::string& base, int depth, std::string* error,
                                           ListingBudget* budget) {
  if (budget && !budget->MayRequest()) return true;
  std::vector<FtpEntry> listed;
  if (!ListOneFolder(folder, listed, error)) return false;
  for (FtpEntry& entry : listed) {
    if (entry.name == "." || entry.name == ".." || entry.name.find('/') != std::string::npos) continue;
    if (budget && !budget->Count()) return true;
    std::string full = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + entry.name;
    std::string relative = full;
    if (base.size() < full.size() && full.starts_with(base)) relative = full.substr(base.size());
    if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    entry.path = relative;
    const bool descend = entry.isDirectory;
    entries.push_back(std::move(entry));
    if (!descend) continue;
    if (depth + 1 > kMaxListingDepth) {
      Logger::Instance().Warning("FtpConnection: folder nested too deeply, not listed: " + full);
      continue;
    }
    ListDirectoryRecursive(full, entries, base, depth + 1, nullptr, budget);
    if (budget && budget->Stopped()) return true;
  }
  return true;
}

bool FtpConnection::DownloadFile(const std::string& remotePath, const std::string& localPath, std::string* error) {
  if (!connected_) {
    SetError(error, "Not connected to FTP server");
    return false;
  }
  std::string tempPath;
  int fd = CreateTempFileBeside(localPath, tempPath);
  if (fd < 0) {
    SetError(error, "Failed to create local file: " + localPath);
    return false;
  }
  bool ok = Transfer(BuildUrl(remotePath), &FtpConnection::WriteToFile, &fd, error, nullptr);
  if (::close(fd) != 0 && ok) {
    SetError(error, "Failed to write local file: " + localPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (ok && ::rename(tempPath.c_str(), localPath.c_str()) != 0) {
    SetError(error, "Failed to write local file: " + localPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

bool FtpConnection::Transfer(const std::string& url, curl_write_callback write, void* target, std::string* error,
                             CappedText* listing) {
  CurlHandle handle;
  if (!handle.Get()) {
    SetError(error, "Failed to initialize libcurl");
    return false;
  }
  std::optional<SftpHostKeyCheck> hostKeys;
  if (settings_.isSftp) {
    std::string knownHosts = SftpKnownHostsFile();
    if (knownHosts.empty()) {
      const std::string text = "FtpConnection: no known-hosts file to check SFTP host keys against (set SftpKnownHostsFile)";
      SetError(error, text);
      Logger::Instance().Error(text);
      return false;
    }
    int32_t port = settings_.port > 0 ? settings_.port : kSftpPort;
    hostKeys.emplace(knownHosts, settings_.host, port);
  }
  if (!SetUpTransfer(handle.Get(), url, hostKeys ? &*hostKeys : nullptr) ||
      curl_easy_setopt(handle.Get(), CURLOPT_WRITEFUNCTION, write) != CURLE_OK ||
      curl_easy_setopt(handle.Get(), CURLOPT_WRITEDATA, target) != CURLE_OK || (listing && !handle.LimitWholeRequest())) {
    SetError(error, "Failed to initialize libcurl");
    return false;
  }
  return PerformRequest(handle, hostKeys ? &*hostKeys : nullptr, listing, error);
}

bool FtpConnection::SetUpTransfer(CURL* handle, const std::string& url, SftpHostKeyCheck* hostKeys) {
  const long timeout = settings_.timeoutSeconds;
  bool ok = curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, settings_.isSftp ? "sftp" : "ftp,ftps") == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout) == CURLE_OK;
  if (ok && progress_)
    ok = curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &FtpConnection::TransferProgress) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  if (ok && !settings_.userName.empty())
    ok = curl_easy_setopt(handle, CURLOPT_USERNAME, settings_.userName.c_str()) == CURLE_OK;
  if (ok && !settings_.password.empty())
    ok = curl_easy_setopt(handle, CURLOPT_PASSWORD, settings_.password.c_str()) == CURLE_OK;
  if (!ok) return false;
  if (hostKeys) return hostKeys->Install(handle);
  if (settings_.useTls && curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) != CURLE_OK)
    return false;
  return !settings_.passive || curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 1L) == CURLE_OK;
}

bool FtpConnection::PerformRequest(const CurlHandle& handle, const SftpHostKeyCheck* hostKeys,
                                   const CappedText* listing, std::string* error) {
  CURLcode code = curl_easy_perform(handle.Get());
  if (code == CURLE_OK) return true;
  std::string text = hostKeys ? hostKeys->RefusalText() : std::string();
  if (hostKeys && hostKeys->UnknownKey()) {
    std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
    unknownHostKey_ = hostKeys->UnknownKey();
  }
  if (text.empty() && listing && listing->oversize) text = handle.Limits().OversizeText(settings_.host);
  if (text.empty() && code == CURLE_OPERATION_TIMEDOUT) text = handle.TimeoutText(settings_.host);
  if (text.empty()) text = curl_easy_strerror(code);
  SetError(error, text);
  Logger::Instance().Error("libcurl operation failed: " + text);
  return false;
}

std::optional<SftpHostKey> FtpConnection::UnknownHostKey() const {
  std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
  return unknownHostKey_;
}

bool FtpConnection::ParseListLine(const std::string& line, FtpEntry& entry) {
  if (line.size() < 10) return false;
  FtpEntry parsed;
  parsed.isDirectory = line.front() == 'd';
  size_t pos = 0;
  for (int word = 1; word <= 8; ++word) {
    while (pos < line.size() && IsAsciiSpace(line[pos])) ++pos;
    if (pos == line.size()) return false;
    size_t start = pos;
    while (pos < line.size() && !IsAsciiSpace(line[pos])) ++pos;
    if (word == 5) parsed.size = ParseSize(std::string_view(line).substr(start, pos - start));
  }
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  std::string name = line.substr(pos);
  if (name.empty()) return false;
  size_t arrow = name.find(" -> ");
  if (line.front() == 'l' && arrow != std::string::npos) name.erase(arrow);  // the link's own name
  if (name.empty()) return false;
  parsed.name = std::move(name);
  entry = std::move(parsed);
  return true;
}

int FtpConnection::TransferProgress(void* connection, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                                    curl_off_t) {
  auto* self = static_cast<FtpConnection*>(connection);
  if (!self || !self->progress_ || downloadTotal <= 0) return 0;
  int percent = static_cast<int>(downloaded * 100 / downloadTotal);
  self->progress_("Downloading: " + std::to_string(downloaded / 1024) + " / " + std::to_string(downloadTotal / 1024) +
                      " KB",
                  percent);
  return 0;
}

size_t FtpConnection::WriteToFile(char* data, size_t size, size_t count, void* fd) {
  size_t bytes = size * count;
  return WriteAllToFd(*static_cast<int*>(fd), std::string_view(data, bytes)) ? bytes : 0;
}

size_t FtpConnection::WriteToString(char* data, size_t size, size_t count, void* cappedText) {
  auto* listing = static_cast<CappedText*>(cappedText);
  const size_t bytes = size * count;
  if (static_cast<int64_t>(listing->text.size() + bytes) > listing->maxBytes) {
    listing->oversize = true;
    return 0;  // libcurl aborts the transfer
  }
  listing->text.append(data, bytes);
  return bytes;
}

}  // namespace Tarnwell
