/*
 * Checks PatchedLines against a plain vector. In 20000 random rounds, each Replace, which swaps
 * count lines at an index for new ones, must leave the same size, the same lines and the same
 * LastChangeAtEnd result as erase and insert on the vector. TakeAll must then hand back the whole
 * list.
 */
#include "analysis/patched_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Tarnwell {
namespace {

// Random replacements anywhere in the file, also above earlier ones (a hunk found a few lines
// off), against the same edits made on a plain vector.
TEST(PatchedLinesTest, ReplacementsAnywhereMatchAPlainVector) {
  // A fixed seed makes every run draw the same rounds.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::string> original;
    for (int i = 0, n = static_cast<int>(random() % 12); i < n; ++i) original.push_back("old " + std::to_string(i));
    std::vector<std::string> expected = original;
    PatchedLines lines(original);
    for (int change = 0, changes = static_cast<int>(random() % 6); change < changes; ++change) {
      // The index may equal the size, which appends. The count may run past the end; the vector
      // edit clamps it with min, and Replace must end up with the same lines.
      const size_t index = random() % (expected.size() + 1);
      const size_t count = random() % 4;
      std::vector<std::string> added;
      for (int j = 0, m = static_cast<int>(random() % 3); j < m; ++j)
        added.push_back("new " + std::to_string(change) + "." + std::to_string(j));
      auto at = expected.begin() + static_cast<ptrdiff_t>(index);
      at = expected.erase(at, at + static_cast<ptrdiff_t>(std::min(count, expected.size() - index)));
      expected.insert(at, added.begin(), added.end());
      lines.Replace(index, count, added);

      ASSERT_EQ(lines.size(), expected.size()) << "round " << round;
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << "round " << round;
      // True when the last replacement's new lines reach the end. For example, index 3 with two
      // added lines in a list of 5.
      ASSERT_EQ(lines.LastChangeAtEnd(), index + added.size() == expected.size()) << "round " << round;
    }
    ASSERT_EQ(lines.TakeAll(), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace Tarnwell
