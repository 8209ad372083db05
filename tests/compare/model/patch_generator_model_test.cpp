// The patch generator's rules without a window: which rows become pairs, how preview lines are
// styled, that pairs are diffed once and only when needed, loading a patch file and the texts.
#include "compare/model/patch_generator_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compare/model/patch_preview_lines.h"
#include "compare/patch_fixture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// A row whose file exists in the sources marked with '1' in `in` ("1100": sources 1 and 2).
ComparisonResult RowIn(const std::string& path, const std::string& in) {
  // Each character of `in` gives one instance in order, so the string's length sets the number of
  // sources; any character other than '1' makes that instance absent.
  ComparisonResult row;
  row.relativePath = path;
  for (size_t i = 0; i < in.size(); ++i) {
    FileInstance instance;
    instance.exists = in[i] == '1';
    // Only present instances get a path, of the form "/s<i+1>/<path>" (source 1 of "both" is
    // "/s1/both"), which is what the expected pairs below spell out; absent ones keep an empty
    // absolutePath.
    if (instance.exists) instance.absolutePath = "/s" + std::to_string(i + 1) + "/" + path;
    row.instances.push_back(instance);
  }
  return row;
}

TEST(PatchFilePairsTest, OnlySourcesOneAndTwoTakePart) {
  // Expected outcome: "three-four" (sources 3 and 4 only) and "alone" (one source) give no pair,
  // while a row in source 1 or 2 plus any other source does, with an empty string on the side that
  // lacks the file.
  std::vector<ComparisonResult> rows = {RowIn("both", "1100"), RowIn("one-three", "1010"), RowIn("two-three", "0110"),
                                        RowIn("three-four", "0011"), RowIn("alone", "1000"), RowIn("all", "1111")};
  // Both instances say they exist but lose their paths, and the expected list leaves this row out:
  // an empty absolute path does not count as a file when pairs are built.
  ComparisonResult remote = RowIn("remote", "1100");
  remote.instances[0].absolutePath.clear();
  remote.instances[1].absolutePath.clear();
  rows.push_back(remote);

  const std::vector<PatchFilePair> expected = {{"both", "/s1/both", "/s2/both"},
                                               {"one-three", "/s1/one-three", ""},
                                               {"two-three", "", "/s2/two-three"},
                                               {"all", "/s1/all", "/s2/all"}};
  // The second argument is the number of sources; the pairs keep the order of the rows they come
  // from.
  EXPECT_EQ(BuildFilePairs(rows, 4), expected);
  // With one source, nothing of source 2 is used.
  EXPECT_EQ(BuildFilePairs({RowIn("both", "11")}, 1), (std::vector<PatchFilePair>{{"both", "/s1/both", ""}}));
}

// Only the first few characters decide: a triple mark is a file header even with nothing after it
// ("+++\n"), a double mark followed by text ("++x", "--x") is plain, and a single mark is added or
// removed even on an otherwise empty line.
TEST(PatchPreviewLinesTest, ClassifiesLinesByTheirFirstCharacters) {
  const struct {
    const char* line;
    PatchLineStyle style;
  } cases[] = {
      {"+added\n", PatchLineStyle::kAdded},        {"+\n", PatchLineStyle::kAdded},
      {"-removed\n", PatchLineStyle::kRemoved},    {"-\n", PatchLineStyle::kRemoved},
      {"@@ -1,2 +1,3 @@\n", PatchLineStyle::kHunkHeader},
      {"+++ b/x\t2026\n", PatchLineStyle::kFileHeader}, {"--- a/x\n", PatchLineStyle::kFileHeader},
      {"+++\n", PatchLineStyle::kFileHeader},     {"++x\n", PatchLineStyle::kPlain},
      {"--x\n", PatchLineStyle::kPlain},          {"\\ No newline at end of file\n", PatchLineStyle::kPlain},
      {" context\n", PatchLineStyle::kPlain},     {"Binary files a/x and b/x differ\n", PatchLineStyle::kPlain},
  };
  // Streaming the line names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(ClassifyPatchLine(c.line), c.style) << c.line;

  EXPECT_EQ(LookOfPatchLine(PatchLineStyle::kAdded), (PaneLineLook{RgbColour{0, 120, 0}, RgbColour{225, 255, 225}, false}));
  EXPECT_EQ(LookOfPatchLine(PatchLineStyle::kRemoved), (PaneLineLook{RgbColour{180, 0, 0}, RgbColour{255, 225, 225}, false}));
  EXPECT_EQ(LookOfPatchLine(PatchLineStyle::kHunkHeader), (PaneLineLook{RgbColour{0, 80, 160}, RgbColour{230, 240, 255}, false}));
  // Of the five styles, only file headers are bold, and their background is nullopt so they keep
  // the pane's own background.
  EXPECT_EQ(LookOfPatchLine(PatchLineStyle::kFileHeader), (PaneLineLook{RgbColour{80, 80, 80}, std::nullopt, true}));
  // Plain lines get the default-constructed look.
  EXPECT_EQ(LookOfPatchLine(PatchLineStyle::kPlain), PaneLineLook{});
}

TEST(PatchPreviewLinesTest, SplitsAtLineFeedsKeepingALastLineWithoutOne) {
  // Three lines come out: the line feeds are dropped from each text, and the last piece " tail" is
  // kept although no line feed ends it.
  const std::vector<StyledLine> lines = PatchPreviewLines("--- a/x\n+\n tail");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "--- a/x");
  EXPECT_TRUE(lines[0].look.bold);
  EXPECT_EQ(lines[1].text, "+");
  EXPECT_EQ(lines[1].look, LookOfPatchLine(PatchLineStyle::kAdded));
  EXPECT_EQ(lines[2].text, " tail");
  // A final line feed does not create an empty extra line.
  EXPECT_EQ(PatchPreviewLines("a\n").size(), 1u);
  EXPECT_TRUE(PatchPreviewLines("").empty());
}

TEST(PatchGeneratorTextsTest, FillTheirNumbersAndNames) {
  // A total of zero gives its own message instead of "0 of 0".
  EXPECT_EQ(SelectionStatusText(0, 0), "No files loaded.");
  EXPECT_EQ(SelectionStatusText(0, 7), "0 of 7 file(s) selected");
  EXPECT_EQ(SelectionStatusText(3, 7), "3 of 7 file(s) selected");
  // The title takes the name after the last '/' or '\\', and the whole string when neither occurs.
  EXPECT_EQ(ViewingPatchTitle("/home/u/fix.patch"), "View / Apply Patch File - fix.patch");
  EXPECT_EQ(ViewingPatchTitle("C:\\work\\fix.diff"), "View / Apply Patch File - fix.diff");
  EXPECT_EQ(ViewingPatchTitle("plain.diff"), "View / Apply Patch File - plain.diff");
  EXPECT_EQ(PatchSavedMessage(2, 345), "Patch saved.\n\n2 file(s), 345 bytes.");
  EXPECT_EQ(PatchAppliedMessage(3, "/tmp/t"), "Patch applied successfully.\n\n3 file(s) updated in:\n/tmp/t");
  EXPECT_EQ(PatchApplyErrorsMessage({"Blocked path traversal: ../x", "Failed: y"}),
            "Patch applied with errors:\n\n  * Blocked path traversal: ../x\n  * Failed: y\n");
  EXPECT_EQ(CannotOpenPatchMessage("/no/such"), "Cannot open patch file:\n/no/such");
}

class PatchGeneratorModelTest : public testing::Test {
 protected:
  // The old tree goes to "a" and the new tree to "b", so every test compares the same pair of
  // fixture folders.
  void SetUp() override {
    TestKit::MakeTree(dir_ / "a", TestKit::PatchOldTree());
    TestKit::MakeTree(dir_ / "b", TestKit::PatchNewTree());
  }
  std::vector<ComparisonResult> Rows() const { return TestKit::RowsOf({dir_ / "a", dir_ / "b"}); }
  // Maps a row label to its index; for a label not in the list the result is labels.size().
  size_t RowOf(const PatchGeneratorModel& model, const std::string& path) const {
    const std::vector<std::string> labels = model.RowLabels();
    return static_cast<size_t>(std::find(labels.begin(), labels.end(), path) - labels.begin());
  }

  // gtest builds a new fixture object for each test, so each test gets its own dir_.
  ScopedTempDir dir_;
};

TEST_F(PatchGeneratorModelTest, DiffsAPairOnlyWhenItIsFirstPreviewedOrExported) {
  PatchGeneratorModel model(Rows(), 2);
  // Files in only one of the two sources are no pair: the dialog gets rows in two sources.
  EXPECT_EQ(model.RowLabels(), (std::vector<std::string>{"README", "crlf.txt", "nonl.txt", "space name.txt",
                                                         "src/main.c", "src/util.c"}));
  // Building the model diffs nothing: no pair reports itself as generated.
  for (size_t i = 0; i < model.Pairs().size(); ++i) EXPECT_FALSE(model.IsGenerated(i));

  const size_t readme = RowOf(model, "README");
  // PreviewText takes an int index, so the size_t from RowOf is cast.
  const std::optional<std::string> preview = model.PreviewText(static_cast<int>(readme));
  ASSERT_TRUE(preview);
  // The old-side header names a/README and is followed by a tab.
  EXPECT_NE(preview->find("--- a/README\t"), std::string::npos);
  EXPECT_NE(preview->find("+Compares folders, N ways.\n"), std::string::npos);
  // Previewing README diffs only that pair; src/main.c stays ungenerated.
  EXPECT_TRUE(model.IsGenerated(readme));
  EXPECT_FALSE(model.IsGenerated(RowOf(model, "src/main.c")));

  // The file changes afterwards; the cached patch is what the export takes.
  WriteFile(dir_ / "b/README", "rewritten\n");
  std::vector<bool> checked(model.Pairs().size(), false);
  checked[readme] = true;
  // b/README was rewritten after the preview, yet the export equals the earlier preview, so the
  // text made for the preview is reused and the file is not read again.
  const std::vector<FilePatch> exported = model.CheckedPatches(checked);
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(exported[0].diffText, *preview);

  // An identical pair previews empty and is exported as an identical patch.
  const size_t util = RowOf(model, "src/util.c");
  // A pair with identical files previews as an empty string, not as nullopt.
  EXPECT_EQ(model.PreviewText(static_cast<int>(util)), std::string());
  checked.assign(model.Pairs().size(), false);
  checked[util] = true;
  ASSERT_EQ(model.CheckedPatches(checked).size(), 1u);
  // The export keeps the identical pair and marks it as identical.
  EXPECT_TRUE(model.CheckedPatches(checked)[0].identical);

  // A negative index gives an empty preview, while an index past the pairs gives nullopt, so the
  // two cases can be told apart.
  EXPECT_EQ(model.PreviewText(-1), std::string());
  EXPECT_EQ(model.PreviewText(99), std::nullopt);
  // Check flags past the pairs are ignored.
  EXPECT_TRUE(model.CheckedPatches(std::vector<bool>(model.Pairs().size() + 5, false)).empty());
  // A true flag placed past the last pair still selects nothing.
  std::vector<bool> beyond(model.Pairs().size() + 2, false);
  beyond.back() = true;
  EXPECT_TRUE(model.CheckedPatches(beyond).empty());
}

TEST_F(PatchGeneratorModelTest, LoadingAPatchFileReplacesThePairsOnlyWhenItCanBeRead) {
  PatchGeneratorModel model(Rows(), 2);
  const size_t pairs = model.Pairs().size();
  // A missing file returns false and leaves everything as it was: mode 0, the same pairs, and pair
  // 0 still previews.
  EXPECT_FALSE(model.LoadPatchFile(dir_ / "missing.patch"));
  EXPECT_EQ(model.mode(), 0);
  EXPECT_EQ(model.Pairs().size(), pairs);
  EXPECT_TRUE(model.PreviewText(0));

  // The file holds one text entry and one binary notice line, so two entries are expected.
  WriteFile(dir_ / "two.patch",
            "--- a/src/x.c\n+++ b/src/x.c\n@@ -1 +1 @@\n-a\n+b\nBinary files a/img.png and b/img.png differ\n");
  ASSERT_TRUE(model.LoadPatchFile(dir_ / "two.patch"));
  // A readable patch switches to mode 1 and clears the pairs; from then on, rows, previews and
  // exports refer to the entries.
  EXPECT_EQ(model.mode(), 1);
  EXPECT_TRUE(model.Pairs().empty());
  // Labels come from the entries' paths; the binary entry gets " [binary]" instead of any counts.
  EXPECT_EQ(model.RowLabels(), (std::vector<std::string>{"src/x.c", "img.png [binary]"}));
  // Entry 0's preview runs from its "--- " header to the end of its last hunk line and stops
  // before the binary notice.
  EXPECT_EQ(model.PreviewText(0), "--- a/src/x.c\n+++ b/src/x.c\n@@ -1 +1 @@\n-a\n+b\n");
  // Index 2 is past the two entries, so the result is nullopt.
  EXPECT_EQ(model.PreviewText(2), std::nullopt);

  // In mode 1 the check flags index entries: {false, true} exports only img.png, as a binary patch
  // that is not identical.
  const std::vector<FilePatch> exported = model.CheckedPatches({false, true});
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(exported[0].relativePath, "img.png");
  EXPECT_TRUE(exported[0].binary);
  EXPECT_FALSE(exported[0].identical);
  // Joining both exported entries gives back the loaded file text byte for byte.
  EXPECT_EQ(JoinFilePatches(model.CheckedPatches({true, true})),
            "--- a/src/x.c\n+++ b/src/x.c\n@@ -1 +1 @@\n-a\n+b\nBinary files a/img.png and b/img.png differ\n");

  size_t selected = 0;
  // The flags are cut or padded to the entry count: {true, false, true} becomes {true, false}, and
  // selected counts the true flags that remain (1).
  EXPECT_EQ(model.EntrySelection({true, false, true}, selected), (std::vector<bool>{true, false}));
  EXPECT_EQ(selected, 1u);
  // An empty flag list pads to all false, and selected is reset to 0.
  EXPECT_EQ(model.EntrySelection({}, selected), (std::vector<bool>{false, false}));
  EXPECT_EQ(selected, 0u);

  // A file that is no patch loads as no entries; a later unreadable one keeps them.
  WriteFile(dir_ / "notes.txt", "just text\n");
  // Text with no patch in it still loads (returns true), giving zero entries.
  ASSERT_TRUE(model.LoadPatchFile(dir_ / "notes.txt"));
  EXPECT_TRUE(model.Entries().empty());
  ASSERT_TRUE(model.LoadPatchFile(dir_ / "two.patch"));
  // A failed load after a good one keeps the two entries from two.patch.
  EXPECT_FALSE(model.LoadPatchFile(dir_ / "missing.patch"));
  EXPECT_EQ(model.Entries().size(), 2u);
}

}  // namespace
}  // namespace Tarnwell
