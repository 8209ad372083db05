/*
 * Starts a private Apache WebDAV server over HTTPS for one test, entirely inside a temporary
 * folder. The constructor creates the folder layout and writes the share's files. It then makes
 * certificates and a one-user password file, picks a free port, and writes httpd.conf for that
 * port. Last, it launches apache2 in the foreground through a Python wrapper. Any failing setup
 * command throws, so construction stops at the first failure.
 */
#include "sources/apache_dav_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace Tarnwell::TestKit {
namespace {

const std::string kModules = "/usr/lib/apache2/modules";
const std::string kPortFileWrapper = TARNWELL_SOURCE_DIR "/tests/support/port_file_wrapper.py";

// Builds httpd.conf with one LoadModule line per module name, e.g. "dav_fs" gives "LoadModule
// dav_fs_module /usr/lib/apache2/modules/mod_dav_fs.so". It runs a single process of 16 threads
// and maps /dav onto dir/tree with DAV and Basic authentication.
std::string Configuration(const std::string& dir, int port, bool asWwwData) {
  std::string modules;
  for (const char* module : {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic", "alias",
                             "dav", "dav_fs", "ssl"})
    modules += "LoadModule " + std::string(module) + "_module " + kModules + "/mod_" + module + ".so\n";
  return modules + (asWwwData ? "User www-data\nGroup www-data\n" : "") +
         "Listen 127.0.0.1:" + std::to_string(port) + "\n"
         "ServerName 127.0.0.1\n"
         "PidFile " + dir + "/run/apache.pid\n"
         "DefaultRuntimeDir " + dir + "/run\n"
         "ErrorLog " + dir + "/logs/error.log\n"
         "LogLevel warn\n"
         "StartServers 1\nServerLimit 1\nThreadsPerChild 16\nMaxRequestWorkers 16\n"
         "DavLockDB " + dir + "/lock/DAVLock\n"
         "SSLEngine on\n"
         "SSLCertificateFile " + dir + "/certs/server.pem\n"
         "SSLCertificateKeyFile " + dir + "/certs/server.key\n"
         "DocumentRoot " + dir + "/htdocs\n"
         "Alias /dav " + dir + "/tree\n"
         "<Directory " + dir + "/tree>\n"
         "  Dav On\n"
         "  AuthType Basic\n"
         "  AuthName \"Tarnwell test\"\n"
         "  AuthUserFile " + dir + "/htpasswd\n"
         "  Require valid-user\n"
         "</Directory>\n";
}

// Lets other users pass through path and the folders above it that we own (execute bit only).
void MakeTraversable(std::filesystem::path path) {
  // Climbs from path through each parent and stops at the root. Only folders owned by the
  // effective user that lack the other-execute bit change, and they keep their other mode bits, so
  // 0700 becomes 0701. Folders that cannot be stat'ed are skipped.
  for (; !path.empty() && path != path.root_path(); path = path.parent_path()) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid() && !(info.st_mode & S_IXOTH))
      ::chmod(path.c_str(), (info.st_mode & 07777) | S_IXOTH);
  }
}

void Run(const std::string& commandLine) {
  // Appending 2>&1 folds the tool's error output into the exception text.
  CommandOutput result = RunShell(commandLine + " 2>&1");
  if (result.exitCode != 0) throw std::runtime_error(commandLine + " failed: " + result.out);
}

}  // namespace

ApacheDavServer::ApacheDavServer(const std::string& user, const std::string& password,
                                 const std::map<std::string, std::string>& files) {
  const std::string dir = dir_.Path();
  for (const char* folder : {"run", "logs", "lock", "tree", "htdocs", "certs"})
    std::filesystem::create_directories(dir_ / folder);
  for (const auto& [relative, content] : files) WriteFile(Tree() + "/" + relative, content);
  certificates_ = MakeTestCertificates(dir_ / "certs");
  // htpasswd -c creates the file, -b takes the password from the command line and -B hashes it
  // with bcrypt.
  Run("htpasswd -cbB " + ShellQuote(dir_ / "htpasswd") + " " + ShellQuote(user) + " " + ShellQuote(password));

  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    // As root the workers run as www-data, so they must be able to pass through the temp path and
    // read htpasswd.
    MakeTraversable(dir);
    ::chmod((dir_ / "htpasswd").c_str(), 0644);
    // DAV writes to the tree, and Apache writes the lock database, pid file and logs, so www-data
    // must own these folders.
    Run("chown -R www-data:www-data " + ShellQuote(Tree()) + " " + ShellQuote(dir_ / "lock") + " " +
        ShellQuote(dir_ / "run") + " " + ShellQuote(dir_ / "logs"));
  }
  int port = UnusedLocalPort();
  WriteFile(dir_ / "httpd.conf", Configuration(dir, port, asRoot));
  // The port is chosen before the configuration is written because the Listen line embeds it. The
  // wrapper gets the port, the port file and the stdout log, followed by the apache2 command line.
  server_ = std::make_unique<ScopedServerProcess>(
      std::vector<std::string>{"python3", kPortFileWrapper, std::to_string(port), dir_ / "port", dir_ / "logs/stdout",
                               "/usr/sbin/apache2", "-f", dir_ / "httpd.conf", "-DFOREGROUND"},
      dir_ / "port");
}

}  // namespace Tarnwell::TestKit
