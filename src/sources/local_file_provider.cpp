#include "sources/local_file_provider.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/logger.h"
#include "platform/file_time.h"
#include "platform/path_checks.h"
#include "sources/filter_rules.h"

namespace Tarnwell {
namespace {

struct FolderCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using FolderHandle = std::unique_ptr<DIR, FolderCloser>;

[[noreturn]] void ThrowWalkError(const std::string& what, const std::string& path, int error) {
  throw std::filesystem::filesystem_error("LocalFileProvider: " + what, path,
                                          std::error_code(error, std::generic_category()));
}

// Failures that another attempt cannot mend: no permission, or gone since it was listed.
bool IsLastingOpenError(int error) {
  return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR;
}

// Opens a folder, trying once more when the first attempt fails for another reason than
// a lasting one. On failure error holds errno.
FolderHandle OpenFolder(const std::string& path, int& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    FolderHandle dir(::opendir(path.c_str()));
    if (dir) return dir;
    error = errno;
    if (IsLastingOpenError(error)) break;
  }
  return nullptr;
}

// The next entry of a folder, null at its end. A failing read is tried once more; a second
// failure in a row throws.
dirent* NextEntry(DIR* dir, const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry || errno == 0) return entry;
    if (attempt == 1) ThrowWalkError("cannot read folder", path, errno);
  }
}

bool IsDotOrDotDot(const char* name) { return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])); }

unsigned char TypeFromMode(mode_t mode) {
  if (S_ISLNK(mode)) return DT_LNK;
  if (S_ISDIR(mode)) return DT_DIR;
  if (S_ISREG(mode)) return DT_REG;
  return DT_UNKNOWN;
}

// One walk of a folder tree: folders are read one at a time (one descriptor open), each
// entry costs at most one stat (none for folders and links whose type the folder gives).
class FolderWalk {
 public:
  FolderWalk(const std::string& root, std::vector<FileInfo>& files, const CompiledFilterRules& rules,
             bool recursive, const ProgressCallback& progress, const std::atomic<char>* cancel)
      : root_(root),
        base_(root == "/" ? "" : root),
        files_(files),
        rules_(rules),
        recursive_(recursive),
        progress_(progress),
        cancel_(cancel) {}

  void Run() {
    std::vector<std::string> pending{""};  // folders still to read, relative to the root
    while (!pending.empty() && !(cancel_ != nullptr && cancel_->load() != 0)) {
      std::string folder = std::move(pending.back());
      pending.pop_back();
      size_t firstChild = pending.size();
      ReadFolder(folder, pending);
      std::reverse(pending.begin() + firstChild, pending.end());  // visit in listing order
    }
  }

 private:
  // Handles the entries of one folder, adding its subfolders to pending. A folder that
  // cannot be opened is reported once and passed over; the walk goes on.
  void ReadFolder(const std::string& folder, std::vector<std::string>& pending) {
    const bool isRoot = folder.empty();
    const std::string folderPath = isRoot ? root_ : base_ + "/" + folder;
    int error = 0;
    FolderHandle dir = OpenFolder(folderPath, error);
    if (!dir) {
      ReportUnreadableFolder(folderPath, error);
      return;
    }
    const std::string childPrefix = isRoot ? "" : folder + "/";
    const int fd = ::dirfd(dir.get());
    while (dirent* entry = NextEntry(dir.get(), folderPath)) {
      if (IsDotOrDotDot(entry->d_name)) continue;
      try {
        HandleEntry(fd, *entry, childPrefix, pending);
      } catch (...) {
        // One entry that cannot be handled is left out; the walk goes on.
      }
    }
  }

  void ReportUnreadableFolder(const std::string& path, int error) {
    const std::string text = UnreadableFolderText(path, error);
    Logger::Instance().Warning("LocalFileProvider: " + text);
    Report(progress_, text, -1);
  }

  void HandleEntry(int fd, const dirent& entry, const std::string& childPrefix, std::vector<std::string>& pending) {
    struct stat st;
    bool haveStat = false;
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
      if (::fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
      haveStat = true;
      type = TypeFromMode(st.st_mode);
    }
    if (type == DT_LNK) {
      Report(progress_, "Skipped symlink: " + base_ + "/" + childPrefix + entry.d_name, -1);
    } else if (type == DT_DIR) {
      std::string relative = childPrefix + entry.d_name;
      if (recursive_ && !rules_.ExcludesFolder(entry.d_name, relative)) pending.push_back(std::move(relative));
    } else if (type == DT_REG) {
      std::string relative = childPrefix + entry.d_name;
      if (!rules_.Passes(relative)) return;
      if (!haveStat) haveStat = ::fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
      AddFile(entry.d_name, std::move(relative), haveStat ? &st : nullptr);
    }
  }

  void AddFile(const char* name, std::string relative, const struct stat* st) {
    FileInfo& info = files_.emplace_back();
    info.name = name;
    info.fullPath = base_ + "/" + relative;
    info.relativePath = std::move(relative);
    if (st) {  // a file whose status cannot be read is still listed, with 0 size and time
      info.size = st->st_size;
      info.lastWriteTime = FileTimeFromStat(*st);
      info.device = st->st_dev;
      info.inode = st->st_ino;
    }
    if (files_.size() % 100 == 0)
      Report(progress_, "Scanning... " + std::to_string(files_.size()) + " files found", -1);
  }

  const std::string& root_;
  const std::string base_;  // root_ without a lone "/", so base_ + "/" + relative is the path
  std::vector<FileInfo>& files_;
  const CompiledFilterRules& rules_;
  const bool recursive_;  // false: the subfolders of the root are not entered
  const ProgressCallback& progress_;
  const std::atomic<char>* cancel_;  // may be null
};

// True when location is a folder (links followed), false when it is missing or not a
// folder; any other failure of the test throws.
bool IsExistingFolder(const std::string& location) {
  struct stat st;
  if (::stat(location.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  ThrowWalkError("cannot test folder", location, errno);
}

// The folder path with trailing slashes removed ("/" stays "/").
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<FileInfo> LocalFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                   ProgressCallback progress) {
  if (source.type != LOCAL_PATH) return {};
  if (!IsExistingFolder(source.location)) {
    Logger::Instance().Warning("LocalFileProvider: Directory not found: " + source.location);
    Report(progress, "Directory not found: " + source.location, 0);
    return {};
  }
  Report(progress, "Scanning: " + source.displayName, 10);
  std::vector<FileInfo> files;
  ScanFolder(WithoutTrailingSlashes(source.location), files, CompiledFilterRules(options.filters), options.recursive,
             progress, options.cancel);
  Report(progress, "Found " + std::to_string(files.size()) + " files", 100);
  return files;
}

void LocalFileProvider::ScanFolder(const std::string& root, std::vector<FileInfo>& files,
                                   const CompiledFilterRules& rules, bool recursive,
                                   const ProgressCallback& progress, const std::atomic<char>* cancel) {
  FolderWalk(root, files, rules, recursive, progress, cancel).Run();
}

std::string UnreadableFolderText(const std::string& path, int error) {
  return "Cannot read folder: " + path + " (" + std::strerror(error) + ")";
}

std::string LocalFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  const std::string& root = source.location;
  // The listed case, joined without parsing both into path components (the content check
  // asks once per file); anything else as std::filesystem::path joins it.
  if (root.empty() || relativePath.empty() || relativePath.front() == '/')
    return (std::filesystem::path(root) / relativePath).string();
  return JoinPath(root, relativePath);
}

}  // namespace Tarnwell
