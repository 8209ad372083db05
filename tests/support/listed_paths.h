#pragma once
#include <string>
#include <vector>

#include "records/file_info.h"

namespace Tarnwell::TestKit {

// The relativePath of each file of a listing, in order.
inline std::vector<std::string> RelativePaths(const std::vector<FileInfo>& files) {
  std::vector<std::string> paths;
  for (const FileInfo& file : files) paths.push_back(file.relativePath);
  return paths;
}

}  // namespace Tarnwell::TestKit
