#include "sources/local_folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/logger.h"
#include "platform/file_time.h"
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

// What reading one folder gives, in the order of its entries.
struct FolderEntries {
  int openError = 0;  // the folder could not be opened: its errno
  std::vector<FileInfo> files;
  std::vector<std::string> subfolders;  // relative to the root, to be walked
  // Links met, each with the number of files listed before it in this folder.
  std::vector<std::pair<size_t, std::string>> skippedLinks;
  std::exception_ptr failure;  // reading the entries failed
};

// Reads the entries of one folder (any thread may); nothing is reported from here.
class FolderReader {
 public:
  FolderReader(const std::string& root, const CompiledFilterRules& rules, bool recursive)
      : root_(root), base_(root == "/" ? "" : root), rules_(rules), recursive_(recursive) {}

  // The path of a folder relative to the root, empty for the root itself.
  std::string FolderPath(const std::string& folder) const { return folder.empty() ? root_ : base_ + "/" + folder; }

  // folder is relative to the root, empty for the root itself.
  FolderEntries Read(const std::string& folder) const {
    FolderEntries entries;
    try {
      ReadInto(folder, entries);
    } catch (...) {
      entries.failure = std::current_exception();
    }
    return entries;
  }

 private:
  void ReadInto(const std::string& folder, FolderEntries& entries) const {
    const std::string folderPath = FolderPath(folder);
    FolderHandle dir = OpenFolder(folderPath, entries.openError);
    if (!dir) return;
    entries.openError = 0;
    const std::string childPrefix = folder.empty() ? "" : folder + "/";
    const int fd = ::dirfd(dir.get());
    while (dirent* entry = NextEntry(dir.get(), folderPath)) {
      if (IsDotOrDotDot(entry->d_name)) continue;
      try {
        HandleEntry(fd, *entry, childPrefix, entries);
      } catch (...) {
        // One entry that cannot be handled is left out; the walk goes on.
      }
    }
  }

  void HandleEntry(int fd, const dirent& entry, const std::string& childPrefix, FolderEntries& entries) const {
    struct stat st;
    bool haveStat = false;
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
      if (::fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
      haveStat = true;
      type = TypeFromMode(st.st_mode);
    }
    if (type == DT_LNK) {
      entries.skippedLinks.emplace_back(entries.files.size(), base_ + "/" + childPrefix + entry.d_name);
    } else if (type == DT_DIR) {
      std::string relative = childPrefix + entry.d_name;
      if (recursive_ && !rules_.ExcludesFolder(entry.d_name, relative)) entries.subfolders.push_back(std::move(relative));
    } else if (type == DT_REG) {
      std::string relative = childPrefix + entry.d_name;
      if (!rules_.Passes(relative)) return;
      if (!haveStat) haveStat = ::fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
      FileInfo& info = entries.files.emplace_back();
      info.name = entry.d_name;
      info.fullPath = base_ + "/" + relative;
      info.relativePath = std::move(relative);
      if (haveStat) {  // a file whose status cannot be read is still listed, with 0 size and time
        info.size = st.st_size;
        info.lastWriteTime = FileTimeFromStat(st);
        info.device = st.st_dev;
        info.inode = st.st_ino;
      }
    }
  }

  const std::string& root_;
  const std::string base_;  // root_ without a lone "/", so base_ + "/" + relative is the path
  const CompiledFilterRules& rules_;
  const bool recursive_;  // false: the subfolders of the root are not entered
};

// The walk: the calling thread takes the folders in walk order and reports; helper threads,
// started once there are folders to spare, read queued folders ahead of it. A folder no
// helper has taken yet is read by the calling thread itself, so the walk never waits for a
// folder nobody reads.
class FolderWalk {
 public:
  FolderWalk(const std::string& root, std::vector<FileInfo>& files, const CompiledFilterRules& rules,
             bool recursive, const ProgressCallback& progress, const std::atomic<char>* cancel, size_t helpers)
      : reader_(root, rules, recursive), files_(files), progress_(progress), cancel_(cancel), helperCount_(helpers) {}

  ~FolderWalk() { StopHelpers(); }

  void Run() {
    std::vector<size_t> pending{AddSlot("")};  // slots still to take, the next one last
    while (!pending.empty() && !Cancelled()) {
      const size_t slot = pending.back();
      pending.pop_back();
      std::string folder;
      std::vector<size_t> children;
      FolderEntries entries = Take(slot, folder, children);
      Deliver(folder, entries);
      pending.insert(pending.end(), children.rbegin(), children.rend());  // visit in listing order
      if (pending.size() >= 2) StartHelpers();
    }
  }

 private:
  enum class SlotState { kQueued, kReading, kDone };
  struct Slot {
    std::string folder;  // relative to the root
    SlotState state = SlotState::kQueued;
    FolderEntries entries;
    std::vector<size_t> children;  // the slots of its subfolders, in listing order
  };

  bool Cancelled() const { return cancel_ != nullptr && cancel_->load() != 0; }

  // Queues a folder; under mutex_ unless no helper runs yet.
  size_t AddSlot(std::string folder) {
    slots_.emplace_back().folder = std::move(folder);
    queue_.push_back(slots_.size() - 1);
    return slots_.size() - 1;
  }

  // Reads the slot's folder, the slot being marked kReading by the caller.
  void ReadSlot(size_t index, std::unique_lock<std::mutex>& lock) {
    const std::string folder = slots_[index].folder;
    lock.unlock();
    FolderEntries entries = reader_.Read(folder);
    lock.lock();
    Slot& slot = slots_[index];
    for (std::string& subfolder : entries.subfolders) slot.children.push_back(AddSlot(std::move(subfolder)));
    entries.subfolders.clear();
    slot.entries = std::move(entries);
    slot.state = SlotState::kDone;
    slotDone_.notify_all();
    if (!queue_.empty()) workQueued_.notify_all();
  }

  // The entries of a slot, read here when no helper has taken it, waited for when one has.
  FolderEntries Take(size_t index, std::string& folder, std::vector<size_t>& children) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (slots_[index].state == SlotState::kQueued) {
      slots_[index].state = SlotState::kReading;
      ReadSlot(index, lock);
    }
    slotDone_.wait(lock, [&] { return slots_[index].state == SlotState::kDone; });
    Slot& slot = slots_[index];
    folder = std::move(slot.folder);
    children = std::move(slot.children);
    return std::move(slot.entries);
  }

  void HelperLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      workQueued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      const size_t index = queue_.front();
      queue_.pop_front();
      if (slots_[index].state != SlotState::kQueued || Cancelled()) continue;
      slots_[index].state = SlotState::kReading;
      ReadSlot(index, lock);
    }
  }

  void StartHelpers() {
    if (helpersStarted_) return;
    helpersStarted_ = true;
    for (size_t i = 0; i < helperCount_; ++i) {
      try {
        helpers_.emplace_back([this] { HelperLoop(); });
      } catch (const std::system_error&) {
        break;  // the calling thread reads what no helper takes
      }
    }
  }

  void StopHelpers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    workQueued_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
  }

  // Reports and lists one folder's entries as the walk meets them.
  void Deliver(const std::string& folder, FolderEntries& entries) {
    if (entries.failure) {
      StopHelpers();
      std::rethrow_exception(entries.failure);
    }
    if (entries.openError != 0) {
      ReportUnreadableFolder(reader_.FolderPath(folder), entries.openError);
      return;
    }
    size_t link = 0;
    for (size_t i = 0; i <= entries.files.size(); ++i) {
      for (; link < entries.skippedLinks.size() && entries.skippedLinks[link].first == i; ++link)
        ReportSafely("Skipped symlink: " + entries.skippedLinks[link].second);
      if (i == entries.files.size()) break;
      files_.push_back(std::move(entries.files[i]));
      if (files_.size() % 100 == 0) ReportSafely("Scanning... " + std::to_string(files_.size()) + " files found");
    }
  }

  // A callback that throws costs only its message.
  void ReportSafely(const std::string& text) {
    try {
      Report(progress_, text, -1);
    } catch (...) {
    }
  }

  void ReportUnreadableFolder(const std::string& path, int error) {
    const std::string text = UnreadableFolderText(path, error);
    Logger::Instance().Warning("LocalFileProvider: " + text);
    ReportSafely(text);
  }

  FolderReader reader_;
  std::vector<FileInfo>& files_;
  const ProgressCallback& progress_;
  const std::atomic<char>* cancel_;  // may be null
  const size_t helperCount_;

  std::mutex mutex_;  // guards slots_, queue_ and stopping_ once helpers run
  std::condition_variable slotDone_;
  std::condition_variable workQueued_;
  std::deque<Slot> slots_;    // every folder met, by index
  std::deque<size_t> queue_;  // slots waiting for a reader; taken ones are passed over
  bool stopping_ = false;
  bool helpersStarted_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace

void WalkLocalFolder(const std::string& root, std::vector<FileInfo>& files, const CompiledFilterRules& rules,
                     bool recursive, const ProgressCallback& progress, const std::atomic<char>* cancel,
                     size_t helpers) {
  FolderWalk(root, files, rules, recursive, progress, cancel, helpers).Run();
}

std::string UnreadableFolderText(const std::string& path, int error) {
  return "Cannot read folder: " + path + " (" + std::strerror(error) + ")";
}

}  // namespace Tarnwell
