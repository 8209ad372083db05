#pragma once
#include <mutex>
#include <string>
#include <utility>

namespace Tarnwell {

// How long an OnDemandTempFolder's folder lives.
enum class TempFolderLifetime {
  Owner,    // in the shared temp folder, removed when the owner is destroyed
  Process,  // inside the process's temp folder (ProcessTempFolder), removed at process exit,
            // so files handed out stay readable after their owner is gone
};

// A private temp folder (mode 0700, MakePrivateTempFolder) that one owner, such as a
// provider, creates on first use.
// Path() may be called from several threads at once: the folder is created once.
class OnDemandTempFolder {
 public:
  // prefix names the folder, e.g. "twl_archive_" -> $TMPDIR/twl_archive_Ab3xQ9.
  explicit OnDemandTempFolder(std::string prefix, TempFolderLifetime lifetime = TempFolderLifetime::Owner)
      : prefix_(std::move(prefix)), lifetime_(lifetime) {}
  ~OnDemandTempFolder();
  OnDemandTempFolder(const OnDemandTempFolder&) = delete;
  OnDemandTempFolder& operator=(const OnDemandTempFolder&) = delete;

  // The folder, created by the first call that needs it; empty when it cannot be created
  // (a later call tries again).
  std::string Path();

  // The folder when an earlier Path() made it; else empty, and nothing is created.
  std::string ExistingPath();

 private:
  const std::string prefix_;
  const TempFolderLifetime lifetime_;
  std::mutex mutex_;
  std::string path_;  // empty until created; then set once
};

}  // namespace Tarnwell
