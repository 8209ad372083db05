#include "engine/similarity/text_set_matcher.h"

#include <unordered_set>

#include "core/logger.h"

namespace Tarnwell {

double TextSetMatcher::Similarity(const std::string& path1, const std::string& path2) const {
  if (!IsRegularFile(path1) || !IsRegularFile(path2)) {
    Logger::Instance().Error("Cannot read files for similarity check");
    return 0.0;
  }
  std::string text1, text2;
  // An unreadable file is no evidence of likeness, not even to another unreadable one.
  if (!ReadFileText(path1, text1) || !ReadFileText(path2, text2)) return 0.0;
  if (text1.empty() || text2.empty()) return text1.empty() && text2.empty() ? 1.0 : 0.0;
  return JaccardIndex(SplitItems(text1), SplitItems(text2));
}

double TextSetMatcher::JaccardIndex(const std::vector<std::string>& items1, const std::vector<std::string>& items2) {
  if (items1.empty() || items2.empty()) return items1.empty() && items2.empty() ? 1.0 : 0.0;
  std::unordered_set<std::string> set1(items1.begin(), items1.end());
  std::unordered_set<std::string> set2(items2.begin(), items2.end());
  size_t common = 0;
  for (const std::string& item : set1) common += set2.count(item);
  size_t either = set1.size() + set2.size() - common;
  return static_cast<double>(common) / static_cast<double>(either);
}

}  // namespace Tarnwell
