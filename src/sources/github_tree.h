#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwell {

// One file of a GitHub tree listing.
struct GitHubTreeEntry {
  std::string path;  // inside the repository, '/'-separated, as the service gives it
  std::string type;  // "blob" for every kept entry
  std::string sha;   // the blob SHA
  int64_t size = 0;  // bytes; 0 when the entry has none
};

// The blob entries of a recursive tree response ({"tree": [{"path", "type", "sha",
// "size"}, ...]}), in order; trees, submodules ("commit") and other types are dropped.
// Members of the wrong type read as empty or 0; a negative size reads as 0. String escapes,
// \uXXXX and surrogate pairs included, are decoded to UTF-8. A text that does not parse,
// or has no "tree" array, gives an empty list.
std::vector<GitHubTreeEntry> ParseGitHubTree(const std::string& text);

}  // namespace Tarnwell
