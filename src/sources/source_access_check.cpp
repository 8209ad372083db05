/*
 * Tests whether a local folder, Git repository or archive source can be opened before a
 * comparison, returning a readable reason or an empty string. Other source types pass untested.
 */
#include "sources/source_access_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "sources/archive_reader.h"
#include "sources/git_repository_cache.h"
#include "sources/local_file_provider.h"

namespace Tarnwell {
namespace {

std::string LocalFolderError(const std::string& location) {
  struct stat st;
  // stat follows links, so a link to a folder passes.
  if (::stat(location.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "Directory not found: " + location;
  DIR* dir = ::opendir(location.c_str());
  // errno is passed on at once, while it still holds opendir's reason.
  if (!dir) return UnreadableFolderText(location, errno);
  ::closedir(dir);
  return {};
}

std::string GitError(const SourceLocation& source) {
  if (!GitRepositoryCache::IsRepository(source.gitRepoPath))
    return "Error: cannot open Git repository " + source.gitRepoPath;
  // The ref is resolved only once the path is known to be a repository, using a freshly made cache
  // object.
  if (!GitRepositoryCache().ResolvesRef(source))
    return "Error: cannot resolve ref " + source.gitRef + " in " + source.gitRepoPath;
  return {};
}

std::string ArchiveError(const SourceLocation& source) {
  ArchiveReader reader;
  if (reader.Open(source.location, source.archivePassword)) return {};
  return "Error: cannot open archive " + source.location + " (" + reader.LastError() + ")";
}

}  // namespace

std::string SourceAccessError(const SourceLocation& source) {
  switch (source.type) {
    case LOCAL_PATH: return LocalFolderError(source.location);
    case GIT_REPO: return GitError(source);
    case ARCHIVE_FILE: return ArchiveError(source);
    default: return {};
  }
}

}  // namespace Tarnwell
