#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/source_kind.h"
#include "records/source_location.h"

namespace Tarnwell {

// What one row of the source input panel holds, apart from its controls: the values the
// window copies from its controls (kind, path text, branch) and the row's private settings.
struct SourceRowModel {
  SourceKind kind = SourceKind::Local;
  std::string pathText;               // the path, URL or folder, as UTF-8 or the bytes it was given
  std::optional<std::string> branch;  // Git: the branch choice's selected text; nothing without one
  // Private settings, shown only in the row's configuration dialogs.
  std::string accessToken;  // Dropbox / OneDrive
  std::string userName;     // WebDAV / SVN
  std::string password;     // WebDAV / SVN
  // FTP: the whole description from the connection dialog or from a restored source (host,
  // port, user, password, folder, TLS, passive). It stands for the row while pathText is
  // still the address it shows (ShownFtpText); an edited address is read on its own.
  std::optional<SourceLocation> ftpSource;
  // Git: the reference a restored source named and its GitRefKind, kept while the branch
  // choice still selects it.
  std::string restoredRef;
  int32_t restoredRefKind = GIT_REF_BRANCH;
};

// The row that shows source (what a new row takes from the description it is built for):
// the kind of its type, the private settings of the same names, and as path text
//   Git: gitRepoPath (or, when that is empty, the path of a "git://path#ref" location), with
//        gitRef (or the location's ref) and gitRefKind as the restored reference;
//   FTP: the address without user info (ShownFtpText), the whole source kept;
//   WebDAV, SVN, Web URL: the location with a "user:password@" part removed; WebDAV and SVN
//        rows without a user name of their own take that user and password;
//   Clipboard: nothing (the clipboard is read again when the sources are built);
//   others: the location.
// Only the credentials of the row's own kind are taken: the access token for Dropbox and
// OneDrive, the user name and password for WebDAV and SVN.
SourceRowModel RowFromSource(const SourceLocation& source);

// What a row forgets when its kind changes: the settings that belong to the kind it had (user
// name, password, access token, the FTP description, the restored Git reference). A
// credential is never handed on to a service of another kind.
void ForgetKindSettings(SourceRowModel& row);

// A WebDAV or SVN row whose path text holds "user:password@": the password (and that user, when
// the row has none of its own) moves into the row's settings and the path text keeps the URL
// without it. True when the path text changed.
bool MovePathPasswordIntoSettings(SourceRowModel& row);

// The branch choice of a Git row: "main" and "master", then the restored reference when it is
// neither; selected is the restored reference's position, else 0.
struct BranchChoiceItems {
  std::vector<std::string> items;
  size_t selected = 0;
};
BranchChoiceItems BranchChoiceOf(const SourceRowModel& row);

}  // namespace Tarnwell
