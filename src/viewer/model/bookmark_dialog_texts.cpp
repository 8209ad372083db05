/*
 * Formats the lines, questions and error messages of the N-way bookmark manager and editor. A
 * source line is labelled by its kind, and a Git source is labelled further by its reference kind.
 */
#include "viewer/model/bookmark_dialog_texts.h"

namespace Tarnwell {
namespace {

std::string GitRefKindLabel(int32_t refKind) {
  switch (refKind) {
    case GIT_REF_BRANCH: return "Git Branch";
    case GIT_REF_TAG: return "Git Tag";
    case GIT_REF_COMMIT: return "Git Commit";
    default: return "Git";
  }
}

std::string SourceKindLabel(const SourceLocation& source) {
  switch (source.type) {
    case LOCAL_PATH: return "Local";
    case GITHUB_REPO:
    // Both GitHub kinds share one label.
    case GITHUB_URL: return "GitHub";
    // A Git source whose reference kind is none of the three shows as "[Git]".
    case GIT_REPO: return GitRefKindLabel(source.gitRefKind);
    case FTP_SERVER: return "FTP";
    case SFTP_SERVER: return "SFTP";
    case ARCHIVE_FILE: return "Archive";
    case WEB_URL: return "Web";
    default: return "?";
  }
}

}  // namespace

std::string BookmarkLine(const NWayBookmark& bookmark) {
  // The count is not made singular, so one source reads "(1 sources)".
  return bookmark.name + " (" + std::to_string(bookmark.sources.size()) + " sources)";
}

std::string BookmarkSourceLine(const SourceLocation& source) {
  std::string line = "[";
  line += SourceKindLabel(source);
  line += "] ";
  line += source.displayName;
  return line;
}

std::string DeleteBookmarkQuestion(const std::string& name) { return "Delete bookmark '" + name + "'?"; }

std::string BookmarkSaveFailedText(const std::string& path) {
  // An empty path stands for a configuration folder that could not be found, so this message
  // points at HOME rather than at a file.
  if (path.empty()) return "The bookmarks could not be saved: the configuration folder is unknown. Check that HOME is set.";
  return "The bookmarks could not be saved to " + path +
         ". Check that the folder can be written; the log says more.";
}

std::string BookmarkLoadFailedText(const std::string& path) {
  return "The bookmarks file " + path +
         " could not be read; the log says why. The bookmarks shown are those held before, and saving a change "
         "replaces the file.";
}

}  // namespace Tarnwell
