#include "engine/alignment_rewrite.h"

#include "platform/ascii_text.h"
#include "platform/path_checks.h"

namespace Tarnwell {

void ApplyAlignmentPrefix(std::vector<ScannedFile>& listing, const std::string& prefix) {
  std::string stripped = ToForwardSlashes(prefix);
  if (!stripped.empty() && stripped.back() != '/') stripped += '/';
  for (ScannedFile& file : listing) {
    std::string path = ToForwardSlashes(file.info.relativePath);
    if (!stripped.empty() && path.size() > stripped.size() && StartsWithIgnoringAsciiCase(path, stripped))
      path.erase(0, stripped.size());
    file.alignedPath = path == file.info.relativePath ? std::string() : std::move(path);
  }
}

}  // namespace Tarnwell
