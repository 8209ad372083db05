#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "sources/sftp_known_hosts.h"

namespace Tarnwell {

// The known-hosts file SFTP servers are checked against: the setting "SftpKnownHostsFile",
// else ~/.ssh/known_hosts; empty when neither can be determined.
std::string SftpKnownHostsFile();

// The check of one SFTP server's host key against a known-hosts file (OpenSSH format,
// "[host]:port" entries for ports other than 22), made by libcurl before it authenticates,
// and against Tarnwell's own known-hosts file (the keys the user chose to trust,
// sftp_known_hosts.h). Only a key listed for that host and port in either file is accepted;
// an unknown key, a key that differs from a listed one, or an unreadable file refuses the
// connection. Neither file is written here.
class SftpHostKeyCheck {
 public:
  SftpHostKeyCheck(std::string knownHostsFile, std::string host, int32_t port);
  SftpHostKeyCheck(const SftpHostKeyCheck&) = delete;
  SftpHostKeyCheck& operator=(const SftpHostKeyCheck&) = delete;

  // Sets the known-hosts options on handle, which must outlive neither this object nor the
  // transfer. False when there is no known-hosts file or libcurl refuses the options.
  bool Install(CURL* handle);

  // Why the connection was refused, once libcurl refused the key; else empty.
  std::string RefusalText() const;

  // The key the server offered when neither file lists a key for it (the user may choose to
  // trust it); never a key that differs from a listed one.
  const std::optional<SftpHostKey>& UnknownKey() const { return unknownKey_; }

 private:
  enum class Verdict { NotChecked, Accepted, Unknown, Changed, ChangedFromTrusted };

  static int CheckKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match, void* check);

  std::string knownHostsFile_;
  std::string host_;
  int32_t port_;
  std::string server_;  // "host:port", as messages name it
  Verdict verdict_ = Verdict::NotChecked;
  std::optional<SftpHostKey> unknownKey_;
};

}  // namespace Tarnwell
