#pragma once
#include <cstdint>
#include <string>

#include "records/source_type.h"

namespace Tarnwell {

// The description of one comparison source, copied by value. Each kind reads the
// members it needs.
struct SourceLocation {
  int32_t type = LOCAL_PATH;
  std::string location;     // folder, archive, URL, clipboard text, cloud path or snapshot file
  std::string displayName;  // shown in lists, messages and reports
  std::string gitHubToken;  // empty: the process-wide default token
  std::string owner;
  std::string repo;
  std::string branch;  // empty: the repository's default branch
  std::string gitRepoPath;
  std::string gitRef;  // Git branch, tag or commit; SVN peg revision
  int32_t gitRefKind = GIT_REF_BRANCH;
  std::string ftpHost;
  int32_t ftpPort = 21;
  std::string ftpUser;
  std::string ftpPassword;
  std::string ftpRemotePath;
  bool useTls = false;
  bool passive = true;
  std::string archivePassword;
  std::string s3Bucket;
  std::string s3Prefix;
  std::string s3Region;
  std::string s3AccessKeyId;
  std::string s3SecretAccessKey;
  std::string accessToken;  // Dropbox / OneDrive OAuth token
  std::string userName;     // WebDAV / SVN
  std::string password;     // WebDAV / SVN

  SourceLocation() = default;
  // A local folder: type 0 with location and displayName both set to path.
  explicit SourceLocation(const std::string& path) : location(path), displayName(path) {}
};

}  // namespace Tarnwell
