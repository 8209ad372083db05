/*
 * Decides what a source row's Browse, Configure and "Refresh Branches" buttons do. BrowseActionOf
 * picks the dialog for each kind. PathSuitsKind judges whether a typed path survives a change of
 * kind, and ChooserStartFolder finds where a chooser opens. The Git helpers test repositories
 * through GitRepositoryCache and return BoxText for the window to show. FtpDialogSourceOf clears
 * the password before the dialog opens, and KeepEarlierFtpPassword restores it afterwards for the
 * same server and user.
 */
#include "dialogs/model/source_browsing.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "dialogs/model/ftp_url_source.h"
#include "platform/ascii_text.h"
#include "sources/git_repository_cache.h"

namespace Tarnwell {

bool PathSuitsKind(const std::string& path, SourceKind kind) {
  // The error_code overloads make a filesystem failure, such as a denied permission, count as
  // false instead of throwing.
  std::error_code error;
  // A URL of one of the schemes, with something after the scheme and no login in it: a user
  // name or password never follows a row to another kind.
  auto startsWith = [&](std::initializer_list<const char*> prefixes) {
    const std::string lower = AsciiLower(path);
    for (const std::string prefix : prefixes) {
      if (!lower.starts_with(prefix) || lower.size() == prefix.size()) continue;
      const size_t hostStart = prefix.find("://") + 3;
      const std::string authority = lower.substr(hostStart, lower.find('/', hostStart) - hostStart);
      return authority.find('@') == std::string::npos;
    }
    return false;
  };
  switch (kind) {
    case SourceKind::Local:
    case SourceKind::Git:
      // Both kinds need an existing directory; an empty path is refused before the filesystem is
      // asked.
      return !path.empty() && std::filesystem::is_directory(path, error);
    case SourceKind::ArchiveFile:
      return !path.empty() && std::filesystem::is_regular_file(path, error);
    case SourceKind::GitHub:
      return startsWith({"https://github.com/", "http://github.com/"});
    case SourceKind::WebUrl:
    case SourceKind::WebDav:
      return startsWith({"https://", "http://"});
    case SourceKind::Svn:
      return startsWith({"https://", "http://", "svn://"});
    case SourceKind::S3Bucket:
      return startsWith({"s3://"});
    case SourceKind::Ftp:
    case SourceKind::Clipboard:
    case SourceKind::Dropbox:
    case SourceKind::OneDrive:
      // These kinds are set up by their own dialogs, so a carried-over path never suits them.
      break;
  }
  return false;
}

std::string ChooserStartFolder(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "";
  std::error_code error;
  // Walks up from the lexically normalised path: "/home/u/notes.txt", a file, yields "/home/u". A
  // relative path runs out at an empty parent, which ends the loop.
  for (fs::path folder = fs::path(path).lexically_normal(); !folder.empty(); folder = folder.parent_path()) {
    if (fs::is_directory(folder, error)) return folder.string();
    // The root is its own parent, so this stops the walk there instead of looping forever.
    if (folder == folder.parent_path()) break;
  }
  return "";
}
namespace {

constexpr const char* kInfoCaption = "Info";

}  // namespace

BrowseAction BrowseActionOf(SourceKind kind) {
  switch (kind) {
    case SourceKind::Local:
      return BrowseAction::LocalFolder;
    case SourceKind::Git:
      return BrowseAction::GitFolder;
    case SourceKind::Ftp:
      return BrowseAction::FtpDialog;
    case SourceKind::ArchiveFile:
      return BrowseAction::ArchiveFile;
    case SourceKind::WebDav:
    case SourceKind::Svn:
      return BrowseAction::CredentialsDialog;
    case SourceKind::Dropbox:
    case SourceKind::OneDrive:
      return BrowseAction::FolderTokenDialog;
    default:
      return BrowseAction::None;
  }
}

GitFolderChoice CheckGitFolderChoice(const std::string& chosen) {
  GitFolderChoice choice{chosen, std::nullopt};
  // Any ".git" substring, even one inside "my.gitrepo", keeps the chosen path unchanged.
  if (chosen.find(".git") == std::string::npos) {
    const std::string gitFolder = (std::filesystem::path(chosen) / ".git").string();
    std::error_code error;
    if (std::filesystem::is_directory(gitFolder, error)) choice.folder = gitFolder;
  }
  // The check uses the possibly replaced folder, so picking a work tree whose ".git" folder exists
  // passes.
  if (!GitRepositoryCache::IsRepository(choice.folder)) {
    choice.refusal = BoxText{"Selected directory is not a valid Git repository.\n\nPlease select the .git folder.",
                             "Invalid Git Repository", BoxIcon::Warning};
  }
  return choice;
}

BranchRefresh RefreshBranchList(const std::string& path, const std::string& selected) {
  if (path.empty()) return {{"Please enter a Git repository path first", kInfoCaption, BoxIcon::Information}, {}};
  if (!GitRepositoryCache::IsRepository(path)) {
    return {{"Not a valid Git repository!\n\nMake sure the path points to a .git directory.", "Error",
             BoxIcon::Error},
            {}};
  }
  std::vector<std::string> names;
  {
    GitRepositoryCache cache;
    names = cache.ListBranches(path);
  }
  if (names.empty()) return {{"No branches found in repository", kInfoCaption, BoxIcon::Information}, {}};

  // The first branch is selected unless a name matches selected regardless of ASCII case: "Main"
  // against {"dev", "main"} selects 1.
  BranchChoiceItems choice{std::move(names), 0};
  const std::string wanted = AsciiLower(selected);
  for (size_t i = 0; i < choice.items.size(); ++i) {
    if (AsciiLower(choice.items[i]) == wanted) {
      choice.selected = i;
      break;
    }
  }
  return {{"Found " + std::to_string(choice.items.size()) + " branches", "Success", BoxIcon::Information},
          std::move(choice)};
}

SourceLocation DefaultFtpDialogSource() {
  SourceLocation source;
  source.type = FTP_SERVER;
  source.ftpPort = 21;
  source.useTls = false;
  source.passive = true;
  return source;
}

SourceLocation FtpDialogSourceOf(const SourceRowModel& row) {
  if (row.pathText.empty()) return DefaultFtpDialogSource();
  // The row's own record is used only while the row still shows exactly its text; an edited
  // address is parsed again with FtpSourceFromUrl.
  const bool recordShown = row.ftpSource && ShownFtpText(*row.ftpSource) == row.pathText;
  SourceLocation source = recordShown ? *row.ftpSource : FtpSourceFromUrl(row.pathText);
  // The password is cleared on both paths, so the dialog never receives it.
  source.ftpPassword.clear();
  return source;
}

void KeepEarlierFtpPassword(SourceLocation& chosen, const std::optional<SourceLocation>& earlier) {
  // A password typed in the dialog wins, and without an earlier record there is nothing to keep.
  if (!chosen.ftpPassword.empty() || !earlier) return;
  // The remote path and the name are not compared, so choosing another folder on the same server
  // and user still keeps the password.
  if (chosen.type == earlier->type && chosen.ftpHost == earlier->ftpHost && chosen.ftpPort == earlier->ftpPort &&
      chosen.ftpUser == earlier->ftpUser) {
    chosen.ftpPassword = earlier->ftpPassword;
  }
}

CredentialsDialogTexts CredentialsDialogOf(SourceKind kind) {
  // Every kind other than Svn gets the WebDAV texts.
  if (kind == SourceKind::Svn) return {"Configure SVN Source", SetupOf(SourceKind::Svn).hint};
  return {"Configure WebDAV Source", SetupOf(SourceKind::WebDav).hint};
}

FolderTokenDialogTexts FolderTokenDialogOf(SourceKind kind) {
  // Every kind other than OneDrive gets the Dropbox texts.
  if (kind == SourceKind::OneDrive) {
    return {"Configure OneDrive Source", "Get your access token from https://portal.azure.com (Microsoft Graph)"};
  }
  return {"Configure Dropbox Source", "Get your access token from https://www.dropbox.com/developers/apps"};
}

std::string CloudFolderOrRoot(const std::string& folder) { return folder.empty() ? "/" : folder; }

}  // namespace Tarnwell
