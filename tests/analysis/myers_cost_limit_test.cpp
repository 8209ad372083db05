// Texts whose edits lie far beyond the diff's cost limit: the unified diff of
// the console's diff command must still turn the old text into the new one
// under patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cli/diff_text.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// patch applies the diff of old against new to old and gives new.
void ExpectPatchRebuilds(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines) {
  ScopedTempDir dir;
  const std::string oldText = Join(oldLines), newText = Join(newLines);
  WriteFile(dir / "old", oldText);
  WriteFile(dir / "diff", BuildUnifiedDiffText(oldText, "old", newText, "new", 3));
  const auto run = RunShell("patch -s -o " + ShellQuote(dir / "patched") + " " + ShellQuote(dir / "old") + " " +
                            ShellQuote(dir / "diff") + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(ReadFile(dir / "patched") == newText);
}

std::vector<std::string> RandomLines(size_t count, unsigned vocabulary, std::mt19937& random) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back("line " + std::to_string(random() % vocabulary));
  return lines;
}

TEST(MyersCostLimitTest, VeryDifferentTextsGiveAScriptPatchApplies) {
  std::mt19937 random(11);
  const std::vector<std::string> old = RandomLines(30000, 3000, random);
  std::vector<std::string> permuted;
  for (int i = 0; i < 30000; ++i) permuted.push_back("unique " + std::to_string(i));
  const std::vector<std::string> uniqueOld = permuted;
  std::shuffle(permuted.begin(), permuted.end(), random);

  ExpectPatchRebuilds(old, RandomLines(20000, 3000, random));  // few common lines, many edits
  ExpectPatchRebuilds(uniqueOld, permuted);                    // the same lines in another order
}

}  // namespace
}  // namespace Tarnwell
