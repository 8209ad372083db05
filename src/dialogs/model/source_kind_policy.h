#pragma once
#include <optional>
#include <string>

#include "cli/admin_policy.h"
#include "dialogs/model/source_kind.h"

namespace Tarnwell {

// "<name> source type has been disabled by your administrator." when the policy switches kind
// off: the features "ftp_access", "s3_access", "github_access", "webdav_access", "svn_access",
// "dropbox_access" and "onedrive_access" name FTP, S3 Bucket, GitHub, WebDAV, SVN, Dropbox and
// OneDrive ("FTP", "S3", "GitHub", "WebDAV", "SVN", "Dropbox", "OneDrive" in the message). Local,
// Git, Archive File, Web URL and Clipboard are never switched off: nothing for them.
std::optional<std::string> BlockedKindMessage(SourceKind kind, const AdminPolicy& policy);

// The caption of the box that shows BlockedKindMessage.
inline constexpr const char* kBlockedKindCaption = "Blocked by Admin Policy";

}  // namespace Tarnwell
