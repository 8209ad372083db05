/*
 * Strips an accepted alignment prefix from each listed path to form its match path. For example,
 * prefix "a/b" becomes "a/b/", so "A/B/c.txt" gets "c.txt", while "a/b/" itself and "x/c.txt" get
 * an empty one.
 */
#include "engine/alignment_rewrite.h"

#include "platform/ascii_text.h"

namespace Tarnwell {

void ApplyAlignmentPrefix(std::vector<ScannedFile>& listing, const std::string& prefix) {
  const std::string stripped = prefix.empty() || prefix.back() == '/' ? prefix : prefix + '/';
  for (ScannedFile& file : listing) {
    const std::string& path = file.info.relativePath;
    const bool strips =
        !stripped.empty() && path.size() > stripped.size() && StartsWithIgnoringAsciiCase(path, stripped);
    file.alignedPath = strips ? path.substr(stripped.size()) : std::string();
  }
}

}  // namespace Tarnwell
