#pragma once
#include <string>

#include "records/file_info.h"

namespace Tarnwell {

// One listed file during a comparison run: the provider's record, untouched, and the path
// the merge matches it by once alignment has rewritten it.
struct ScannedFile {
  FileInfo info;
  std::string alignedPath;  // empty: matched by info.relativePath

  const std::string& MatchPath() const { return alignedPath.empty() ? info.relativePath : alignedPath; }
};

}  // namespace Tarnwell
