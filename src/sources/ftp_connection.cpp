/*
 * Lists folders and downloads files on FTP, FTPS and SFTP servers through libcurl. Every transfer
 * passes through Transfer, which holds transferLock_. TryTransfer builds a new easy handle,
 * SetUpTransfer configures it, and PerformRequest runs it through a private multi handle polled
 * with short waits. A failure that looks like a lost connection is retried once on a fresh
 * connection, after the caller's restart hook discards what was written. The curl share made in
 * the constructor holds the connection cache, so successive handles can reuse one login. Listings
 * are kept capped in memory and parsed as Unix ls lines; downloads go to a temporary file renamed
 * into place.
 */
#include "sources/ftp_connection.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/server_certificate.h"
#include "platform/trusted_certificates.h"
#include "sources/sftp_host_key_check.h"

namespace Tarnwell {
namespace {

constexpr int32_t kSftpPort = 22;
constexpr int32_t kFtpPort = 21;
constexpr int32_t kImplicitFtpsPort = 990;

// error may be null, in which case the text is dropped.
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The size column as an unsigned decimal number; 0 when it is not one or is too large.
int64_t ParseSize(std::string_view word) {
  // Example: "4096" gives 4096, while "12a", "-1" and a value above INT64_MAX all give 0, since
  // from_chars into an unsigned type takes no sign and the whole word must be consumed.
  uint64_t value = 0;
  auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (status != std::errc() || end != word.data() + word.size() ||
      value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return 0;
  return static_cast<int64_t>(value);
}

// folder with a '/' at its end, as libcurl wants a folder to list; empty stays empty.
std::string AsFolder(const std::string& folder) {
  // Example: "pub" becomes "pub/", and "pub/" stays as it is.
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

// Failures that mean the connection went away under the transfer, so that a new one may
// well succeed where it failed.
bool IsConnectionLoss(CURLcode code) {
  // Only these codes make PerformRequest report ConnectionLost, which is what allows Transfer's
  // one retry.
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSH:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
      return true;
    default:
      return false;
  }
}

// libcurl's failure in words of the server's own kind: libcurl has one text for a refused
// TLS certificate and a refused SSH key, and names SSH for both.
std::string FailureWords(CURLcode code, bool isSftp) {
  // Codes not named here fall back to libcurl's own text from curl_easy_strerror.
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return "could not connect";
    case CURLE_LOGIN_DENIED:
      return "login refused";
    case CURLE_PEER_FAILED_VERIFICATION:
      return isSftp ? "host key not trusted" : "certificate not trusted";
    case CURLE_SSL_CONNECT_ERROR:
      return "TLS handshake failed";
    case CURLE_USE_SSL_FAILED:
      return "the server offers no TLS";
    default:
      return curl_easy_strerror(code);
  }
}

// The longest wait for a socket between two steps of a transfer. libcurl's own perform
// waits up to a second where a reused FTP connection has no socket to wait on yet (before
// it opens the data connection), which costs every transfer after the first that second.
constexpr int kLongestPollMilliseconds = 10;
// While libcurl names no socket to wait on it is asked again at once, then every this many
// milliseconds: that step (connecting the data connection after the server's EPSV answer)
// is ready to run at once, and the longest wait there cost most FTP downloads 10 ms.
constexpr int kNoSocketPollMilliseconds = 1;

// True when libcurl is in a step it cannot name a socket for (it says so with max_fd -1).
bool HasNoSocketToWaitOn(CURLM* multi) {
  // The fd sets are filled only so that curl_multi_fdset reports maxFd; they are not waited on.
  fd_set read, write, error;
  FD_ZERO(&read);
  FD_ZERO(&write);
  FD_ZERO(&error);
  int maxFd = -1;
  return curl_multi_fdset(multi, &read, &write, &error, &maxFd) == CURLM_OK && maxFd < 0;
}

// curl_easy_perform of the handle, driven through a multi handle of its own.
CURLcode PerformPolled(CURL* handle) {
  CURLM* multi = curl_multi_init();
  // If no multi handle can be made or the easy handle cannot be added, the transfer runs through
  // plain curl_easy_perform.
  if (!multi) return curl_easy_perform(handle);
  if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return curl_easy_perform(handle);
  }
  int running = 1;
  int socketlessSteps = 0;  // in a row
  CURLMcode status = CURLM_OK;
  while (running > 0 && status == CURLM_OK) {
    status = curl_multi_perform(multi, &running);
    if (running == 0 || status != CURLM_OK) break;
    // Counts consecutive steps without a socket; any step that has one resets the count.
    socketlessSteps = HasNoSocketToWaitOn(multi) ? socketlessSteps + 1 : 0;
    int wait = kLongestPollMilliseconds;
    // Example: the first socketless step polls with 0 ms, later ones in a row with 1 ms, and a
    // step with a socket waits up to 10 ms.
    if (socketlessSteps > 0) wait = socketlessSteps == 1 ? 0 : kNoSocketPollMilliseconds;
    status = curl_multi_poll(multi, nullptr, 0, wait, nullptr);
  }
  // A failure of the multi interface itself is reported as CURLE_RECV_ERROR, which
  // IsConnectionLoss counts as a lost connection.
  CURLcode result = status == CURLM_OK ? CURLE_OK : CURLE_RECV_ERROR;
  int queued = 0;
  // The done message for this handle carries the transfer's own result and overrides the value set
  // above.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
  // The easy handle is detached before the multi handle is cleaned up, leaving it to its owner,
  // CurlHandle.
  curl_multi_remove_handle(multi, handle);
  curl_multi_cleanup(multi);
  return result;
}

}  // namespace

// Global libcurl setup must happen before any other curl call. The share holds only the connection
// cache (CURL_LOCK_DATA_CONNECT), which lets successive transfers reuse one connection.
FtpConnection::FtpConnection() {
  EnsureCurlGlobalInit();
  share_ = curl_share_init();
  if (share_ && curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) != CURLSHE_OK) {
    curl_share_cleanup(share_);
    share_ = nullptr;  // every transfer then logs in on its own
  }
}

FtpConnection::~FtpConnection() {
  if (share_) curl_share_cleanup(share_);  // closes the open connection
}

// No network traffic happens here: the settings are only checked and connected_ is set, which
// ListDirectory and DownloadFile require. Credentials are only warned about when plain FTP would
// send them unencrypted.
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

void FtpConnection::SetSettings(const FtpConnectionSettings& settings) {
  settings_ = settings;
  // Limits are read again each time the settings change.
  limits_ = RemoteLimits::FromSettings();
}

// The sibling copies settings, limits, progress callback and connected flag, but builds its own
// share and lock, so its transfers use their own connections and can run alongside this object's.
std::unique_ptr<FtpConnection> FtpConnection::Sibling() const {
  auto sibling = std::make_unique<FtpConnection>();
  sibling->settings_ = settings_;
  sibling->limits_ = limits_;
  sibling->progress_ = progress_;
  sibling->connected_ = connected_.load();
  return sibling;
}

std::string FtpConnection::BuildUrl(const std::string& remotePath) const {
  // Implicit TLS applies only to FTP with useTls on port 990.
  const bool implicitTls = !settings_.isSftp && settings_.useTls && settings_.port == kImplicitFtpsPort;
  const int32_t defaultPort = settings_.isSftp ? kSftpPort : implicitTls ? kImplicitFtpsPort : kFtpPort;
  std::string url = settings_.isSftp ? "sftp://" : implicitTls ? "ftps://" : "ftp://";
  const std::string& host = settings_.host;
  // A host containing ':' that is not already bracketed is taken for an IPv6 address and put in
  // brackets. Example: "::1" becomes "[::1]".
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  url += ipv6 ? "[" + host + "]" : host;
  // A port of 0 or less, or the scheme's default port, is left out of the URL.
  if (settings_.port > 0 && settings_.port != defaultPort) url += ":" + std::to_string(settings_.port);
  if (!remotePath.empty()) {
    if (remotePath.front() != '/') url += '/';
    // A relative path gets a leading '/', so the path is always absolute on the server.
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
  // entries is cleared even when listing fails. A recursive listing uses remotePath as the base
  // for the relative paths it stores.
  entries.clear();
  if (recursive) return ListDirectoryRecursive(remotePath, entries, remotePath, 0, error, budget) == Outcome::Done;
  return ListOneFolder(remotePath, entries, error) == Outcome::Done;
}

FtpConnection::Outcome FtpConnection::ListOneFolder(const std::string& remotePath, std::vector<FtpEntry>& entries,
                                                    std::string* error) {
  // The listing is capped at limits_.maxResponseBytes; restart empties it so that a retried
  // transfer starts from nothing.
  CappedText listing;
  listing.maxBytes = limits_.maxResponseBytes;
  auto restart = [&listing] {
    listing.text.clear();
    listing.oversize = false;
    return true;
  };
  const Outcome outcome =
      Transfer(BuildUrl(AsFolder(remotePath)), &FtpConnection::WriteToString, &listing, restart, error, &listing);
  if (outcome != Outcome::Done) return outcome;
  const std::string& text = listing.text;
  size_t start = 0;
  // Lines split on '\n' with a trailing '\r' removed; empty lines and lines ParseListLine rejects,
  // such as a short "total" line, are skipped.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FtpEntry entry;
    if (!line.empty() && ParseListLine(line, entry)) entries.push_back(std::move(entry));
  }
  return Outcome::Done;
}

FtpConnection::Outcome FtpConnection::ListDirectoryRecursive(const std::string& folder, std::vector<FtpEntry>& entries,
                                                             const std::string& base, int depth, std::string* error,
                                                             ListingBudget* budget) {
  // An exhausted budget ends the listing quietly as Done, keeping the entries found so far.
  if (budget && !budget->MayRequest()) return Outcome::Done;
  std::vector<FtpEntry> listed;
  const Outcome outcome = ListOneFolder(folder, listed, error);
  if (outcome != Outcome::Done) return outcome;
  for (FtpEntry& entry : listed) {
    // "." and ".." would loop back, and a name containing '/' cannot be joined into a path, so
    // these are skipped without counting against the budget.
    if (entry.name == "." || entry.name == ".." || entry.name.find('/') != std::string::npos) continue;
    if (budget && !budget->Count()) return Outcome::Done;
    // Example: folder "/pub" and name "a" give "/pub/a"; with base "/pub" the relative path
    // becomes "/a" and then "a".
    std::string full = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + entry.name;
    std::string relative = full;
    if (base.size() < full.size() && full.starts_with(base)) relative = full.substr(base.size());
    if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    entry.path = relative;
    const bool descend = entry.isDirectory;
    entries.push_back(std::move(entry));
    if (!descend) continue;
    // A folder deeper than kMaxListingDepth is still recorded as an entry, but its contents are
    // not listed.
    if (depth + 1 > kMaxListingDepth) {
      Logger::Instance().Warning("FtpConnection: folder nested too deeply, not listed: " + full);
      continue;
    }
    std::string subfolderError;
    // A subfolder refused for another reason is left out and the walk goes on; only a lost
    // connection ends the whole listing.
    if (ListDirectoryRecursive(full, entries, base, depth + 1, &subfolderError, budget) == Outcome::ConnectionLost) {
      SetError(error, subfolderError);  // a folder left out for a lost connection would show as missing files
      return Outcome::ConnectionLost;
    }
    // The subfolder may have used up the budget, so the walk stops before listing anything
    // further.
    if (budget && budget->Stopped()) return Outcome::Done;
  }
  return Outcome::Done;
}

bool FtpConnection::DownloadFile(const std::string& remotePath, const std::string& localPath, std::string* error,
                                 bool listedEmpty) {
  if (!connected_) {
    SetError(error, "Not connected to FTP server");
    return false;
  }
  std::string tempPath;
  // The download goes to a temporary file beside localPath, so localPath is replaced only by a
  // complete file.
  int fd = CreateTempFileBeside(localPath, tempPath);
  if (fd < 0) {
    SetError(error, "Failed to create local file: " + localPath);
    return false;
  }
  // Rewinds and empties the temporary file so that a retried transfer does not append to a partial
  // first attempt.
  auto restart = [fd] { return ::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0; };
  // An empty SFTP download brings a reused connection no byte, which libcurl takes for a
  // dead connection and logs in again for; the folder's listing shows that it is still empty.
  bool ok = listedEmpty && settings_.isSftp && ListedAsEmptyFile(remotePath);
  if (!ok)
    ok = Transfer(BuildUrl(remotePath), &FtpConnection::WriteToFile, &fd, restart, error, nullptr) == Outcome::Done;
  // A failed close counts only when the transfer itself succeeded, since buffered writes may fail
  // there.
  if (::close(fd) != 0 && ok) {
    SetError(error, "Failed to write local file: " + localPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (ok && ::rename(tempPath.c_str(), localPath.c_str()) != 0) {
    SetError(error, "Failed to write local file: " + localPath + ": " + std::strerror(errno));
    ok = false;
  }
  // On any failure the temporary file is removed and localPath is left untouched.
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

// transferLock_ lets only one transfer run at a time on this object. A retry happens only after a
// lost connection and a successful restart, and it asks libcurl for a fresh connection.
FtpConnection::Outcome FtpConnection::Transfer(const std::string& url, curl_write_callback write, void* target,
                                               const std::function<bool()>& restart, std::string* error,
                                               CappedText* listing) {
  std::lock_guard<std::mutex> one(transferLock_);
  const Outcome outcome = TryTransfer(url, write, target, error, listing, false);
  if (outcome != Outcome::ConnectionLost || !restart()) return outcome;
  Logger::Instance().Warning("FtpConnection: the connection to " + settings_.host + " failed; connecting again");
  return TryTransfer(url, write, target, error, listing, true);
}

bool FtpConnection::ListedAsEmptyFile(const std::string& remotePath) {
  const size_t slash = remotePath.rfind('/');
  // Example: "/pub/a.txt" gives folder "/pub" and name "a.txt"; "/a.txt" and "a.txt" both give
  // folder "/".
  const std::string folder = slash == std::string::npos || slash == 0 ? "/" : remotePath.substr(0, slash);
  const std::string name = slash == std::string::npos ? remotePath : remotePath.substr(slash + 1);
  std::vector<FtpEntry> entries;
  std::string error;
  if (ListOneFolder(folder, entries, &error) != Outcome::Done) return false;
  // Only a non-folder entry with that exact name and a listed size of 0 counts.
  return std::any_of(entries.begin(), entries.end(), [&name](const FtpEntry& entry) {
    return entry.name == name && !entry.isDirectory && entry.size == 0;
  });
}

FtpConnection::Outcome FtpConnection::TryTransfer(const std::string& url, curl_write_callback write, void* target,
                                                  std::string* error, CappedText* listing, bool freshConnection) {
  // A new easy handle is built for each attempt, so no option leaks from one transfer into the
  // next.
  CurlHandle handle(limits_);
  if (!handle.Get()) {
    SetError(error, "Failed to initialize libcurl");
    return Outcome::Refused;
  }
  // Certificates stored as trusted for this host and TLS port are added to the handle's trust.
  if (!settings_.isSftp && settings_.useTls) handle.TrustStoredCertificatesOf(settings_.host, TlsPort());
  std::optional<SftpHostKeyCheck> hostKeys;
  if (settings_.isSftp) {
    std::string knownHosts = SftpKnownHostsFile();
    // SFTP is refused outright when there is no known-hosts file, rather than connecting without
    // checking the host key.
    if (knownHosts.empty()) {
      const std::string text = "FtpConnection: no known-hosts file to check SFTP host keys against (set SftpKnownHostsFile)";
      SetError(error, text);
      Logger::Instance().Error(text);
      return Outcome::Refused;
    }
    int32_t port = settings_.port > 0 ? settings_.port : kSftpPort;
    // The host-key check is keyed by host and port, with 22 when no port is set.
    hostKeys.emplace(knownHosts, settings_.host, port);
  }
  // Any option libcurl rejects makes the attempt Refused, so it is never retried. The
  // whole-request limit applies to listings only, and FRESH_CONNECT is set on the retry.
  if (!SetUpTransfer(handle.Get(), url, hostKeys ? &*hostKeys : nullptr) ||
      curl_easy_setopt(handle.Get(), CURLOPT_WRITEFUNCTION, write) != CURLE_OK ||
      curl_easy_setopt(handle.Get(), CURLOPT_WRITEDATA, target) != CURLE_OK || (listing && !handle.LimitWholeRequest()) ||
      (share_ && curl_easy_setopt(handle.Get(), CURLOPT_SHARE, share_) != CURLE_OK) ||
      curl_easy_setopt(handle.Get(), CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L) != CURLE_OK) {
    SetError(error, "Failed to initialize libcurl");
    return Outcome::Refused;
  }
  return PerformRequest(handle, hostKeys ? &*hostKeys : nullptr, listing, error);
}

bool FtpConnection::SetUpTransfer(CURL* handle, const std::string& url, SftpHostKeyCheck* hostKeys) {
  // timeoutSeconds bounds both connecting and each wait for a server response.
  const long timeout = settings_.timeoutSeconds;
  bool ok = curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, settings_.isSftp ? "sftp" : "ftp,ftps") == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout) == CURLE_OK;
  // The progress callback is installed only when a progress_ function is set, with this object as
  // its data.
  if (ok && progress_)
    ok = curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &FtpConnection::TransferProgress) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  // User name and password are set only when non-empty, leaving libcurl's defaults otherwise.
  if (ok && !settings_.userName.empty())
    ok = curl_easy_setopt(handle, CURLOPT_USERNAME, settings_.userName.c_str()) == CURLE_OK;
  if (ok && !settings_.password.empty())
    ok = curl_easy_setopt(handle, CURLOPT_PASSWORD, settings_.password.c_str()) == CURLE_OK;
  if (!ok) return false;
  // SFTP returns here once the host-key check is installed, so the TLS and FTP options below never
  // reach an SFTP handle.
  if (hostKeys) return hostKeys->Install(handle);
  // CURLUSESSL_ALL makes TLS required for both the control and the data connection.
  if (settings_.useTls && curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) != CURLE_OK)
    return false;
  // One CWD to a file's folder, as wget does, not one per folder level each time the folder
  // changes: a quarter fewer commands for a tree of small folders.
  if (curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD)) != CURLE_OK)
    return false;
  // EPSV is requested only in passive mode; without it the handle keeps libcurl's default.
  return !settings_.passive || curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 1L) == CURLE_OK;
}

FtpConnection::Outcome FtpConnection::PerformRequest(const CurlHandle& handle, const SftpHostKeyCheck* hostKeys,
                                                     const CappedText* listing, std::string* error) {
  // On failure the error text is chosen in this order: a host-key refusal, an oversize listing, a
  // timeout, a certificate problem, then FailureWords.
  CURLcode code = PerformPolled(handle.Get());
  if (code == CURLE_OK) return Outcome::Done;
  std::string text = hostKeys ? hostKeys->RefusalText() : std::string();
  // An unknown SFTP host key is kept, under the mutex, for UnknownHostKey to report afterwards.
  if (hostKeys && hostKeys->UnknownKey()) {
    std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
    unknownHostKey_ = hostKeys->UnknownKey();
  }
  if (text.empty() && listing && listing->oversize) text = handle.Limits().OversizeText(settings_.host);
  if (text.empty() && code == CURLE_OPERATION_TIMEDOUT) text = handle.TimeoutText(settings_.host);
  if (text.empty() && code == CURLE_PEER_FAILED_VERIFICATION && !settings_.isSftp) {
    // If certificates are already trusted for this host, the server presented a different one.
    // Otherwise the offered certificate is fetched so that UntrustedCertificate can report it.
    if (!TrustedCertificatesOf(settings_.host, TlsPort()).empty()) {
      text = "the certificate of " + settings_.host + " is not the one trusted for it";
    } else if (std::optional<std::string> offered =
                   ReadServerCertificate(BuildUrl("/"), "ftp,ftps", true, settings_.timeoutSeconds)) {
      std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
      untrustedCertificate_ = std::move(offered);
    }
  }
  if (text.empty()) text = FailureWords(code, settings_.isSftp);
  SetError(error, text);
  Logger::Instance().Error("libcurl operation failed: " + text);
  // A refused host key is never treated as a lost connection, so Transfer does not retry it.
  const bool refusedKey = hostKeys && !hostKeys->RefusalText().empty();
  return !refusedKey && IsConnectionLoss(code) ? Outcome::ConnectionLost : Outcome::Refused;
}

// Returns a copy taken under the mutex, since PerformRequest may set the value at the same time.
std::optional<std::string> FtpConnection::UntrustedCertificate() const {
  std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
  return untrustedCertificate_;
}

// The port certificates are stored under: the configured port, or 21 when none is set, which for
// implicit TLS is the configured 990.
int32_t FtpConnection::TlsPort() const {
  return settings_.port > 0 ? settings_.port : kFtpPort;
}

std::optional<SftpHostKey> FtpConnection::UnknownHostKey() const {
  std::lock_guard<std::mutex> lock(unknownHostKeyMutex_);
  return unknownHostKey_;
}

// Reads a Unix "ls -l" line: eight whitespace-separated words, the fifth being the size, then the
// name. Example: "drwxr-xr-x 2 user group 4096 Jan 1 12:00 docs" gives a folder of size 4096 named
// "docs". entry is changed only on success.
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
  // Example: "lrwxrwxrwx 1 u g 7 Jan 1 12:00 link -> target" gives the name "link", recorded as
  // not a folder.
  if (line.front() == 'l' && arrow != std::string::npos) name.erase(arrow);  // the link's own name
  if (name.empty()) return false;
  parsed.name = std::move(name);
  entry = std::move(parsed);
  return true;
}

int FtpConnection::TransferProgress(void* connection, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                                    curl_off_t) {
  auto* self = static_cast<FtpConnection*>(connection);
  // Nothing is reported until the total is known. Returning 0 always lets the transfer continue;
  // sizes are shown in whole KB.
  if (!self || !self->progress_ || downloadTotal <= 0) return 0;
  int percent = static_cast<int>(downloaded * 100 / downloadTotal);
  self->progress_("Downloading: " + std::to_string(downloaded / 1024) + " / " + std::to_string(downloadTotal / 1024) +
                      " KB",
                  percent);
  return 0;
}

// Returning fewer bytes than were handed over makes libcurl fail the transfer; fd points at an int
// file descriptor.
size_t FtpConnection::WriteToFile(char* data, size_t size, size_t count, void* fd) {
  size_t bytes = size * count;
  return WriteAllToFd(*static_cast<int*>(fd), std::string_view(data, bytes)) ? bytes : 0;
}

size_t FtpConnection::WriteToString(char* data, size_t size, size_t count, void* cappedText) {
  auto* listing = static_cast<CappedText*>(cappedText);
  const size_t bytes = size * count;
  // Example: with maxBytes 1000, 900 bytes held and a 200-byte chunk, the listing is marked
  // oversize and nothing is appended.
  if (static_cast<int64_t>(listing->text.size() + bytes) > listing->maxBytes) {
    listing->oversize = true;
    return 0;  // libcurl aborts the transfer
  }
  listing->text.append(data, bytes);
  return bytes;
}

}  // namespace Tarnwell
