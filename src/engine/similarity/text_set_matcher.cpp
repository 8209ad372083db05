/*
 * Turns each file into a sorted, duplicate-free item set, reading it once, and settles unreadable
 * and empty files first. The remaining pairs are scored by a merge walk over both sets.
 */
#include "engine/similarity/text_set_matcher.h"

#include <algorithm>

#include "core/logger.h"

namespace Tarnwell {
namespace {

std::vector<std::string> SortedSet(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  // std::unique only removes adjacent repeats, so it needs the sort first; the merge walk below
  // needs both.
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

// The Jaccard index of two sorted sets; 1.0 when both are empty.
double JaccardOfSortedSets(const std::vector<std::string>& set1, const std::vector<std::string>& set2) {
  // Settling empty sets here also keeps either from being zero below.
  if (set1.empty() || set2.empty()) return set1.empty() && set2.empty() ? 1.0 : 0.0;
  size_t common = 0;
  // Equal items count once and advance both sides, otherwise the smaller side advances; {a,b,c}
  // and {b,c,d} give common 2, either 4 and a score of 0.5.
  for (auto a = set1.begin(), b = set2.begin(); a != set1.end() && b != set2.end();) {
    const int order = a->compare(*b);
    if (order == 0) ++common;
    if (order <= 0) ++a;
    if (order >= 0) ++b;
  }
  const size_t either = set1.size() + set2.size() - common;
  return static_cast<double>(common) / static_cast<double>(either);
}

}  // namespace

double TextSetMatcher::Similarity(const std::string& path1, const std::string& path2) const {
  return Similarity(ItemSetOfFile(path1), ItemSetOfFile(path2));
}

TextSetMatcher::ItemSet TextSetMatcher::ItemSetOfFile(const std::string& path) const {
  ItemSet set;
  if (!IsRegularFile(path)) {
    Logger::Instance().Error("Cannot read files for similarity check");
    return set;
  }
  std::string text;
  // An unreadable file is no evidence of likeness, not even to another unreadable one.
  if (!ReadFileText(path, text)) return set;
  set.readable = true;
  set.emptyText = text.empty();
  set.items = SortedSet(SplitItems(text));
  return set;
}

double TextSetMatcher::Similarity(const ItemSet& set1, const ItemSet& set2) {
  if (!set1.readable || !set2.readable) return 0.0;
  // Decided on the bytes, not the items, so two empty files score 1.0 whatever SplitItems gives
  // for no text.
  if (set1.emptyText || set2.emptyText) return set1.emptyText && set2.emptyText ? 1.0 : 0.0;
  return JaccardOfSortedSets(set1.items, set2.items);
}

double TextSetMatcher::JaccardIndex(const std::vector<std::string>& items1, const std::vector<std::string>& items2) {
  return JaccardOfSortedSets(SortedSet(items1), SortedSet(items2));
}

}  // namespace Tarnwell
