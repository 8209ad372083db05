/*
 * Checks rows before their sources are built. ValidateRow applies the admin policy first and
 * exempts the kinds whose path text is not checked. It then runs KindRuleFailure's per-kind rules
 * and adds the "Source n: " prefix. The Local and Archive File rules query the file system, Git
 * asks the repository cache, and the URL kinds only compare prefixes. ValidateRows stops at the
 * first failure.
 */
#include "dialogs/model/source_row_validation.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "dialogs/model/github_row_url.h"
#include "dialogs/model/source_kind_policy.h"
#include "sources/git_repository_cache.h"

namespace Tarnwell {
namespace {

// A case-sensitive prefix test; the first prefix that matches ends the search.
bool StartsWithAny(const std::string& text, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

struct PathStatus {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  std::string failure;  // why the status could not be read, when the path is not simply absent
};

// Uses the non-throwing overload, which follows symbolic links to their target.
PathStatus StatusOf(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  PathStatus result{status.type(), {}};
  // A not_found result is the plain absent case. Any other error, such as a permission failure,
  // keeps the system's text.
  if (error && status.type() != std::filesystem::file_type::not_found) result.failure = error.message();
  return result;
}

// The failure of a rule, or nothing; the message without its "Source n: " prefix.
std::optional<std::string> KindRuleFailure(const SourceRowModel& row) {
  const std::string& text = row.pathText;
  switch (row.kind) {
    case SourceKind::Local:
    case SourceKind::ArchiveFile: {
      bool local = row.kind == SourceKind::Local;
      PathStatus status = StatusOf(text);
      // The failure is checked before the type, so a path whose status cannot be read is not
      // reported as missing.
      if (!status.failure.empty()) return "Cannot access path: " + status.failure;
      if (status.type == std::filesystem::file_type::not_found)
        return local ? "Directory does not exist" : "Archive file does not exist";
      bool directory = status.type == std::filesystem::file_type::directory;
      // For example, a Local row naming a file gives "Path is not a directory". Any non-directory
      // type, including special files, passes the Archive File rule.
      if (local && !directory) return "Path is not a directory";
      if (!local && directory) return "Path is a directory, not an archive file";
      return std::nullopt;
    }
    case SourceKind::GitHub:
      if (!IsAcceptedGitHubRowUrl(text)) return "Invalid GitHub URL";
      return std::nullopt;
    case SourceKind::Git:
      // The repository is checked before the branch, so a bad path with no branch reports the
      // repository message.
      if (!GitRepositoryCache::IsRepository(text)) return "Not a valid Git repository";
      if (!row.branch) return "Please select a branch";
      return std::nullopt;
    case SourceKind::Ftp:
      if (!StartsWithAny(text, {"ftp://", "ftps://", "sftp://"}))
        return "Invalid FTP URL (must start with ftp://, ftps://, or sftp://)";
      return std::nullopt;
    case SourceKind::WebUrl:
      if (!StartsWithAny(text, {"http://", "https://"})) return "Web URL must start with http:// or https://";
      return std::nullopt;
    case SourceKind::WebDav:
      if (!StartsWithAny(text, {"http://", "https://"})) return "WebDAV URL must start with http:// or https://";
      return std::nullopt;
    case SourceKind::Svn:
      if (!StartsWithAny(text, {"svn://", "svn+ssh://", "http://", "https://", "file://"}))
        return "SVN URL must start with svn://, svn+ssh://, http://, https://, or file://";
      return std::nullopt;
    // Only S3 reaches this case with a path to check: Clipboard, Dropbox and OneDrive returned
    // earlier, so S3 gets the empty check alone.
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> ValidateRow(const SourceRowModel& row, size_t number, const AdminPolicy& policy) {
  // The policy message carries no "Source n: " prefix.
  if (std::optional<std::string> blocked = BlockedKindMessage(row.kind, policy)) return blocked;
  // These rows pass even with an empty path; Dropbox and OneDrive later build "/" from it.
  if (row.kind == SourceKind::Clipboard || row.kind == SourceKind::Dropbox || row.kind == SourceKind::OneDrive)
    return std::nullopt;
  std::string prefix = "Source " + std::to_string(number) + ": ";
  if (row.pathText.empty()) return prefix + "Path cannot be empty";
  if (std::optional<std::string> failure = KindRuleFailure(row)) return prefix + *failure;
  return std::nullopt;
}

bool ValidateRows(const std::vector<SourceRowModel>& rows, const AdminPolicy& policy, std::string& message) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows after the first failing one are never checked.
    if (std::optional<std::string> failure = ValidateRow(rows[i], i + 1, policy)) {
      message = *failure;
      return false;
    }
  }
  return true;
}

}  // namespace Tarnwell
