/*
 * Turns a typed ftp, ftps or sftp address into a SourceLocation, and a record back into the
 * address a row shows. Both directions read the kSchemes table. SchemeOf(text) finds the entry by
 * prefix, and SchemeOf(source) finds it by type and useTls. An entry's default port is both what
 * parsing assumes and what ShownFtpText leaves out. Parsing strips the user info first, so host,
 * port and path are read from the location that is stored.
 */
#include "dialogs/model/ftp_url_source.h"

#include <array>
#include <charconv>
#include <optional>

#include "core/url_encoding.h"

namespace Tarnwell {
namespace {

struct FtpScheme {
  const char* prefix;
  int32_t type;
  bool useTls;
  int32_t defaultPort;
};

constexpr std::array<FtpScheme, 3> kSchemes = {{
    {"ftp://", FTP_SERVER, false, 21},
    {"ftps://", FTP_SERVER, true, 21},
    {"sftp://", SFTP_SERVER, false, 22},
}};

const FtpScheme* SchemeOf(const std::string& text) {
  for (const FtpScheme& scheme : kSchemes) {
    if (text.starts_with(scheme.prefix)) return &scheme;
  }
  return nullptr;
}

const FtpScheme& SchemeOf(const SourceLocation& source) {
  if (source.type == SFTP_SERVER) return kSchemes[2];
  return source.useTls ? kSchemes[1] : kSchemes[0];
}

std::optional<int32_t> PortNumber(const std::string& text) {
  int32_t port = 0;
  // from_chars must consume the whole text: "21" passes, while "+21", " 21", "21a" and empty text
  // fail. An out-of-range value reports an error, and a value with '-' fails the range check.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

// host[:port] into the source's host and port; "[v6address]" keeps its brackets.
void ReadAuthority(const std::string& authority, SourceLocation& source) {
  source.ftpHost = authority;
  // The last ':' separates a port only if no ']' follows it. "[::1]" keeps its whole text as the
  // host; "[::1]:2121" gives host "[::1]" and port 2121; "srv:abc" keeps "srv:abc" as the host
  // with the scheme's default port.
  size_t colon = authority.rfind(':');
  if (colon == std::string::npos || authority.find(']', colon) != std::string::npos) return;
  if (std::optional<int32_t> port = PortNumber(authority.substr(colon + 1))) {
    source.ftpHost = authority.substr(0, colon);
    source.ftpPort = *port;
  }
}

}  // namespace

SourceLocation FtpSourceFromUrl(const std::string& text) {
  SourceLocation source;
  source.type = FTP_SERVER;
  const FtpScheme* scheme = SchemeOf(text);
  if (!scheme) {
    source.location = text;
    source.displayName = "FTP: " + text;
    return source;
  }
  source.type = scheme->type;
  source.useTls = scheme->useTls;
  source.ftpPort = scheme->defaultPort;
  source.location = RemoveUrlUserInfo(text, &source.ftpUser, &source.ftpPassword);
  source.displayName = "FTP: " + source.location;

  size_t authorityStart = std::string(scheme->prefix).size();
  size_t authorityEnd = source.location.find_first_of("/?#", authorityStart);
  ReadAuthority(source.location.substr(authorityStart, authorityEnd - authorityStart), source);
  if (authorityEnd != std::string::npos && source.location[authorityEnd] == '/') {
    size_t pathEnd = source.location.find_first_of("?#", authorityEnd);
    source.ftpRemotePath = PercentDecode(source.location.substr(authorityEnd, pathEnd - authorityEnd));
  }
  return source;
}

std::string ShownFtpText(const SourceLocation& source) {
  std::string user, password;
  // A stored location wins. Its user info goes into locals that are then discarded, so no user
  // name or password is shown.
  if (!source.location.empty()) return RemoveUrlUserInfo(source.location, &user, &password);
  if (source.ftpHost.empty()) return "";
  const FtpScheme& scheme = SchemeOf(source);
  std::string text = scheme.prefix;
  text += source.ftpHost;
  if (source.ftpPort > 0 && source.ftpPort != scheme.defaultPort) {
    text += ':';
    text += std::to_string(source.ftpPort);
  }
  if (!source.ftpRemotePath.empty() && source.ftpRemotePath.front() != '/') text += "/";
  return text + PercentEncodePath(source.ftpRemotePath);
}

}  // namespace Tarnwell
