#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

namespace Tarnwell {

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !self.has_parent_path()) return {};
  return self.parent_path().string();
}

}  // namespace Tarnwell
