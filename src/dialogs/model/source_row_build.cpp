/*
 * Turns the panel's row models into SourceLocation descriptions. BuildSource dispatches on the
 * row's kind to one helper per family: GitHub and Web URL strip inline passwords, WebDAV and SVN
 * move them into credentials, Dropbox and OneDrive carry the row's token, and FTP reuses its kept
 * description. BuildSources walks the rows in order, numbering them from 1, and records Local
 * paths in the recent list as it goes.
 */
#include "dialogs/model/source_row_build.h"

#include <filesystem>

#include "dialogs/model/ftp_url_source.h"
#include "dialogs/model/github_row_url.h"
#include "dialogs/model/url_password.h"
#include "sources/git_location.h"
#include "sources/github_url.h"
#include "sources/s3_location.h"

namespace Tarnwell {
namespace {

// SplitUrlPassword returns the URL without its user info. The user and password it extracts into
// the locals are discarded here.
std::string WithoutPassword(const std::string& url) {
  std::string user, password;
  return SplitUrlPassword(url, user, password);
}

SourceLocation GitHubSource(const std::string& text, const SourceBuildContext& context) {
  // Parsing uses the stripped text, but the token check on the next line tests the raw text.
  SourceLocation source = ParseGitHubUrl(WithoutPassword(text));
  // The token is attached only when the panel has one and the raw text passes the acceptance
  // check. Otherwise gitHubToken is whatever ParseGitHubUrl left.
  if (!context.gitHubToken.empty() && IsAcceptedGitHubRowUrl(text)) source.gitHubToken = context.gitHubToken;
  return source;
}

SourceLocation GitSource(const SourceRowModel& row) {
  // With no branch selected, "main" is used.
  std::string branch = row.branch.value_or("main");
  // For example, a source restored with ref "v1.0" and a non-branch kind keeps that kind while the
  // choice still shows "v1.0". Choosing "main" instead yields GIT_REF_BRANCH.
  int32_t refKind = !row.restoredRef.empty() && branch == row.restoredRef ? row.restoredRefKind : GIT_REF_BRANCH;
  return MakeGitLocation(row.pathText, branch, refKind);
}

SourceLocation FtpSource(const SourceRowModel& row) {
  // The kept description stands for the row only while the path box shows exactly ShownFtpText of
  // it. Any edit makes the source be built afresh from the text alone.
  if (!row.ftpSource || ShownFtpText(*row.ftpSource) != row.pathText) return FtpSourceFromUrl(row.pathText);
  SourceLocation source = *row.ftpSource;
  // SFTP stays SFTP; any other kept type becomes FTP_SERVER.
  if (source.type != SFTP_SERVER) source.type = FTP_SERVER;
  source.location = row.pathText;  // the shown address carries no user info
  source.displayName = "FTP: " + row.pathText;
  return source;
}

SourceLocation CredentialSource(int32_t type, const std::string& namePrefix, const SourceRowModel& row) {
  SourceLocation source;
  source.type = type;
  source.userName = row.userName;
  source.password = row.password;
  // Writes any URL user and password into the source's own fields, which already hold the row's
  // values. The returned location has the user info removed.
  source.location = MoveUrlPasswordInto(row.pathText, source.userName, source.password);
  source.displayName = namePrefix + source.location;
  return source;
}

SourceLocation CloudSource(int32_t type, const std::string& namePrefix, const SourceRowModel& row) {
  SourceLocation source;
  source.type = type;
  source.accessToken = row.accessToken;
  // An empty path means the service's root, "/".
  source.location = row.pathText.empty() ? "/" : row.pathText;
  source.displayName = namePrefix + source.location;
  return source;
}

SourceLocation PlainSource(int32_t type, std::string location, std::string displayName) {
  SourceLocation source;
  source.type = type;
  source.location = std::move(location);
  source.displayName = std::move(displayName);
  return source;
}

}  // namespace

SourceLocation BuildSource(const SourceRowModel& row, size_t number, const SourceBuildContext& context) {
  const std::string& text = row.pathText;
  switch (row.kind) {
    case SourceKind::GitHub:
      return GitHubSource(text, context);
    case SourceKind::Git:
      return GitSource(row);
    case SourceKind::Ftp:
      return FtpSource(row);
    case SourceKind::ArchiveFile: {
      // For "/a/b.zip" the name is "b.zip". A path with no file name component, such as an empty
      // one, gives an empty name and so "Archive n".
      std::string name = std::filesystem::path(text).filename().string();
      return PlainSource(ARCHIVE_FILE, text, name.empty() ? "Archive " + std::to_string(number) : name);
    }
    case SourceKind::WebUrl: {
      std::string url = WithoutPassword(text);
      return PlainSource(WEB_URL, url, url);
    }
    case SourceKind::Clipboard:
      // The clipboard is read at build time, not when the row was filled; with no callback set,
      // the location is empty.
      return PlainSource(CLIPBOARD, context.clipboardText ? context.clipboardText() : "", "Clipboard");
    case SourceKind::S3Bucket:
      // No credentials come from the row; the two empty strings leave them to MakeS3Location.
      return MakeS3Location(text, "", "");
    case SourceKind::WebDav:
      return CredentialSource(WEBDAV, "WebDAV: ", row);
    case SourceKind::Svn:
      return CredentialSource(SVN, "SVN: ", row);
    case SourceKind::Dropbox:
      return CloudSource(DROPBOX, "Dropbox: ", row);
    case SourceKind::OneDrive:
      return CloudSource(ONEDRIVE, "OneDrive: ", row);
    case SourceKind::Local:
      break;
  }
  // Local breaks out of the switch to reach this line, as would any kind value the switch does not
  // list. For example, row 3 with an empty path is named "Source 3".
  return PlainSource(LOCAL_PATH, text, text.empty() ? "Source " + std::to_string(number) : text);
}

std::vector<SourceLocation> BuildSources(const std::vector<SourceRowModel>& rows, const SourceBuildContext& context,
                                         RecentPaths& recent) {
  std::vector<SourceLocation> sources;
  sources.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    sources.push_back(BuildSource(rows[i], i + 1, context));
    // Only Local rows with text are recorded, one after another, so the last one becomes newest.
    if (rows[i].kind == SourceKind::Local && !rows[i].pathText.empty()) recent.AddToMru(rows[i].pathText);
  }
  return sources;
}

}  // namespace Tarnwell
