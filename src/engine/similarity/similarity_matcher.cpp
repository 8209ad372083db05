/*
 * Helpers shared by the matchers: CanHandle looks an extension up in GetExtensions, IsRegularFile
 * checks a path without letting filesystem errors escape, and ReadFileText reads a whole file and
 * logs when it can't.
 */
#include "engine/similarity/similarity_matcher.h"

#include <algorithm>
#include <filesystem>

#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {

bool SimilarityMatcher::CanHandle(const std::string& extension) const {
  // The match is exact, so the caller must pass the extension already lower-cased and with its
  // dot.
  std::vector<std::string> extensions = GetExtensions();
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool SimilarityMatcher::IsRegularFile(const std::string& path) {
  try {
    std::filesystem::path file(path);
    return std::filesystem::exists(file) && std::filesystem::is_regular_file(file);
  } catch (const std::filesystem::filesystem_error& e) {
    Logger::Instance().Error("Error checking file: " + path + " - " + e.what());
    return false;
  }
}

bool SimilarityMatcher::ReadFileText(const std::string& path, std::string& text) {
  if (ReadWholeFileBytes(path, text)) return true;
  Logger::Instance().Error("Failed to open file for similarity check: " + path);
  // Cleared so text is always empty when false is returned.
  text.clear();
  return false;
}

}  // namespace Tarnwell
