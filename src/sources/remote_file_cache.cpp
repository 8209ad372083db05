/*
 * Places each cached copy at folder/digest/relativePath, making its parent folders first so a
 * download can write the file directly.
 */
#include "sources/remote_file_cache.h"

#include <filesystem>
#include <system_error>

#include "platform/path_checks.h"
#include "platform/sha256.h"

namespace Tarnwell {

std::string RemoteFileCache::PathFor(const std::string& sourceIdentity, const std::string& relativePath) {
  std::string folder = Folder();
  if (folder.empty()) return {};
  // Sixteen hex digits of the identity's SHA-256 name the source's subfolder.
  std::string path = JoinPath(folder + "/" + Sha256Hex(sourceIdentity).substr(0, 16), relativePath);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return ec ? std::string() : path;
}

}  // namespace Tarnwell
