/*
 * Converts a stored SourceLocation into a row's editable model and keeps each kind's private
 * settings apart. RowFromSource picks the kind, copies only that kind's credentials, then derives
 * the path text. ForgetKindSettings wipes those settings on a kind change,
 * MovePathPasswordIntoSettings pulls inline credentials out of a typed URL, and BranchChoiceOf
 * builds the Git branch list from the restored reference.
 */
#include "dialogs/model/source_row_model.h"

#include <algorithm>

#include "dialogs/model/ftp_url_source.h"
#include "dialogs/model/url_password.h"
#include "sources/git_location.h"

namespace Tarnwell {
namespace {

// The repository path and reference of a Git source.
void ReadGitSource(const SourceLocation& source, SourceRowModel& row) {
  // The explicit repository path wins; the location is parsed only when that path is empty.
  row.pathText = source.gitRepoPath;
  row.restoredRef = source.gitRef;
  row.restoredRefKind = source.gitRefKind;
  if (!row.pathText.empty()) return;
  std::optional<GitLocationParts> parts = ParseGitLocation(source.location);
  // A location that does not parse is shown unchanged as the path.
  if (!parts) {
    row.pathText = source.location;
    return;
  }
  row.pathText = parts->repositoryPath;
  // An explicit gitRef wins over the ref found in the location.
  if (row.restoredRef.empty()) row.restoredRef = parts->ref;
}

}  // namespace

SourceRowModel RowFromSource(const SourceLocation& source) {
  SourceRowModel row;
  row.kind = KindOfSourceType(source.type);
  // Credentials are copied before the switch so that MoveUrlPasswordInto below sees the row's own
  // user first.
  if (row.kind == SourceKind::Dropbox || row.kind == SourceKind::OneDrive) row.accessToken = source.accessToken;
  if (row.kind == SourceKind::WebDav || row.kind == SourceKind::Svn) {
    row.userName = source.userName;
    row.password = source.password;
  }
  std::string urlUser, urlPassword;  // Web URL sources have no fields to keep them in
  switch (row.kind) {
    case SourceKind::Git:
      ReadGitSource(source, row);
      break;
    case SourceKind::Ftp:
      // The whole source is kept so host, port and other details survive. BuildSource reuses it
      // only while pathText still equals ShownFtpText of it.
      row.ftpSource = source;
      row.pathText = ShownFtpText(source);
      break;
    case SourceKind::WebDav:
    case SourceKind::Svn:
      row.pathText = MoveUrlPasswordInto(source.location, row.userName, row.password);
      break;
    case SourceKind::WebUrl:
      row.pathText = SplitUrlPassword(source.location, urlUser, urlPassword);
      break;
    // pathText stays empty, as validation and building never read it for Clipboard.
    case SourceKind::Clipboard:
      break;
    default:
      row.pathText = source.location;
  }
  return row;
}

void ForgetKindSettings(SourceRowModel& row) {
  row.accessToken.clear();
  row.userName.clear();
  row.password.clear();
  row.ftpSource.reset();
  row.restoredRef.clear();
  // The Git reference kind returns to the default branch kind.
  row.restoredRefKind = GIT_REF_BRANCH;
}

bool MovePathPasswordIntoSettings(SourceRowModel& row) {
  if (row.kind != SourceKind::WebDav && row.kind != SourceKind::Svn) return false;
  std::string shown = MoveUrlPasswordInto(row.pathText, row.userName, row.password);
  // An unchanged text means there was no user info to move.
  if (shown == row.pathText) return false;
  row.pathText = std::move(shown);
  return true;
}

BranchChoiceItems BranchChoiceOf(const SourceRowModel& row) {
  BranchChoiceItems choice{{"main", "master"}, 0};
  if (row.restoredRef.empty()) return choice;
  auto found = std::find(choice.items.begin(), choice.items.end(), row.restoredRef);
  // A reference not in the list is appended. For example, "dev" gives main, master, dev with
  // selected 2, while "master" selects 1.
  if (found == choice.items.end()) found = choice.items.insert(choice.items.end(), row.restoredRef);
  choice.selected = static_cast<size_t>(found - choice.items.begin());
  return choice;
}

}  // namespace Tarnwell
