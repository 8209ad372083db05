/*
 * Builds a single folder name that identifies an FTP or SFTP source from its kind, user, host,
 * port and remote path. It also gives the port that name uses.
 */
#include "sources/ftp_source_identity.h"

#include "core/url_encoding.h"

namespace Tarnwell {
namespace {

// A percent-encoded part that holds no '_' either, so that '_' separates the parts.
std::string Encoded(const std::string& part) {
  std::string encoded;
  // Any '_' that PercentEncode leaves in place becomes "%5F". For example, user "a_b" gives
  // "a%5Fb", so each '_' in the identity separates two parts.
  for (char c : PercentEncode(part)) encoded += c == '_' ? std::string("%5F") : std::string(1, c);
  return encoded;
}

}  // namespace

int32_t FtpSourcePort(const SourceLocation& source) {
  if (source.ftpPort > 0) return source.ftpPort;
  // A zero or negative ftpPort falls back to the protocol default, so an FTP source with port 0
  // gives 21.
  return source.type == SFTP_SERVER ? 22 : 21;
}

std::string FtpSourceIdentity(const SourceLocation& source) {
  std::string kind = source.type == SFTP_SERVER ? "sftp" : source.useTls ? "ftps" : "ftp";
  std::string user = source.ftpUser.empty() ? std::string() : Encoded(source.ftpUser) + "@";
  return kind + "_" + user + Encoded(source.ftpHost) + "_" + std::to_string(FtpSourcePort(source)) + "_" +
         Encoded(source.ftpRemotePath);
}

}  // namespace Tarnwell
