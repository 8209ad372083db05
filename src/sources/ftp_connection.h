#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "platform/remote_limits.h"
#include "records/source_provider.h"
#include "sources/listing_budget.h"
#include "sources/sftp_known_hosts.h"

namespace Tarnwell {

class CurlHandle;
class SftpHostKeyCheck;

// One FTP, FTPS or SFTP server.
struct FtpConnectionSettings {
  std::string host;
  int32_t port = 21;  // 0 or less: 22 for SFTP, 21 otherwise
  std::string userName;  // empty: libcurl's anonymous login
  std::string password;
  bool useTls = false;  // FTP over TLS: implicit on port 990, explicit (AUTH TLS) on any other
  bool passive = true;  // extended passive mode (FTP only)
  bool isSftp = false;
  int32_t timeoutSeconds = 30;  // connect limit, and the longest wait for one server reply
};

// One entry of a remote listing.
struct FtpEntry {
  std::string name;
  std::string path;  // below the folder asked for, '/'-joined; set by recursive listings only
  bool isDirectory = false;
  int64_t size = 0;  // 0 when the size column is not a number
};

// The client of one FTP, FTPS or SFTP server. Every listing and download is one libcurl
// transfer on a handle of its own, and they all go through one authenticated connection (an
// FTP control connection, an SSH session) that this client keeps open between them: the
// first transfer logs in, the others reuse it, one at a time. A transfer that finds the
// connection dropped opens it once more and is tried again; a second failure is the
// transfer's. Connect only checks the settings. TLS is always verified
// (platform/curl_handle.h); SFTP checks the server's host key against the known-hosts file
// (SftpKnownHostsFile) before any password is sent. Passwords never appear in URLs or logs.
//
// Listings and downloads may be called from several threads at once (they wait for each
// other); SetSettings, Connect and SetProgressCallback need the caller's exclusion from them.
class FtpConnection {
 public:
  FtpConnection();
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  // New settings; an open connection is reused only by transfers to the same server and user.
  // The "Remote/..." limits (RemoteLimits) are read here too, for the transfers to come.
  void SetSettings(const FtpConnectionSettings& settings);
  const FtpConnectionSettings& Settings() const { return settings_; }

  // Checks the settings without network traffic: "FTP host is empty", "SFTP requires a
  // username". Plain FTP with a user name logs the plaintext warning. Once it succeeded it
  // returns true at once for the connection's lifetime.
  bool Connect(std::string* error);
  bool IsConnected() const { return connected_; }

  // A second connection to the same server with these settings and progress callback, as
  // connected as this one: it logs in on its own first transfer.
  std::unique_ptr<FtpConnection> Sibling() const;

  // The entries of remotePath; with recursive, of all its subfolders too (depth first, in
  // listing order, each with its path below remotePath; unlistable subfolders are left
  // out; a subfolder that cannot be listed because the connection failed twice fails the
  // whole listing). False with *error when the folder itself cannot be listed or not connected.
  // Each listing request may take "Remote/RequestTimeoutSeconds" and answer at most
  // "Remote/MaxResponseBytes". A budget, when given, is asked before each request and
  // counts every entry: a cancelled or capped walk ends early (budget->Stopped() tells).
  // Names holding '/' are left out, and no folder is listed twice.
  bool ListDirectory(const std::string& remotePath, std::vector<FtpEntry>& entries, bool recursive,
                     std::string* error, ListingBudget* budget = nullptr);

  // Downloads remotePath into localPath through a temp file beside it, renamed over it when
  // complete; a failed download leaves no file behind and localPath unchanged. listedEmpty:
  // the file was listed with size 0 (over SFTP its folder is listed again then, and it is
  // downloaded only when no longer empty).
  bool DownloadFile(const std::string& remotePath, const std::string& localPath, std::string* error,
                    bool listedEmpty = false);

  // Receives "Downloading: <k> / <k> KB" and the percent while downloads run, from the
  // threads that run them.
  void SetProgressCallback(ProgressCallback progress) { progress_ = std::move(progress); }

  // The host key an SFTP server offered in a transfer that was refused because no known-hosts
  // file lists a key for the server; nothing after transfers that met no unknown key.
  std::optional<SftpHostKey> UnknownHostKey() const;

  // An FTPS server's certificate (PEM) of a transfer that was refused because neither the
  // system's store nor Tarnwell's own trust file vouches for it and the trust file holds no
  // certificate for the server; nothing after transfers that met no such certificate. A
  // server whose trusted certificate changed is refused and never offered.
  std::optional<std::string> UntrustedCertificate() const;

  // The URL of remotePath: "sftp://", "ftps://" (TLS on port 990) or "ftp://", the host, a
  // port unless it is the scheme's default, and the path percent-encoded segment by segment
  // (PercentEncodePath). Never holds the user name or the password.
  std::string BuildUrl(const std::string& remotePath) const;

  // One line of a Unix long listing (permissions, links, owner, group, size, month, day,
  // time or year, name). False for lines that are too short or have fewer than 8 words
  // before the name. A symbolic link's " -> target" is not part of its name.
  static bool ParseListLine(const std::string& line, FtpEntry& entry);

  // Folder levels below the listed folder that recursive listings descend into.
  static constexpr int kMaxListingDepth = 64;

 private:
  // How a transfer ended.
  enum class Outcome { Done, Refused, ConnectionLost };

  // Appends the entries of folder and, depth first, of its subfolders; the failure of folder
  // itself is an error, and so is a lost connection in a subfolder.
  Outcome ListDirectoryRecursive(const std::string& folder, std::vector<FtpEntry>& entries, const std::string& base,
                                 int depth, std::string* error, ListingBudget* budget);
  // One folder's listing into entries.
  Outcome ListOneFolder(const std::string& remotePath, std::vector<FtpEntry>& entries, std::string* error);
  // Sets the options every transfer shares (hostKeys: SFTP only); false when libcurl refuses one.
  bool SetUpTransfer(CURL* handle, const std::string& url, SftpHostKeyCheck* hostKeys);
  // A listing's answer, held in memory up to a cap.
  struct CappedText {
    std::string text;
    int64_t maxBytes = 0;
    bool oversize = false;
  };
  // One listing or download on the shared connection: the transfer of url into the write
  // callback's target (a listing, into a CappedText, also gets the whole-request limit).
  // restart empties the target before the one retry a lost connection gets. On failure the
  // error text is libcurl's reason, the limit that was hit, or why the host key was refused,
  // and is logged.
  Outcome Transfer(const std::string& url, curl_write_callback write, void* target, const std::function<bool()>& restart,
                   std::string* error, CappedText* listing);
  // One attempt of Transfer on a fresh handle; freshConnection: never reuse the open one.
  Outcome TryTransfer(const std::string& url, curl_write_callback write, void* target, std::string* error,
                      CappedText* listing, bool freshConnection);
  // True when the listing of remotePath's folder shows it as an empty file.
  bool ListedAsEmptyFile(const std::string& remotePath);
  Outcome PerformRequest(const CurlHandle& handle, const SftpHostKeyCheck* hostKeys, const CappedText* listing,
                         std::string* error);

  static int TransferProgress(void* connection, curl_off_t downloadTotal, curl_off_t downloaded,
                              curl_off_t uploadTotal, curl_off_t uploaded);
  static size_t WriteToFile(char* data, size_t size, size_t count, void* fd);
  static size_t WriteToString(char* data, size_t size, size_t count, void* cappedText);

  FtpConnectionSettings settings_;
  RemoteLimits limits_ = RemoteLimits::FromSettings();
  std::atomic<bool> connected_{false};
  std::mutex transferLock_;  // one transfer at a time on the shared connection
  CURLSH* share_ = nullptr;  // holds the open connection between transfers
  ProgressCallback progress_;
  mutable std::mutex unknownHostKeyMutex_;
  std::optional<SftpHostKey> unknownHostKey_;  // guarded by unknownHostKeyMutex_
  std::optional<std::string> untrustedCertificate_;  // guarded by unknownHostKeyMutex_

  // The port TLS is spoken on, as the trust file names it.
  int32_t TlsPort() const;
};

}  // namespace Tarnwell
