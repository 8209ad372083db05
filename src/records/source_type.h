#pragma once
#include <cstdint>

namespace Tarnwell {

// The kind of a comparison source.
enum SourceType : int32_t {
  LOCAL_PATH = 0,
  GITHUB_REPO = 1,
  GITHUB_URL = 2,
  GIT_REPO = 3,
  FTP_SERVER = 4,
  SFTP_SERVER = 5,
  ARCHIVE_FILE = 6,
  WEB_URL = 7,
  CLIPBOARD = 8,
  S3_BUCKET = 9,
  WEBDAV = 10,
  SVN = 11,
  DROPBOX = 12,
  ONEDRIVE = 13,
  SNAPSHOT = 14,
};

// What a Git source's gitRef names.
enum GitRefKind : int32_t {
  GIT_REF_BRANCH = 0,
  GIT_REF_TAG = 1,
  GIT_REF_COMMIT = 2,
};

}  // namespace Tarnwell
