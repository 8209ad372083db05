/*
 * Reads the /proc/self/exe link for the executable's path and folder; any read error yields an
 * empty string.
 */
#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

namespace Tarnwell {

std::string ExecutablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string ExecutableFolder() {
  const std::filesystem::path self = ExecutablePath();
  return self.has_parent_path() ? self.parent_path().string() : std::string();
}

}  // namespace Tarnwell
