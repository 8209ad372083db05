#include "viewer/model/intra_line_marks.h"

#include <gtest/gtest.h>

#include "viewer/model/nway_diff_viewer_model.h"
#include "viewer_sources.h"

namespace Tarnwell {
namespace {

using TestKit::SourcesWith;

using Runs = std::vector<ByteRun>;

TEST(SplitWords, KeepsRunsOfAsciiLettersAndDigits) {
  EXPECT_EQ(SplitWords("x1 = foo_bar(42);"), (std::vector<std::string>{"x1", "foo", "bar", "42"}));
  EXPECT_EQ(SplitWords("caf\xC3\xA9!"), (std::vector<std::string>{"caf"}));
  EXPECT_TRUE(SplitWords(" += ").empty());
}

TEST(DifferingByteRuns, MarksOnlyWhereSimilarVersionsDiffer) {
  const std::string long300(300, '+'), long301(301, '+');
  const struct {
    std::string own, reference;
    bool ignoreWhitespace;
    Runs runs;
  } cases[] = {
      {"x = 10;", "x = 12;", false, {{5, 6}}},
      {"value  =  10", "value = 12", true, {{11, 12}}},  // differing blanks are not marked
      {"value  =  10", "value = 12", false, {{5, 6}, {8, 9}, {11, 12}}},
      {"int a = 1;", "return foo(bar);", false, {}},  // under 60 % of the bytes in common
      {"a1 b2 c3 d4 e5", "a1b2c3d4e5", false, {}},    // under 40 % of the words shared
      {"+-*/", "+-%/", false, {{2, 3}}},               // no words at all: only the byte test
      {long300.substr(1) + "-", long300, false, {{299, 300}}},
      {long301.substr(1) + "-", long301, false, {}},  // 301 bytes are never marked
  };
  for (const auto& c : cases)
    EXPECT_EQ(DifferingByteRuns(c.own, c.reference, c.ignoreWhitespace), c.runs) << c.own << " / " << c.reference;
}

// Marks land on display characters: after the "    1 | " prefix, a two-byte character counting 1.
TEST(FindIntraLineMarks, MarksEachLineAgainstTheMostFrequentOtherVersion) {
  const NWayDiffViewerModel model;
  const ViewerComparison two = model.RunComparison(SourcesWith({"x = 10;\n", "x = 12;\n"}), ViewerOptions{});
  EXPECT_EQ(two.panes[0].intraLineMarks, (std::vector<IntraLineMark>{{13, 14, MinorityVariant(0)}}));
  EXPECT_EQ(two.panes[1].intraLineMarks, (std::vector<IntraLineMark>{{13, 14, MinorityVariant(1)}}));

  const ViewerComparison three =
      model.RunComparison(SourcesWith({"caf\xC3\xA9 = 10;\n", "caf\xC3\xA9 = 10;\n", "caf\xC3\xA9 = 12;\n"}), ViewerOptions{});
  for (int pane : {0, 1})
    EXPECT_EQ(three.panes[pane].intraLineMarks, (std::vector<IntraLineMark>{{16, 17, RowClass::Common}}));
  EXPECT_EQ(three.panes[2].intraLineMarks, (std::vector<IntraLineMark>{{16, 17, MinorityVariant(0)}}));

  // The only non-empty version of a row has nothing to be compared with.
  EXPECT_TRUE(model.RunComparison(SourcesWith({"x = 10;\n", "\n"}), ViewerOptions{}).panes[0].intraLineMarks.empty());
  // Outside the Text view nothing is marked.
  EXPECT_TRUE(model.RunComparison(SourcesWith({"x = 10;\n", "x = 12;\n"}), ViewerOptions{}, false)
                  .panes[0]
                  .intraLineMarks.empty());
}

TEST(IntraLineMarkLightness, IsDarkerOnMajorityColouredLines) {
  EXPECT_EQ(IntraLineMarkLightness(true), 70);
  EXPECT_EQ(IntraLineMarkLightness(false), 75);
}

}  // namespace
}  // namespace Tarnwell
