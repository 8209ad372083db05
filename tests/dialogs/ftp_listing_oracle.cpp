/*
 * Two checks that use outside programs for the tests. CurlListingCount has curl list the served
 * folder over FTP, FTPS or SFTP and counts the non-blank lines it prints. FilesHolding has grep
 * name the files under a folder whose contents hold a text. Both build a shell command with every
 * argument shell-quoted and read its output.
 */
#include "dialogs/ftp_listing_oracle.h"

#include <cstdlib>

namespace Tarnwell::TestKit {

int CurlListingCount(FtpKind kind, const FtpTestServer& server) {
  const SourceLocation source = server.Source();
  const std::string authority = "127.0.0.1:" + std::to_string(server.Port());
  std::string options;
  std::string url;
  if (kind == FtpKind::Sftp) {
    options = "--insecure";  // the oracle's own host key check is not under test
    url = "sftp://" + authority + source.ftpRemotePath + "/";
  } else {
    url = "ftp://" + authority + "/";
    if (kind == FtpKind::Ftps) options = "--ssl-reqd --cacert " + ShellQuote(std::getenv("TARNWELL_CA_BUNDLE"));
  }
  // The user and password go in a curl config read from standard input ("-K -"), so they are never
  // part of the command line.
  const std::string config = "user = \"" + server.User() + ":" + server.Password() + "\"\n";
  const CommandOutput listing =
      RunShell("printf %s " + ShellQuote(config) + " | curl -sS -K - " + options + " " + ShellQuote(url));
  if (listing.exitCode != 0) return -1;
  int count = 0;
  for (const std::string& line : Lines(listing.out))
    if (!line.empty() && line != "\r") ++count;
  return count;
}

std::string FilesHolding(const std::string& folder, const std::string& text) {
  return RunShell("grep -rlF -- " + ShellQuote(text) + " " + ShellQuote(folder) + " 2>/dev/null").out;
}

}  // namespace Tarnwell::TestKit
