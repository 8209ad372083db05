// The summary of a sync rules record and the labels of the dialog's choices.
#include "dialogs/model/sync_rules.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

// Takes raw integers so a case can pass directions and scopes outside the enums. The casts make
// those invalid values reachable. The fields go in positional order: direction, scope,
// deleteOrphans, dryRun.
SyncRules Rules(int32_t direction, int32_t scope, bool deleteOrphans, bool dryRun) {
  return {static_cast<SyncDirection>(direction), static_cast<SyncScope>(scope), deleteOrphans, dryRun};
}

TEST(SyncRulesTest, DescribeJoinsTheDirectionScopeAndFlags) {
  struct Case {
    SyncRules rules;
    const char* summary;
  };
  // The expected strings show how the parts are joined. An unknown direction adds no text but
  // still leaves the ", " before the scope, as Rules(7, 1) gives ", missing files only". An
  // unknown scope adds neither text nor separator, as Rules(0, 9, true) gives "Copy source →
  // target, delete orphans". A dry run appends "  [DRY RUN]" with two spaces.
  const Case cases[] = {
      {SyncRules{}, "Copy source → target, all differing files"},
      {Rules(1, 2, true, true),
       "Newer file wins (both directions), only if source is newer, delete orphans  [DRY RUN]"},
      {Rules(2, 1, false, false), "Larger file wins, missing files only"},
      {Rules(3, 0, false, true), "Bidirectional (newer wins per file), all differing files  [DRY RUN]"},
      // Values out of range contribute nothing; the flags still do.
      {Rules(4, 3, false, false), ""},
      {Rules(-1, -1, false, false), ""},
      {Rules(7, 1, false, false), ", missing files only"},
      {Rules(0, 9, true, false), "Copy source → target, delete orphans"},
      {Rules(-5, 3, true, true), ", delete orphans  [DRY RUN]"},
  };
  // On failure the raw direction and scope are streamed, which names the case that broke.
  for (const Case& c : cases)
    EXPECT_EQ(c.rules.Describe(), c.summary)
        << static_cast<int>(c.rules.direction) << "/" << static_cast<int>(c.rules.scope);
}

TEST(SyncRulesTest, LabelsNameTheSourcesUnchangedAndKeepTwoBlanksBeforeTheParenthesis) {
  // Both folder names, including the non-ASCII ones, appear verbatim inside the parentheses.
  EXPECT_EQ(SyncDirectionLabel(SyncDirection::SourceToTarget, "Ünïcode ordner", "目标/dir"),
            "Source → Target  (Ünïcode ordner → 目标/dir)");
  EXPECT_EQ(SyncDirectionLabel(SyncDirection::NewerWins, "a", "b"),
            "Newer file wins  (copies the most recently modified version)");
  EXPECT_EQ(SyncDirectionLabel(SyncDirection::LargerWins, "a", "b"),
            "Larger file wins  (copies the file with more content)");
  EXPECT_EQ(SyncDirectionLabel(SyncDirection::Bidirectional, "a", "b"),
            "Bidirectional  (sync both ways, newer wins per file)");
  EXPECT_EQ(SyncScopeLabel(SyncScope::AllDiffering),
            "All differing files  (including files that exist in both but differ)");
  EXPECT_EQ(SyncScopeLabel(SyncScope::MissingOnly), "Missing files only  (only copy files absent in the destination)");
  EXPECT_EQ(SyncScopeLabel(SyncScope::SourceNewer),
            "Source is newer  (only copy if source was modified more recently)");
  // An out-of-range direction or scope gives an empty label rather than a default one.
  EXPECT_EQ(SyncDirectionLabel(static_cast<SyncDirection>(4), "a", "b"), "");
  EXPECT_EQ(SyncScopeLabel(static_cast<SyncScope>(-1)), "");
}

}  // namespace
}  // namespace Tarnwell
