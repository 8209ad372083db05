#include "engine/source_key.h"

#include "platform/sha256.h"
#include "sources/ftp_source_identity.h"

namespace Tarnwell {
namespace {

// A digest of the credentials the factory hands to provider constructors; each field is
// length-prefixed so that no two different sets give the same text.
std::string ProviderSettingsDigest(const SourceLocation& source) {
  std::string text;
  for (const std::string* field : {&source.userName, &source.password, &source.accessToken}) {
    text += std::to_string(field->size());
    text += ':';
    text += *field;
  }
  return Sha256Hex(text);
}

}  // namespace

std::string SourceKey(const SourceLocation& source) {
  switch (source.type) {
    case LOCAL_PATH:
      return "local:" + source.location;
    case GITHUB_REPO:
    case GITHUB_URL:
      // Branches of one repository share a provider; tokens do not.
      return "github:" + source.owner + ":" + source.repo +
             (source.gitHubToken.empty() ? std::string() : ":" + Sha256Hex(source.gitHubToken));
    case GIT_REPO:
      return "git:" + source.gitRepoPath + ":" + source.gitRef;
    case FTP_SERVER:
    case SFTP_SERVER:
      return "ftp:" + FtpSourceIdentity(source);
    case ARCHIVE_FILE:
      return "archive:" + source.location;
    case WEB_URL:
      return "web:" + source.location;
    default:
      return "unknown:" + std::to_string(source.type) + ":" + source.location + ":" + ProviderSettingsDigest(source);
  }
}

}  // namespace Tarnwell
