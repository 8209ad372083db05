/*
 * Starts and stops local servers for the FTP tests and writes the tree they serve. Unavailable
 * reports missing tools or privileges before anything is built. The constructor makes a random
 * password and then starts pyftpdlib, with generated certificates and TARNWELL_CA_BUNDLE set for
 * FTPS, or sshd with a temporary system user, a host key, its own config and a known-hosts file
 * named in SettingsStore. ScopedServerProcess runs either server and is given a port file. The
 * destructor stops the process before it deletes any user it created.
 */
#include "sources/ftp_test_servers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/settings_store.h"
#include "support/private_user_folders.h"

namespace Tarnwell::TestKit {
namespace {

// The paths are fixed when the program is built, from TARNWELL_SOURCE_DIR.
const std::string kFtpServerScript = TARNWELL_SOURCE_DIR "/tests/support/ftp_test_server.py";
const std::string kPortFileWrapper = TARNWELL_SOURCE_DIR "/tests/support/port_file_wrapper.py";
const std::string kPython = "/usr/bin/python3";
const std::string kSshd = "/usr/sbin/sshd";

// The per-user folders of this test program (settings such as "SftpKnownHostsFile") are
// private, set before any test reads them.
[[maybe_unused]] const auto* const kPrivateUserFolders = ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

// Output is discarded; a nonzero exit becomes an exception that names the command.
void Run(const std::string& commandLine) {
  if (RunShell("(" + commandLine + ") >/dev/null 2>&1").exitCode != 0)
    throw std::runtime_error("test server set-up failed: " + commandLine);
}

bool Succeeds(const std::string& commandLine) { return RunShell("(" + commandLine + ") >/dev/null 2>&1").exitCode == 0; }

// Twelve random bytes print as 24 hex digits. Any other length, such as empty output when the
// command fails, throws.
std::string RandomPassword() {
  std::string hex = RunShell("od -An -tx1 -N12 /dev/urandom | tr -d ' \\n'").out;
  if (hex.size() != 24) throw std::runtime_error("no random password");
  return "Pw-" + hex;
}

// Lets every user pass through the folders above path, so the SFTP test user reaches it.
void OpenAncestorsForTraversal(const std::string& path) {
  // Walks from the parent of path upward and stops before the root itself.
  for (std::filesystem::path folder = std::filesystem::path(path).parent_path(); folder != folder.root_path();
       folder = folder.parent_path()) {
    struct stat st;
    // Only folders that lack execute for others are changed. Group and other execute are added and
    // the existing permission bits are kept.
    if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IXGRP | S_IXOTH);
  }
}

std::string Pattern(int n, size_t size) {
  std::string bytes(size, '\0');
  // Byte i is (i*31+n) mod 256; for n=7, byte 1 is 38 and byte 9 is 30.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + n) % 256);
  return bytes;
}

}  // namespace

std::string KindName(FtpKind kind) {
  switch (kind) {
    case FtpKind::Ftp: return "Ftp";
    case FtpKind::Ftps: return "Ftps";
    case FtpKind::Sftp: return "Sftp";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

std::vector<std::string> MakeFtpTestTree(const std::string& root) {
  std::vector<std::string> files;
  auto add = [&](const std::string& relative, const std::string& content) {
    WriteFile(root + "/" + relative, content);
    files.push_back(relative);
  };
  // 2 top folders × 2 middle folders × 4 values of k × 2 files give 32 files; the six added below
  // make 38.
  for (const std::string top : {"alpha", "beta"})
    for (const std::string mid : {"one", "two"})
      for (int k = 0; k < 4; ++k) {
        add(top + "/" + mid + "/file" + std::to_string(k) + ".txt", top + " " + mid + " line " + std::to_string(k) + "\n");
        // The leaf sizes are 100, 137, 174 and 211 bytes for k from 0 to 3.
        add(top + "/" + mid + "/deep/leaf" + std::to_string(k) + ".dat", Pattern(k, 100 + 37 * k));
      }
  // The CR LF endings are kept as written, so a transfer that changed line endings would fail the
  // byte comparison.
  add("README.txt", "top level\r\nwith CR LF\r\n");
  add("empty.txt", "");
  // 300 × 1024 bytes, which the download progress shows as 300 KB.
  add("data/blob.bin", Pattern(7, 300 * 1024));
  add("docs/with blank.txt", "blank\n");
  add("docs/hash#and%percent.txt", "odd name\n");
  add("docs/readme.txt", "docs\n");
  return files;
}

std::string FtpTestServer::Unavailable(FtpKind kind) {
  if (kind == FtpKind::Sftp) {
    // useradd and chpasswd need root, so the SFTP check asks for that first.
    if (::geteuid() != 0) return "SFTP tests need root to make their test user (useradd, chpasswd)";
    if (::access(kSshd.c_str(), X_OK) != 0) return "SFTP tests need " + kSshd + " (openssh-server)";
    if (!Succeeds("command -v ssh-keygen && command -v useradd && command -v chpasswd"))
      return "SFTP tests need ssh-keygen, useradd and chpasswd";
    return std::string();
  }
  std::string modules = kind == FtpKind::Ftps ? "import pyftpdlib, OpenSSL" : "import pyftpdlib";
  if (!Succeeds(kPython + " -c '" + modules + "'"))
    return "FTP tests need " + kPython + " with python3-pyftpdlib" + (kind == FtpKind::Ftps ? " and python3-openssl" : "");
  return std::string();
}

FtpTestServer::FtpTestServer(FtpKind kind, const std::string& root)
    : kind_(kind), root_(root), password_(RandomPassword()) {
  if (kind == FtpKind::Sftp)
    StartSshd();
  else
    StartPyftpdlib(kind == FtpKind::Ftps);
}

FtpTestServer::~FtpTestServer() {
  process_.reset();
  if (userCreated_) Succeeds("userdel -f " + user_);
}

void FtpTestServer::StartPyftpdlib(bool tls) {
  // The script receives the port file, the served root, the user and the password, in that order.
  std::vector<std::string> argv = {kPython, kFtpServerScript, scratch_ / "port", root_, user_, password_};
  if (tls) {
    std::filesystem::create_directories(scratch_ / "certs");
    TestCertificates certificates = MakeTestCertificates(scratch_ / "certs");
    // The CA variable stays set for as long as this server object lives.
    caBundle_ = std::make_unique<ScopedEnv>("TARNWELL_CA_BUNDLE", certificates.caFile.c_str());
    argv.push_back(certificates.certFile);
    argv.push_back(certificates.keyFile);
  }
  process_ = std::make_unique<ScopedServerProcess>(argv, scratch_ / "port");
}

void FtpTestServer::StartSshd() {
  // The process id in the name keeps test programs that run at the same time from using the same
  // user.
  user_ = "twlsftp" + std::to_string(::getpid());
  Run("mkdir -p /run/sshd && chmod 755 /run/sshd");
  Run("ssh-keygen -q -t ed25519 -N '' -f " + ShellQuote(scratch_ / "host_key"));
  // No home folder is created and the login shell is nologin.
  Run("useradd -M -d / -s /usr/sbin/nologin " + user_);
  // Set as soon as the user exists, so the destructor knows to delete it.
  userCreated_ = true;
  Run("echo " + ShellQuote(user_ + ":" + password_) + " | chpasswd");
  // The parent of root_ + "/." is root_ itself, so the served folder is opened as well as its
  // ancestors.
  OpenAncestorsForTraversal(root_ + "/.");

  // The port is chosen first because the config file has to name it.
  const int port = UnusedLocalPort();
  const std::string config = scratch_ / "sshd_config";
  WriteFile(config, "Port " + std::to_string(port) +
                        "\nListenAddress 127.0.0.1\nHostKey " + (scratch_ / "host_key") +
                        "\nPidFile none\nUsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                        "PubkeyAuthentication no\nAuthorizedKeysFile none\nPermitRootLogin no\nAllowUsers " +
                        user_ + "\nSubsystem sftp internal-sftp\nLogLevel VERBOSE\n");
  // The wrapper gets the port, the port file and the log file, then the sshd command, which stays
  // in the foreground (-D) and logs to stderr (-e).
  process_ = std::make_unique<ScopedServerProcess>(
      std::vector<std::string>{kPython, kPortFileWrapper, std::to_string(port), scratch_ / "port",
                               scratch_ / "server.log", kSshd, "-D", "-e", "-f", config},
      scratch_ / "port");

  knownHostsFile_ = scratch_ / "known_hosts";
  // By default the file lists the correct key; tests may overwrite it.
  WriteFile(knownHostsFile_, KnownHostsLine() + "\n");
  if (!SettingsStore::Instance().Set("SftpKnownHostsFile", knownHostsFile_))
    throw std::runtime_error("cannot set SftpKnownHostsFile");
}

std::string FtpTestServer::KnownHostsLine() const {
  std::vector<std::string> words;
  std::istringstream publicKey(ReadFile(scratch_ / "host_key.pub"));
  // Keeps the first two words of the public key file, the key type and the key data.
  for (std::string word; words.size() < 2 && publicKey >> word;) words.push_back(word);
  if (words.size() < 2) return std::string();
  // A server on a port other than 22 is written in OpenSSH's "[host]:port" form.
  return "[127.0.0.1]:" + std::to_string(Port()) + " " + words[0] + " " + words[1];
}

SourceLocation FtpTestServer::Source() const {
  SourceLocation source;
  source.type = kind_ == FtpKind::Sftp ? SFTP_SERVER : FTP_SERVER;
  source.displayName = KindName(kind_) + " test server";
  source.ftpHost = "127.0.0.1";
  source.ftpPort = Port();
  source.ftpUser = user_;
  source.ftpPassword = password_;
  source.useTls = kind_ == FtpKind::Ftps;
  // SFTP needs the absolute folder, while FTP starts in the login folder pyftpdlib serves.
  source.ftpRemotePath = kind_ == FtpKind::Sftp ? root_ : std::string();  // FTP: the login folder
  return source;
}

}  // namespace Tarnwell::TestKit
