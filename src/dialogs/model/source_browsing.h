#pragma once
#include <optional>
#include <string>

#include "dialogs/model/box_text.h"
#include "dialogs/model/source_kind.h"
#include "dialogs/model/source_row_model.h"
#include "records/source_location.h"

namespace Tarnwell {

// What a source row's Browse/Configure button and its "Refresh Branches" button decide.

// What the Browse/Configure button of a kind opens; None for the kinds whose button is disabled.
enum class BrowseAction { None, LocalFolder, GitFolder, FtpDialog, ArchiveFile, CredentialsDialog, FolderTokenDialog };
BrowseAction BrowseActionOf(SourceKind kind);

// Whether a row's path still means something after its kind changed to kind: an existing
// folder for a local folder or a Git repository, an existing file for an archive, a URL of
// the kind's scheme (without a login in it) for the web kinds; never for the kinds set up by
// their own dialogs.
bool PathSuitsKind(const std::string& path, SourceKind kind);

// Where a chooser opens for a row that holds path: that folder when it is one, else the
// nearest folder above it that exists (a file's own folder); "" when none does.
std::string ChooserStartFolder(const std::string& path);

inline constexpr const char* kLocalFolderChooserTitle = "Choose Directory";
inline constexpr const char* kGitFolderChooserTitle = "Choose Git Repository (.git folder)";
inline constexpr const char* kArchiveChooserTitle = "Choose Archive File";
inline constexpr const char* kArchiveChooserWildcard =
    "Archives (*.zip;*.7z;*.tar;*.tar.gz;*.tar.bz2;*.rar;*.gz;*.bz2;*.xz)|"
    "*.zip;*.7z;*.tar;*.tar.gz;*.tar.bz2;*.rar;*.gz;*.bz2;*.xz|All files (*.*)|*.*";

// The folder chooser's answer for a Git row. folder is the chosen path, or its ".git" folder
// when the chosen path holds ".git" nowhere (not even inside a name) and that folder exists.
// refusal is the warning to show, with the path box kept, when folder does not open as a
// repository.
struct GitFolderChoice {
  std::string folder;
  std::optional<BoxText> refusal;
};
GitFolderChoice CheckGitFolderChoice(const std::string& chosen);

// The outcome of listing the local branches of the repository at path: the box to show, and
// the branch choice's new items, selecting the entry equal to selected up to ASCII letter case,
// else the first. No items (a missing path, no repository, no branches): the choice keeps its
// entries and selection.
struct BranchRefresh {
  BoxText box;
  std::optional<BranchChoiceItems> choice;
};
BranchRefresh RefreshBranchList(const std::string& path, const std::string& selected);

// The description the FTP connection dialog starts from, whatever the row shows: FTP, no
// host, port 21, TLS off, passive on.
SourceLocation DefaultFtpDialogSource();

// What Configure opens the FTP connection dialog with: the row's own server (its protocol,
// host, port, user, remote path and name: the dialog's record while the row still shows it,
// else what its address says), never its password; DefaultFtpDialogSource for an empty row.
SourceLocation FtpDialogSourceOf(const SourceRowModel& row);

// After the dialog: a password left empty for the same server and user as before keeps the
// row's earlier password, since the dialog never shows it.
void KeepEarlierFtpPassword(SourceLocation& chosen, const std::optional<SourceLocation>& earlier);

// The texts of the URL and credentials dialog of a WebDAV or SVN row.
struct CredentialsDialogTexts {
  const char* title;
  const char* urlHint;  // the kind's path box hint
};
CredentialsDialogTexts CredentialsDialogOf(SourceKind kind);
inline constexpr const char* kOptionalFieldHint = "(optional)";

// The texts of the folder and access token dialog of a Dropbox or OneDrive row.
struct FolderTokenDialogTexts {
  const char* title;
  std::string tokenPageLine;  // where the service issues access tokens
};
FolderTokenDialogTexts FolderTokenDialogOf(SourceKind kind);
inline constexpr const char* kCloudFolderHint = "/  or  /Documents/MyProject";
inline constexpr const char* kAccessTokenHint = "Paste your OAuth2 access token here";

// The folder a Dropbox or OneDrive row takes from its dialog: the typed folder, "/" when empty.
std::string CloudFolderOrRoot(const std::string& folder);

}  // namespace Tarnwell
