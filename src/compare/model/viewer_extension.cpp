#include "compare/model/viewer_extension.h"

#include <filesystem>

#include "platform/ascii_text.h"

namespace Tarnwell {

std::string ViewerExtensionOf(const std::string& path) {
  // The path type's own rule: a leading dot starts a name, not an extension.
  return AsciiLower(std::filesystem::path(path).extension().string());
}

std::vector<std::string> ViewerFileNames(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& path : paths) names.push_back(std::filesystem::path(path).filename().string());
  return names;
}

}  // namespace Tarnwell
