/*
 * Tests MergeNWay, which splits a base and N sources into hunks that each hold every slot's lines
 * (slot 0 the base, then one slot per source), a state, start offsets and, once decided, resolved
 * lines. Helpers build LineRecords and print a result as one text line per hunk plus a counter
 * summary, so each case compares whole strings. The tests cover classification, the MergeResult
 * strategies that resolve, prefer, clear or unite hunks, logged failures, and random edits. Those
 * random cases check that the slots of all hunks rebuild every input exactly.
 */
#include "analysis/merge_nway.h"

#include <gtest/gtest.h>

#include "analysis/merged_text.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "text_fixtures.h"

namespace Tarnwell {
namespace {

using TestKit::JoinLines;
using TestKit::LogCapture;

// Fields in order are base mode, explicit base index, agreement threshold and auto-resolve; this
// set takes the first text as base and resolves the hunks it can.
const MergeOptions kCommandLine{BaseMode::FirstSource, 0, 0.5, true};
// With no base, slot 0 stays empty in every hunk and nothing is auto-resolved, so A A B gives a
// Consensus hunk still shown as "?".
const MergeOptions kViewerPane{BaseMode::NoBase, 0, 0.5, false};

// Line numbers count from 1 in input order, so {"a", "b"} becomes records numbered 1 and 2.
std::vector<LineRecord> Records(const std::vector<std::string>& texts) {
  std::vector<LineRecord> lines;
  for (size_t i = 0; i < texts.size(); ++i) lines.push_back({texts[i], static_cast<int32_t>(i + 1)});
  return lines;
}

// An empty slot joins to an empty string, which is why an insertion prints as "||N" in Describe.
std::string Joined(const std::vector<LineRecord>& lines) {
  std::string out;
  for (const LineRecord& line : lines) {
    if (!out.empty()) out += ' ';
    out += line.text;
  }
  return out;
}

// One line per hunk: "state slot0|slot1|… -> resolved lines" ("?" when unresolved).
std::string Describe(const MergeResult& result) {
  // The state's integer value indexes this table, so its order has to follow MergeHunkState's
  // values for the expected strings to match.
  static const char* names[] = {"Unchanged", "AutoMerged", "Consensus", "Conflict"};
  std::string out;
  for (const MergeHunk& hunk : result.hunks) {
    out += names[static_cast<int>(hunk.state)];
    for (size_t slot = 0; slot < hunk.versions.size(); ++slot) {
      // Slot 0 follows a space and later slots a bar, so base b with sources b, X, Y prints
      // "b|b|X|Y".
      out += slot == 0 ? " " : "|";
      out += Joined(hunk.versions[slot]);
    }
    out += " -> ";
    // Only resolved hunks show their lines; "?" is how the tests see that a hunk was left
    // undecided.
    out += hunk.resolved ? Joined(hunk.resolvedLines) : "?";
    out += "\n";
  }
  return out;
}

// "unresolved" is added only while hasUnresolvedConflicts is set, so a fully decided result ends
// at the consensus count.
std::string Counters(const MergeResult& r) {
  return "conflict " + std::to_string(r.conflictCount) + " auto " + std::to_string(r.autoMergedCount) +
         " unchanged " + std::to_string(r.unchangedCount) + " consensus " + std::to_string(r.consensusCount) +
         (r.hasUnresolvedConflicts ? " unresolved" : "");
}

// Lets cases give sources as line lists and call MergeNWay directly; with FirstSource the first
// list is the base and also source 0.
MergeResult MergeLines(const std::vector<std::vector<std::string>>& sources, const MergeOptions& options) {
  std::vector<std::vector<LineRecord>> records;
  for (const auto& source : sources) records.push_back(Records(source));
  return MergeNWay(records, options);
}

// Every slot over all hunks, in order, gives that slot's whole text, and startLines count it.
void ExpectSlotsTileSources(const MergeResult& result, const std::vector<LineRecord>& base,
                            const std::vector<std::vector<LineRecord>>& sources) {
  // One accumulator per slot: index 0 for the base, then one for each source.
  std::vector<std::vector<LineRecord>> tiled(sources.size() + 1);
  for (const MergeHunk& hunk : result.hunks) {
    ASSERT_EQ(hunk.versions.size(), sources.size() + 1);
    ASSERT_EQ(hunk.startLines.size(), sources.size() + 1);
    bool anyLine = false;
    for (size_t slot = 0; slot < hunk.versions.size(); ++slot) {
      // Each startLines entry must equal the lines already gathered for that slot, a zero-based
      // offset; after an unchanged "a", the next hunk starts at 1 in every slot.
      ASSERT_EQ(hunk.startLines[slot], static_cast<int32_t>(tiled[slot].size())) << "slot " << slot;
      tiled[slot].insert(tiled[slot].end(), hunk.versions[slot].begin(), hunk.versions[slot].end());
      anyLine = anyLine || !hunk.versions[slot].empty();
    }
    // A hunk with no line in any slot is rejected even though it would not spoil the tiling.
    ASSERT_TRUE(anyLine) << "a hunk without lines";
  }
  // The joined slot 0 must equal the base that ChooseMergeBase picks for these options, and each
  // other slot its source, so no line is lost or repeated across hunk boundaries.
  ASSERT_TRUE(SameLineTexts(tiled[0], base));
  for (size_t s = 0; s < sources.size(); ++s) ASSERT_TRUE(SameLineTexts(tiled[s + 1], sources[s])) << "source " << s;
}

TEST(MergeNWayTest, ThreeSourcesChangingOneLineApartGiveTheNineLineConflict) {
  auto result = MergeNWayTexts({"a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n"}, kCommandLine);
  // Sources X and Y both replace b, so the middle hunk conflicts. The marked text lists each
  // distinct version once, labelled by the first source index holding it: b is source 0, the base
  // copy.
  EXPECT_EQ(Describe(result), "Unchanged a|a|a|a -> a\nConflict b|b|X|Y -> ?\nUnchanged c|c|c|c -> c\n");
  EXPECT_EQ(Counters(result), "conflict 1 auto 0 unchanged 2 consensus 0 unresolved");
  // Every slot's conflict begins after the one unchanged line.
  EXPECT_EQ(result.hunks[1].startLines, (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(TestKit::Lines(BuildMergedText(result.hunks, true)),
            (std::vector<std::string>{"a", "<<<<<<< SOURCE 0", "b", "======= SOURCE 1", "X", "======= SOURCE 2",
                                      "Y", ">>>>>>>", "c"}));
  // Without markers an unresolved Conflict adds no lines, leaving only a and c.
  EXPECT_EQ(BuildMergedText(result.hunks, false), "a\nc\n");
}

TEST(MergeNWayTest, RegionsOfSmallMerges) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    MergeOptions options;
    std::string hunks, merged;
  } cases[] = {
      {"equal sources", {"a\r\nb", "a\nb\n"}, kCommandLine, "Unchanged a b|a b|a b -> a b\n", "a\nb\n"},
      {"empty sources", {"", ""}, kCommandLine, "", ""},
      {"one change", {"a\nb\nc\n", "a\nX\nc\n"}, kCommandLine,
       "Unchanged a|a|a -> a\nAutoMerged b|b|X -> X\nUnchanged c|c|c -> c\n", "a\nX\nc\n"},
      {"insertion", {"a\nb\n", "a\nN\nb\n"}, kCommandLine,
       "Unchanged a|a|a -> a\nAutoMerged ||N -> N\nUnchanged b|b|b -> b\n", "a\nN\nb\n"},
      {"trailing insertion", {"a\nb\n", "a\nb\nZ\n"}, kCommandLine,
       "Unchanged a b|a b|a b -> a b\nAutoMerged ||Z -> Z\n", "a\nb\nZ\n"},
      {"equal conflict versions listed once", {"a\n", "X\n", "X\n", "Y\n", "Y\n", "Z\n"}, kCommandLine,
       "Conflict a|a|X|X|Y|Y|Z -> ?\n",
       "<<<<<<< SOURCE 0\na\n======= SOURCE 1\nX\n======= SOURCE 3\nY\n======= SOURCE 5\nZ\n>>>>>>>\n"},
      {"no base, A A B", {"A\n", "A\n", "B\n"}, kViewerPane, "Consensus |A|A|B -> ?\n", "A\n"},
      {"no base, A B C", {"A\n", "B\n", "C\n"}, kViewerPane, "Conflict |A|B|C -> ?\n",
       "<<<<<<< SOURCE 0\nA\n======= SOURCE 1\nB\n======= SOURCE 2\nC\n>>>>>>>\n"},
      {"no base, all empty", {"", "", ""}, kViewerPane, "", ""},
      {"explicit base", {"a\nX\n", "a\nb\n", "a\nX\n"}, {BaseMode::ExplicitBase, 1, 0.5, true},
       "Unchanged a|a|a|a -> a\nConsensus b|X|b|X -> X\n", "a\nX\n"},
      {"other base code acts as first source", {"a\n", "b\n"}, {static_cast<BaseMode>(7), 0, 0.5, true},
       "AutoMerged a|a|b -> b\n", "b\n"},
  };
  // The cases show several rules. A CR LF line end or a missing final line end does not split a
  // hunk. An insertion has empty base and unchanged slots. Equal conflict versions get one marker
  // section each. An unresolved Consensus is written as its agreeing lines without markers. A base
  // mode value outside the enum behaves as FirstSource.
  for (const Case& c : cases) {
    auto result = MergeNWayTexts(c.texts, c.options);
    EXPECT_EQ(Describe(result), c.hunks) << c.name;
    EXPECT_EQ(BuildMergedText(result.hunks, true), c.merged) << c.name;
  }
}

TEST(MergeNWayTest, ClassificationCountsEverySourceInTheThreshold) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> sources;  // the first is the base
    double threshold;
    bool autoResolve;
    std::string hunk;
  } cases[] = {
      {"two of three change differently", {{"b"}, {"X"}, {"Y"}}, 0.5, true, "Conflict b|b|X|Y -> ?\n"},
      {"X X Y of four: 2/4", {{"b"}, {"X"}, {"X"}, {"Y"}}, 0.5, true, "Consensus b|b|X|X|Y -> X\n"},
      {"X X Y of four, not auto-resolved", {{"b"}, {"X"}, {"X"}, {"Y"}}, 0.5, false, "Consensus b|b|X|X|Y -> ?\n"},
      {"X X Y of four, threshold 0.6", {{"b"}, {"X"}, {"X"}, {"Y"}}, 0.6, true, "Conflict b|b|X|X|Y -> ?\n"},
      {"two agree, three keep the base", {{"b"}, {"b"}, {"X"}, {"b"}, {"X"}}, 0.5, false,
       "Consensus b|b|b|X|b|X -> X\n"},
      {"tie of groups: lowest first slot wins", {{"b"}, {"Y"}, {"X"}, {"X"}, {"Y"}}, 0.4, true,
       "Consensus b|b|Y|X|X|Y -> Y\n"},
  };
  for (const Case& c : cases) {
    // The first list is both base and source 0, so "X X Y of four" has four sources with X agreed
    // by two. That passes at 0.5 but is a Conflict at 0.6. Two sources agreeing on X while three
    // keep b is still a Consensus.
    auto result = MergeLines(c.sources, {BaseMode::FirstSource, 0, c.threshold, c.autoResolve});
    EXPECT_EQ(Describe(result), c.hunk) << c.name;
  }
  // Sources b, Y, X, X, Y put Y in slots 2 and 5 and X in slots 3 and 4; the tie goes to Y, whose
  // first slot is lower.
  auto tie = MergeLines({{"b"}, {"Y"}, {"X"}, {"X"}, {"Y"}}, kCommandLine);
  EXPECT_EQ(tie.hunks[0].agreeingVersions, (std::vector<uint64_t>{2, 5}));
  EXPECT_EQ(tie.hunks[0].agreeCount, 2u);
}

TEST(MergeNWayTest, StrategiesAndCounters) {
  auto consensus = MergeNWayTexts({"A\n", "A\n", "B\n"}, kViewerPane);
  EXPECT_EQ(Counters(consensus), "conflict 0 auto 0 unchanged 0 consensus 1");
  // PreferSource acts only on Conflict hunks, so it leaves this Consensus undecided.
  consensus.PreferSource(2);
  EXPECT_FALSE(consensus.hunks[0].resolved) << "not a conflict";
  // ApplyMajority resolves the Consensus to source 0's lines and counts it as auto-merged as well
  // as consensus.
  consensus.ApplyMajority();
  EXPECT_EQ(Describe(consensus), "Consensus |A|A|B -> A\n");
  EXPECT_EQ(consensus.hunks[0].chosenSource, 0);
  EXPECT_EQ(Counters(consensus), "conflict 0 auto 1 unchanged 0 consensus 1");

  auto conflict = MergeNWayTexts({"A\n", "B\n", "C\n"}, kViewerPane);
  // With A, B and C each held by one source there is no majority, so the conflict stays open.
  conflict.ApplyMajority();
  EXPECT_TRUE(conflict.hasUnresolvedConflicts);
  // Source 1 holds B; choosing it resolves the last conflict and clears the unresolved flag, while
  // conflictCount stays 1.
  conflict.PreferSource(1);
  EXPECT_EQ(Describe(conflict), "Conflict |A|B|C -> B\n");
  EXPECT_EQ(conflict.hunks[0].chosenSource, 1);
  EXPECT_EQ(Counters(conflict), "conflict 1 auto 0 unchanged 0 consensus 0");
  conflict.PreferSource(0);
  EXPECT_EQ(conflict.hunks[0].chosenSource, 1) << "a resolved hunk stays";

  // Clearing returns all but unchanged hunks to undecided, keeping their lines and choice.
  auto mixed = MergeNWayTexts({"a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n"}, kCommandLine);
  // Source 2 is Y here, since b, X and Y are sources 0, 1 and 2.
  mixed.PreferSource(2);
  EXPECT_EQ(BuildMergedText(mixed.hunks, true), "a\nY\nc\n");
  mixed.ClearResolutions();
  EXPECT_EQ(Describe(mixed), "Unchanged a|a|a|a -> a\nConflict b|b|X|Y -> ?\nUnchanged c|c|c|c -> c\n");
  // ClearResolutions drops the resolved lines but keeps the earlier choice of source.
  EXPECT_EQ(mixed.hunks[1].chosenSource, 2);
  EXPECT_TRUE(mixed.hasUnresolvedConflicts);
  // An index with no matching source resolves nothing.
  mixed.PreferSource(99);
  EXPECT_TRUE(mixed.hasUnresolvedConflicts) << "no such slot";

  MergeResult union_;
  MergeHunk hunk;
  hunk.state = MergeHunkState::Conflict;
  hunk.versions = {{}, Records({"a", "b"}), Records({"b", "c"}), Records({"a", "a"})};
  union_.hunks = {hunk};
  // TakeAllUnion keeps each distinct line once in first-seen order, across versions and within
  // one: {a b}, {b c}, {a a} give "a b c". It names no single source.
  union_.TakeAllUnion();
  EXPECT_EQ(Joined(union_.hunks[0].resolvedLines), "a b c");
  EXPECT_EQ(union_.hunks[0].chosenSource, -1);
  // No counter was set before the call, yet the expected summary shows one conflict and no
  // unresolved flag.
  EXPECT_EQ(Counters(union_), "conflict 1 auto 0 unchanged 0 consensus 0");

  // Auto-resolution leaves the counters alone and skips missing slots.
  MergeResult manual;
  MergeHunk broken;
  broken.state = MergeHunkState::AutoMerged;
  // Slot 9 does not exist in a hunk without versions; the hunk is still marked resolved, and the
  // test checks it does not crash.
  broken.agreeingVersions = {9};
  manual.hunks = {broken};
  manual.ApplyAutoResolutions(kCommandLine);
  EXPECT_TRUE(manual.hunks[0].resolved);
  EXPECT_EQ(manual.autoMergedCount, 0u);
}

TEST(MergeNWayTest, HasMajorityTruncatesTheProduct) {
  struct Case {
    size_t sourceSlots;
    uint64_t agreeCount;
    bool expected;
  } cases[] = {{3, 1, true}, {3, 0, false}, {2, 0, false}, {2, 1, true}, {1, 0, true}, {0, 0, false}};
  for (const Case& c : cases) {
    MergeHunk hunk;
    hunk.versions.resize(c.sourceSlots + 1);
    hunk.agreeCount = c.agreeCount;
    // The expected results follow a truncated product of threshold and source slots. For 3 slots
    // at 0.5, 1.5 becomes 1, so one agreeing source is enough. For 1 slot, 0.5 becomes 0, so even
    // zero agreeing sources pass. Zero slots, or no versions at all, never form a majority.
    EXPECT_EQ(hunk.HasMajority(0.5), c.expected) << c.sourceSlots << " slots, " << c.agreeCount;
  }
  MergeHunk none;
  EXPECT_FALSE(none.HasMajority(0.5));
  EXPECT_TRUE(none.GetDistinctVersions().empty());
}

TEST(MergeNWayTest, FailuresAreLoggedAndGiveTheirResults) {
  LogCapture log;
  // With no sources the result is empty and not flagged; the call logs the error counted at the
  // end.
  auto none = MergeNWay({}, kCommandLine);
  EXPECT_TRUE(none.hunks.empty());
  EXPECT_FALSE(none.hasUnresolvedConflicts);
  // A single source also gives no hunks, and it does not add a second "No sources provided" entry.
  EXPECT_TRUE(MergeNWay({Records({"a"})}, kCommandLine).hunks.empty());

  auto outOfRange = MergeNWayTexts({"a\n", "b\n", "a\n"}, {BaseMode::ExplicitBase, 5, 0.5, true});
  EXPECT_EQ(Describe(outOfRange), "AutoMerged a|a|b|a -> b\n");

  // A NUL byte in source 1 aborts the line merge. Each source slot instead gets one placeholder
  // line with its byte count: "text\n" and "more\n" are 5 bytes, "x\0y" is 3. The base slot stays
  // empty and startLines is not filled.
  auto binary = MergeNWayTexts({"text\n", std::string("x\0y", 3), "more\n"}, kCommandLine);
  EXPECT_EQ(Describe(binary),
            "Conflict |[Binary file - 5 bytes]|[Binary file - 3 bytes]|[Binary file - 5 bytes] -> ?\n");
  EXPECT_TRUE(binary.hunks[0].startLines.empty());
  EXPECT_EQ(binary.hunks[0].versions[1][0].lineNumber, 1);
  EXPECT_EQ(Counters(binary), "conflict 1 auto 0 unchanged 0 consensus 0 unresolved");

  EXPECT_EQ(log.Count("[ERROR   ] MergeNWay: No sources provided\n"), 1u);
  EXPECT_EQ(log.Count("[ERROR   ] Explicit base index out of range, using first source\n"), 1u);
  EXPECT_EQ(log.Count("[WARNING ] Binary content detected in source 1 - merge aborted\n"), 1u);
}

TEST(MergeNWayTest, OverlappingRunsWidenTheRegion) {
  // Source 1 changes b c, source 2 changes c d, source 3 inserts inside and after the region.
  const std::vector<std::string> base = {"a", "b", "c", "d", "e", "f"};
  // Source 1 changes b and c and source 2 changes c and d, so the overlapping runs join into one
  // b-c-d region. Source 3's insertion of n falls inside that region, while m after e forms its
  // own AutoMerged hunk.
  auto result = MergeLines({base, {"a", "B", "C", "d", "e", "f"}, {"a", "b", "C2", "D2", "e", "f"},
                            {"a", "b", "c", "n", "d", "e", "m", "f"}},
                           kCommandLine);
  EXPECT_EQ(Describe(result),
            "Unchanged a|a|a|a|a -> a\n"
            "Conflict b c d|b c d|B C d|b C2 D2|b c n d -> ?\n"
            "Unchanged e|e|e|e|e -> e\n"
            "AutoMerged ||||m -> m\n"
            "Unchanged f|f|f|f|f -> f\n");
}

TEST(MergeNWayTest, RandomEditsKeepEverySourceWholeInItsSlots) {
  // A fixed seed makes every round repeatable, so a failing round number can be rerun.
  std::mt19937 random(2024);
  const MergeOptions modes[] = {kCommandLine, kViewerPane, {BaseMode::ExplicitBase, 2, 0.5, false}};
  for (int round = 0; round < 300; ++round) {
    auto base = TestKit::RandomLines(random, 5 + round % 40, 3 + round % 4);
    const size_t count = 2 + round % 4;
    std::vector<std::vector<LineRecord>> sources;
    for (size_t s = 0; s < count; ++s)
      sources.push_back(Records(s == 0 && round % 2 ? base : TestKit::RandomlyEdited(random, base, 1 + round % 7, 5)));
    for (const MergeOptions& options : modes) {
      auto result = MergeNWay(sources, options);
      ExpectSlotsTileSources(result, ChooseMergeBase(sources, options), sources);
      // Stops at the first failing round and names the base mode, so one fault does not flood the
      // log with later rounds.
      if (HasFailure()) FAIL() << "round " << round << ", base mode " << static_cast<int>(options.baseMode);
    }
    // Merging a source with its base gives the source.
    auto pair = MergeNWay({sources[0], sources[1]}, kCommandLine);
    // With the base as first source, only sources[1] differs, so every hunk is unchanged or
    // auto-merged and the marked text is sources[1] line for line.
    std::string expected;
    for (const LineRecord& line : sources[1]) expected += line.text + "\n";
    ASSERT_EQ(BuildMergedText(pair.hunks, true), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace Tarnwell
