/*
 * Maps a source's type to a newly made provider. Types carrying credentials or settings hand them
 * to the constructor: GitHub token, archive password, WebDAV user and password, Dropbox and
 * OneDrive tokens. The snapshot provider receives the whole location and loads its file at once.
 * The others take no arguments.
 */
#include "sources/source_provider_factory.h"

#include "sources/archive_file_provider.h"
#include "sources/clipboard_provider.h"
#include "sources/default_github_token.h"
#include "sources/dropbox_provider.h"
#include "sources/ftp_file_provider.h"
#include "sources/git_file_provider.h"
#include "sources/github_file_provider.h"
#include "sources/local_file_provider.h"
#include "sources/onedrive_provider.h"
#include "sources/s3_file_provider.h"
#include "sources/snapshot_adapter.h"
#include "sources/svn_provider.h"
#include "sources/web_file_provider.h"
#include "sources/webdav_adapter.h"

namespace Tarnwell {

std::unique_ptr<ISourceProvider> SourceProviderFactory::Create(const SourceLocation& location) {
  switch (location.type) {
    case GITHUB_REPO:
    case GITHUB_URL:
      // A location's own token wins; an empty one falls back to DefaultGitHubToken.
      return std::make_unique<GitHubFileProvider>(location.gitHubToken.empty() ? DefaultGitHubToken()
                                                                               : location.gitHubToken);
    case ARCHIVE_FILE:
      return std::make_unique<ArchiveFileProvider>(location.archivePassword);
    case GIT_REPO:
      return std::make_unique<GitFileProvider>();
    case FTP_SERVER:
    case SFTP_SERVER:
      // FTP and SFTP sources share one provider type.
      return std::make_unique<FtpFileProvider>();
    case WEB_URL:
      return std::make_unique<WebFileProvider>();
    case CLIPBOARD:
      return std::make_unique<ClipboardProvider>();
    case S3_BUCKET:
      return std::make_unique<S3FileProvider>();
    case WEBDAV:
      return std::make_unique<WebDavAdapter>(location.userName, location.password);
    case SVN:
      return std::make_unique<SvnAdapter>();
    case DROPBOX:
      return std::make_unique<DropboxAdapter>(location.accessToken);
    case ONEDRIVE:
      return std::make_unique<OneDriveAdapter>(location.accessToken);
    case SNAPSHOT:
      return std::make_unique<SnapshotAdapter>(location);
    case LOCAL_PATH:
    // LOCAL_PATH and any unknown type both get LocalFileProvider, so Create never returns null.
    default:
      return std::make_unique<LocalFileProvider>();
  }
}

}  // namespace Tarnwell
