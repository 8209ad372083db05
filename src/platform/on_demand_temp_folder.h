#pragma once
#include <mutex>
#include <string>
#include <utility>

namespace Tarnwell {

// A private temp folder (mode 0700, MakePrivateTempFolder) that one owner, such as a
// provider, creates on first use and removes with everything in it on destruction.
// Path() may be called from several threads at once: the folder is created once.
class OnDemandTempFolder {
 public:
  // prefix names the folder, e.g. "twl_archive_" -> $TMPDIR/twl_archive_Ab3xQ9.
  explicit OnDemandTempFolder(std::string prefix) : prefix_(std::move(prefix)) {}
  ~OnDemandTempFolder();
  OnDemandTempFolder(const OnDemandTempFolder&) = delete;
  OnDemandTempFolder& operator=(const OnDemandTempFolder&) = delete;

  // The folder, created by the first call that needs it; empty when it cannot be created
  // (a later call tries again).
  std::string Path();

 private:
  const std::string prefix_;
  std::mutex mutex_;
  std::string path_;  // empty until created; then set once
};

}  // namespace Tarnwell
