#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/admin_policy.h"
#include "dialogs/model/source_row_model.h"

namespace Tarnwell {

// The first rule a row breaks, as the message the panel's owner shows, or nothing when it
// passes; n is number, the row's position + 1, and T its pathText.
//  1. A kind the policy switches off: BlockedKindMessage (sources restored from sessions,
//     bookmarks or swaps reach the panel without a kind change, and must not run either).
//  2. Clipboard, Dropbox and OneDrive rows pass.
//  3. An empty T: "Source n: Path cannot be empty".
//  4. Local: "Source n: Directory does not exist", "Source n: Path is not a directory".
//     GitHub: "Source n: Invalid GitHub URL" unless IsAcceptedGitHubRowUrl(T).
//     Git: "Source n: Not a valid Git repository" unless T opens as one,
//          "Source n: Please select a branch" without a branch.
//     FTP: "Source n: Invalid FTP URL (must start with ftp://, ftps://, or sftp://)".
//     Archive File: "Source n: Archive file does not exist",
//          "Source n: Path is a directory, not an archive file".
//     Web URL / WebDAV: "Source n: Web URL must start with http:// or https://" /
//          "Source n: WebDAV URL must start with http:// or https://".
//     SVN: "Source n: SVN URL must start with svn://, svn+ssh://, http://, https://, or file://".
//     S3 Bucket: only the empty check.
//  Prefixes are matched exactly (case matters). A Local or Archive File path whose status
//  cannot be read for another reason than its absence gives "Source n: Cannot access path: "
//  and the system's reason.
std::optional<std::string> ValidateRow(const SourceRowModel& row, size_t number, const AdminPolicy& policy);

// True when every row passes; otherwise false with the first failing row's message in
// message, which is left untouched on success.
bool ValidateRows(const std::vector<SourceRowModel>& rows, const AdminPolicy& policy, std::string& message);

}  // namespace Tarnwell
