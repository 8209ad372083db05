/*
 * Builds an entry's key by splitting the stored path at each '/' and rejoining only the components
 * that are neither empty nor ".".
 */
#include "sources/archive_entry_path.h"

namespace Tarnwell {

std::string ArchiveEntryKey(const std::string& storedPath) {
  std::string key;
  size_t start = 0;
  // Using <= visits the empty component after a trailing '/', which is dropped; an empty path
  // yields an empty key.
  while (start <= storedPath.size()) {
    size_t slash = storedPath.find('/', start);
    if (slash == std::string::npos) slash = storedPath.size();
    std::string_view component = std::string_view(storedPath).substr(start, slash - start);
    if (!component.empty() && component != ".") {
      if (!key.empty()) key += '/';
      key += component;
    }
    start = slash + 1;
  }
  return key;
}

}  // namespace Tarnwell
