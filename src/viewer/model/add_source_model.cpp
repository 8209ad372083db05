/*
 * Maps the source kinds that the Add/Edit Source dialog offers to choice entries, to browse button
 * states and to browse actions, and builds the source the dialog returns. The kind table is a
 * function-local static, so every lookup reads the same seven entries in the same order, and
 * choice indexes are positions in that table. AddSourceResult runs last, on the entries held when
 * OK is pressed.
 */
#include "viewer/model/add_source_model.h"

namespace Tarnwell {
namespace {

// FTP and SFTP share one connection record. A confirmed record for either kind satisfies both, and
// it keeps its own kind, which may be the other of the two.
bool IsFtpKind(int32_t type) { return type == FTP_SERVER || type == SFTP_SERVER; }

}  // namespace

const std::vector<AddSourceKind>& AddSourceKinds() {
  // The table is built on the first call. Its order is the order of the choice entries.
  static const std::vector<AddSourceKind> kinds = {
      {"Local Directory", LOCAL_PATH}, {"GitHub Repository", GITHUB_REPO}, {"Git Repository", GIT_REPO},
      {"FTP Server", FTP_SERVER},      {"SFTP Server", SFTP_SERVER},       {"Archive File", ARCHIVE_FILE},
      {"Web URL", WEB_URL},
  };
  return kinds;
}

int AddSourceChoiceIndexOf(int32_t type) {
  const std::vector<AddSourceKind>& kinds = AddSourceKinds();
  // A linear search where the first match wins. A kind with no entry, such as GITHUB_URL, falls
  // back to entry 0.
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].type == type) return static_cast<int>(i);
  return 0;
}

int32_t AddSourceTypeAfterChoice(int index, int32_t current) {
  const std::vector<AddSourceKind>& kinds = AddSourceKinds();
  // An index of -1, or of 7 and above, keeps the current kind.
  if (index < 0 || static_cast<size_t>(index) >= kinds.size()) return current;
  return kinds[static_cast<size_t>(index)].type;
}

AddSourceBrowseState AddSourceBrowseStateOf(int32_t type) {
  // The default is a disabled "Browse..." button with no hint. WEB_URL gets a hint but stays
  // disabled, and GITHUB_REPO and unknown kinds keep the default.
  AddSourceBrowseState state{false, "Browse...", ""};
  switch (type) {
    case LOCAL_PATH:
    case GIT_REPO:
      state.enabled = true;
      break;
    case FTP_SERVER:
    case SFTP_SERVER:
      state.enabled = true;
      state.label = "Configure...";
      break;
    case ARCHIVE_FILE:
      state.enabled = true;
      state.hint = "/path/to/archive.zip";
      break;
    case WEB_URL:
      state.hint = "https://example.com/project";
      break;
    default:
      break;
  }
  return state;
}

// Every kind enabled by AddSourceBrowseStateOf gets an action other than None here. WEB_URL,
// GitHub and unknown kinds get None.
AddSourceBrowse AddSourceBrowseOf(int32_t type) {
  switch (type) {
    case LOCAL_PATH: return AddSourceBrowse::Folder;
    case GIT_REPO: return AddSourceBrowse::GitFolder;
    case FTP_SERVER:
    case SFTP_SERVER: return AddSourceBrowse::FtpDialog;
    case ARCHIVE_FILE: return AddSourceBrowse::ArchiveFile;
    default: return AddSourceBrowse::None;
  }
}

std::string AddSourceExamplesText() {
  return "Examples:\n"
         "  Local: /projects/myapp\n"
         "  GitHub: https://github.com/user/repo\n"
         "  Git Branch: /projects/repo/.git (then enter branch name)\n"
         "  Git Tag: /projects/repo/.git (then enter tag name)\n"
         "  Git Commit: /projects/repo/.git (then enter commit hash)";
}

SourceLocation AddSourceResult(const AddSourceEntries& entries) {
  if (IsFtpKind(entries.sourceType) && IsFtpKind(entries.configured.type)) return entries.configured;
  SourceLocation result;
  // Only a source whose kind is unchanged starts from initial. A new kind starts from a default
  // SourceLocation, so editing a Local source into Git carries no old members over.
  if (entries.sourceType == entries.initial.type) {
    result = entries.initial;
    // This is an exact byte comparison, so adding only a trailing slash still clears the
    // repository fields.
    if (entries.location != entries.initial.location) {
      // These describe the old address; the providers would still read them.
      result.owner.clear();
      result.repo.clear();
      result.branch.clear();
      result.gitRepoPath.clear();
      result.gitRef.clear();
    }
  }
  result.type = entries.sourceType;
  result.location = entries.location;
  // With location "/projects/myapp" and an empty name, the display name becomes "/projects/myapp".
  result.displayName = entries.displayName.empty() ? entries.location : entries.displayName;
  return result;
}

}  // namespace Tarnwell
