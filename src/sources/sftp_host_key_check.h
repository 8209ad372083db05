#pragma once
#include <string>

#include <curl/curl.h>

namespace Tarnwell {

// The known-hosts file SFTP servers are checked against: the setting "SftpKnownHostsFile",
// else ~/.ssh/known_hosts; empty when neither can be determined.
std::string SftpKnownHostsFile();

// The check of one SFTP server's host key against a known-hosts file (OpenSSH format,
// "[host]:port" entries for ports other than 22), made by libcurl before it authenticates.
// Only a key listed for that host and port is accepted; an unknown or changed key, or an
// unreadable file, refuses the connection. The file is only read, never written.
class SftpHostKeyCheck {
 public:
  // server: "host:port", as messages name it.
  SftpHostKeyCheck(std::string knownHostsFile, std::string server);
  SftpHostKeyCheck(const SftpHostKeyCheck&) = delete;
  SftpHostKeyCheck& operator=(const SftpHostKeyCheck&) = delete;

  // Sets the known-hosts options on handle, which must outlive neither this object nor the
  // transfer. False when there is no known-hosts file or libcurl refuses the options.
  bool Install(CURL* handle);

  // Why the connection was refused, once libcurl refused the key; else empty.
  std::string RefusalText() const;

 private:
  enum class Verdict { NotChecked, Accepted, Unknown, Changed };

  static int CheckKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match, void* check);

  std::string knownHostsFile_;
  std::string server_;
  Verdict verdict_ = Verdict::NotChecked;
};

}  // namespace Tarnwell
