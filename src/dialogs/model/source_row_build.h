#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/model/recent_paths.h"
#include "dialogs/model/source_row_model.h"
#include "records/source_location.h"

namespace Tarnwell {

// What building the sources takes besides the rows.
struct SourceBuildContext {
  std::string gitHubToken;                     // the panel's token; empty: none
  std::function<std::string()> clipboardText;  // the clipboard's text at this moment; unset: empty
};

// The description a row yields, without checking it; number is the row's position + 1. T is
// the row's pathText; URLs lose a "user:password@" part first (url_password.h), so no
// password reaches location or displayName.
//   GitHub:   ParseGitHubUrl(T) whole; the context's token (when set) only for a text that
//             IsAcceptedGitHubRowUrl.
//   Git:      MakeGitLocation(T, branch or "main", the restored kind while the branch is the
//             restored reference, else branch).
//   FTP:      the kept ftpSource while T is the address it shows (location T, displayName
//             "FTP: " + T), else FtpSourceFromUrl(T).
//   Archive:  ARCHIVE_FILE, location T, displayName the last path component of T or "Archive n".
//   Web URL:  WEB_URL, location and displayName T.
//   Clipboard: CLIPBOARD, displayName "Clipboard", location the clipboard's text.
//   S3:       MakeS3Location(T, "", "") (its environment fallbacks apply).
//   WebDAV, SVN: the row's userName and password (or the URL's when the row has no user),
//             location T, displayName "WebDAV: " / "SVN: " + T.
//   Dropbox, OneDrive: the row's accessToken, location T or "/", displayName "Dropbox: " /
//             "OneDrive: " + location.
//   Local:    LOCAL_PATH, location T, displayName T or "Source n".
SourceLocation BuildSource(const SourceRowModel& row, size_t number, const SourceBuildContext& context);

// BuildSource for every row in order. Each Local row's non-empty path is then added to
// recent, in row order, so the last Local row's path ends up newest.
std::vector<SourceLocation> BuildSources(const std::vector<SourceRowModel>& rows, const SourceBuildContext& context,
                                         RecentPaths& recent);

}  // namespace Tarnwell
