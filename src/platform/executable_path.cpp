#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

namespace Tarnwell {

std::string ExecutableFolder() {
  std::filesystem::path self = RunningExecutablePath();
  if (!self.has_parent_path()) return {};
  return self.parent_path().string();
}

std::string RunningExecutablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.string();
}

}  // namespace Tarnwell
