/*
 * Creates uniquely named private folders under $TMPDIR or /tmp through mkdtemp, and deletes folder
 * trees. One such folder per process lives in a function-local static owner. The owner creates it
 * on the first call and deletes it with its contents when static objects are destroyed at exit.
 */
#include "platform/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace Tarnwell {
namespace {

class ProcessTempFolderOwner {
 public:
  const std::string& Path() {
    // call_once lets concurrent first calls create only one folder. A failed creation still counts
    // as done, so the path stays empty for the rest of the process.
    std::call_once(once_, [this] { path_ = MakePrivateTempFolder("twl_"); });
    return path_;
  }
  ~ProcessTempFolderOwner() {
    if (!path_.empty()) RemoveTree(path_);
  }

 private:
  std::once_flag once_;
  std::string path_;
};

}  // namespace

std::string SystemTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/') return tmp;
  return "/tmp";
}

std::string MakePrivateTempFolder(const std::string& prefix) { return MakePrivateFolderIn(SystemTempFolder(), prefix); }

std::string MakePrivateFolderIn(const std::string& parent, const std::string& prefix) {
  if (parent.empty()) return {};
  // mkdtemp needs the pattern to end in six X's, which it overwrites in the writable buffer below.
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return {};
  return std::string(buffer.data());
}

std::string ProcessTempFolder() {
  static ProcessTempFolderOwner owner;
  return owner.Path();
}

void RemoveTree(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace Tarnwell
