/*
 * Maps between a row's kind, the look it takes in the panel, the type choice's item index and the
 * stored source type. kSetups is looked up by the kind's integer value, so SetupOf,
 * SourceKindItemTexts and KindAtChoiceIndex all rely on its rows following SourceKind's order.
 * KindOfSourceType folds the stored type codes into kinds, and any code it does not list falls to
 * Local.
 */
#include "dialogs/model/source_kind.h"

#include "records/source_type.h"

namespace Tarnwell {
namespace {

// Fields run item text, hint, button label, button enabled, path enabled, branch line. A row's
// position is its kind's value, so inserting or reordering rows shifts every lookup. For example,
// Git at index 2 is the only row with showsBranchLine set, and Clipboard is the only one whose
// path box is disabled.
constexpr std::array<SourceKindSetup, kSourceKindCount> kSetups = {{
    {"Local", "/path/to/directory", "Browse...", true, true, false},
    {"GitHub", "https://github.com/owner/repo/tree/branch", "Browse...", false, true, false},
    {"Git", "/path/to/repo/.git", "Browse...", true, true, true},
    {"FTP", "ftp://hostname/path or sftp://hostname/path", "Configure...", true, true, false},
    {"Archive File", "/path/to/archive.zip", "Browse...", true, true, false},
    {"Web URL", "https://www.example.com/project", "Browse...", false, true, false},
    {"Clipboard", "(clipboard text will be read at compare time)", "Browse...", false, false, false},
    {"S3 Bucket", "s3://bucket/prefix  or  s3://bucket/prefix@region", "Browse...", false, true, false},
    {"WebDAV", "https://dav.example.com/files", "Configure...", true, true, false},
    {"SVN", "https://svn.example.com/repos/project/trunk", "Configure...", true, true, false},
    {"Dropbox", "/path/in/dropbox  (leave blank for root)", "Configure...", true, true, false},
    {"OneDrive", "/Documents/MyProject  (leave blank for root)", "Configure...", true, true, false},
}};

}  // namespace

// The kind's value is used directly as the index. This relies on kind being one of the twelve
// listed values, which is all KindOfSourceType and KindAtChoiceIndex ever return.
const SourceKindSetup& SetupOf(SourceKind kind) { return kSetups[static_cast<size_t>(kind)]; }

std::array<const char*, kSourceKindCount> SourceKindItemTexts() {
  std::array<const char*, kSourceKindCount> items{};
  // Copies pointers to the table's static literals, so the returned array owns nothing and stays
  // valid for the program's lifetime.
  for (size_t i = 0; i < kSourceKindCount; ++i) items[i] = kSetups[i].itemText;
  return items;
}

SourceKind KindOfSourceType(int32_t type) {
  // Two pairs collapse into one kind each: both GitHub types give GitHub, and FTP and SFTP give
  // Ftp. The kind alone cannot tell them apart again, which is why RowFromSource keeps the whole
  // FTP source.
  switch (type) {
    case GITHUB_REPO:
    case GITHUB_URL:
      return SourceKind::GitHub;
    case GIT_REPO:
      return SourceKind::Git;
    case FTP_SERVER:
    case SFTP_SERVER:
      return SourceKind::Ftp;
    case ARCHIVE_FILE:
      return SourceKind::ArchiveFile;
    case WEB_URL:
      return SourceKind::WebUrl;
    case CLIPBOARD:
      return SourceKind::Clipboard;
    case S3_BUCKET:
      return SourceKind::S3Bucket;
    case WEBDAV:
      return SourceKind::WebDav;
    case SVN:
      return SourceKind::Svn;
    case DROPBOX:
      return SourceKind::Dropbox;
    case ONEDRIVE:
      return SourceKind::OneDrive;
    default:
      return SourceKind::Local;
  }
}

SourceKind KindAtChoiceIndex(int selection) {
  // Out-of-range selections fall back instead of casting: -1 (no selection) and 12 both give
  // Local, while 2 gives Git.
  if (selection < 0 || selection >= static_cast<int>(kSourceKindCount)) return SourceKind::Local;
  return static_cast<SourceKind>(selection);
}

}  // namespace Tarnwell
