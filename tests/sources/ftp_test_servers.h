#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/source_location.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace Tarnwell::TestKit {

// The kinds of server the FTP tests run against.
enum class FtpKind { Ftp, Ftps, Sftp };
std::string KindName(FtpKind kind);

// Writes 38 files in folders nested three deep below root (texts, an empty file, a
// 300 KiB binary file, names with a blank and with '#' and '%'), readable by every user.
// Returns their relative paths.
std::vector<std::string> MakeFtpTestTree(const std::string& root);

// A server on 127.0.0.1 serving root (read-only) to a user with a password: pyftpdlib for
// FTP and explicit FTPS (a test CA trusted through TARNWELL_CA_BUNDLE while the server
// lives), OpenSSH's sshd for SFTP (a test user made with useradd and removed again, a
// generated host key, and a known-hosts file of its own named by the setting
// "SftpKnownHostsFile"). Per-user folders of the test program point at its private temp
// folder (see ftp_test_servers.cpp), so no setting reaches the real user's.
class FtpTestServer {
 public:
  // Empty when a server of kind can run here, else why not (for GTEST_SKIP).
  static std::string Unavailable(FtpKind kind);

  // Starts the server; throws std::runtime_error when it does not come up.
  FtpTestServer(FtpKind kind, const std::string& root);
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // A source for the served root, with the user and password set.
  SourceLocation Source() const;
  int Port() const { return process_->Port(); }
  const std::string& User() const { return user_; }
  const std::string& Password() const { return password_; }
  // SFTP: the known-hosts file that lists the server's key, and the OpenSSH line for it.
  const std::string& KnownHostsFile() const { return knownHostsFile_; }
  std::string KnownHostsLine() const;
  // SFTP: what sshd logged so far.
  std::string ServerLog() const { return ReadFile(scratch_ / "server.log"); }
  // Stops the server; later transfers fail.
  void Stop() { process_.reset(); }

 private:
  void StartPyftpdlib(bool tls);
  void StartSshd();

  FtpKind kind_;
  std::string root_;
  ScopedTempDir scratch_;
  std::string user_ = "tarnwell";
  std::string password_;
  std::string knownHostsFile_;
  bool userCreated_ = false;
  std::unique_ptr<ScopedEnv> caBundle_;
  std::unique_ptr<ScopedServerProcess> process_;
};

}  // namespace Tarnwell::TestKit
