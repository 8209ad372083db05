/*
 * Maps source types to and from the names stored in sessions and reports through one shared table,
 * scanned linearly in both directions.
 */
#include "records/source_type_names.h"

#include <array>
#include <utility>

#include "records/source_type.h"

namespace Tarnwell {
namespace {

// Every writer and reader of a source type name (sessions, reports) goes through this one table.
constexpr std::array<std::pair<int32_t, const char*>, 15> kTypeNames = {{
    {LOCAL_PATH, "local"},
    {GITHUB_REPO, "github"},
    {GITHUB_URL, "github_url"},
    {GIT_REPO, "git"},
    {FTP_SERVER, "ftp"},
    {SFTP_SERVER, "sftp"},
    {ARCHIVE_FILE, "archive"},
    {WEB_URL, "web_url"},
    {CLIPBOARD, "clipboard"},
    {S3_BUCKET, "s3"},
    {WEBDAV, "webdav"},
    {SVN, "svn"},
    {DROPBOX, "dropbox"},
    {ONEDRIVE, "onedrive"},
    {SNAPSHOT, "snapshot"},
}};

}  // namespace

std::string SourceTypeName(int32_t sourceType) {
  for (const auto& [type, name] : kTypeNames) {
    if (type == sourceType) return name;
  }
  // A type outside the table is written as "local", which reads back as LOCAL_PATH (0), the same
  // fallback SourceTypeFromName gives unknown names.
  return "local";
}

int32_t SourceTypeFromName(const std::string& name) {
  for (const auto& [type, typeName] : kTypeNames) {
    if (name == typeName) return type;
  }
  return LOCAL_PATH;
}

}  // namespace Tarnwell
