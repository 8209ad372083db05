#include "engine/alignment_rewrite.h"

#include <algorithm>

#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringAsciiCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return AsciiLower(a) == AsciiLower(b);
         });
}

}  // namespace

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
