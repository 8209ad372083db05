// The three-way folder merge's items, navigation, texts and apply step on real folders.
#include "dialogs/model/three_way_folder_merge_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/model/three_way_merge_apply.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using Resolution = ThreeWayResolution;
using State = ThreeWayMergeState;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

// A model over three trees in a temp folder, scanned and auto-resolved as the window opens it.
class MergeModelTest : public ::testing::Test {
 protected:
  // Writes the text under one tree of the temp folder, or under "out". The tests rely on it
  // creating missing parent folders, such as "dir/" and "sub/".
  void Put(const std::string& tree, const std::string& path, const std::string& text) {
    WriteFile(dir / (tree + "/" + path), text);
  }
  ThreeWayFolderMergeModel& Open() {
    // The scan must come first, because AutoResolve fills resolutions on the items the scan
    // produced.
    model.ScanAndClassify();
    model.AutoResolve();
    return model;
  }
  // Searches linearly by relative path. An unknown path records a test failure and returns -1.
  int32_t RowOf(const std::string& path) const {
    for (size_t row = 0; row < model.items.size(); ++row)
      if (model.items[row].relativePath == path) return static_cast<int32_t>(row);
    ADD_FAILURE() << "no item " << path;
    return -1;
  }
  // Three conflicts (c1, c2, c3) between non-conflicts (a, m, z).
  void PutThreeConflicts() {
    // In byte order the rows are a(0), c1(1), c2(2), c3(3), m(4) and z(5), so the conflicts sit at
    // rows 1 to 3.
    for (const char* path : {"c1", "c2", "c3"}) {
      Put("base", path, "b");
      Put("ours", path, "o");
      Put("theirs", path, "t");
    }
    Put("ours", "a", "added");
    Put("theirs", "m", "added");
    Put("base", "z", "deleted");
  }

  ScopedTempDir dir;
  // The roots are only paths at first. No folder exists until Put writes into it, which is why a
  // test without Put sees three missing roots. The labels BASE, OURS and THEIRS appear in the
  // status and header texts.
  ThreeWayFolderMergeModel model{dir / "base", dir / "ours", dir / "theirs", "BASE", "OURS", "THEIRS"};
};

TEST(ThreeWayMergeTexts, StatusResolutionAndColourOfEveryValue) {
  struct Row {
    State state;
    const char* status;
    Resolution automatic;
    RgbColour colour;
  };
  // Covers each state with its status text, its automatic resolution and its row colour.
  const std::vector<Row> rows = {
      {State::Identical, "Identical", Resolution::UseBase, {240, 255, 240}},
      {State::AutoOurs, "Auto (OURS)", Resolution::UseOurs, {220, 240, 255}},
      {State::AutoTheirs, "Auto (THEIRS)", Resolution::UseTheirs, {220, 240, 255}},
      {State::Conflict, "Conflict", Resolution::Unresolved, {255, 210, 210}},
      {State::AddedInOurs, "Added in OURS", Resolution::UseOurs, {230, 245, 255}},
      {State::AddedInTheirs, "Added in THEIRS", Resolution::UseTheirs, {255, 240, 220}},
      {State::AddedBothSame, "Added (both same)", Resolution::UseOurs, {220, 240, 255}},
      {State::ConflictBothAdded, "Conflict (both added)", Resolution::Unresolved, {255, 210, 210}},
      {State::DeletedInBoth, "Deleted in both", Resolution::Skip, {230, 230, 230}},
      {State::DeletedInOurs, "Deleted in OURS", Resolution::Skip, {255, 225, 180}},
      {State::DeletedInTheirs, "Deleted in THEIRS", Resolution::Skip, {255, 225, 180}},
  };
  for (const Row& row : rows) {
    // The item is built Unresolved, so the checked texts and colours depend on the state alone.
    const ThreeWayMergeItem item{"x", row.state, Resolution::Unresolved, {}};
    EXPECT_EQ(item.StatusText(), row.status);
    EXPECT_EQ(AutomaticResolution(row.state), row.automatic) << row.status;
    EXPECT_EQ(item.StatusColour(), row.colour) << row.status;
    // The conflict states are exactly the two whose automatic resolution is Unresolved: Conflict
    // and ConflictBothAdded.
    EXPECT_EQ(IsConflictState(row.state), row.automatic == Resolution::Unresolved) << row.status;
  }
  const std::vector<std::string> texts = {"(unresolved)", "Use OURS", "Use THEIRS", "Use BASE", "Skip", "Merged"};
  // The resolution values 0 to 5 map to the texts in enum order.
  for (int32_t value = 0; value < 6; ++value)
    EXPECT_EQ(ResolutionText(static_cast<Resolution>(value)), texts[value]);
}

TEST_F(MergeModelTest, MissingRootsGiveNoItems) {
  Open();
  EXPECT_TRUE(model.items.empty());
  EXPECT_TRUE(model.conflictRows.empty());
  EXPECT_TRUE(model.scanProblems.empty());
  // Missing roots yield neither items nor scan problems, so every count in the summary is zero.
  EXPECT_EQ(model.SummaryText(), "0 files  |  0 conflict(s)  |  0 unresolved  |  0 auto-merged");
  const ThreeWayMergeNavigation navigation = model.Navigation();
  EXPECT_EQ(navigation.text, "No conflicts");
  EXPECT_FALSE(navigation.prevEnabled);
  EXPECT_FALSE(navigation.nextEnabled);
  // Each label is paired with its root path, and the pairs are joined by "   |   ".
  EXPECT_EQ(model.HeaderText(),
            "BASE: " + dir / "base" + "   |   OURS: " + dir / "ours" + "   |   THEIRS: " + dir / "theirs");
}

TEST_F(MergeModelTest, ItemsInByteOrderWithStatesAndAutomaticResolutions) {
  // Byte order puts the uppercase 'B' and 'C' before lowercase letters, and '-' (0x2D) before '/'
  // (0x2F), so "dir-x" precedes "dir/x". "Case" and "case" stay separate paths, one added in each
  // side.
  Put("base", "B.txt", "same");
  Put("ours", "B.txt", "same");
  Put("theirs", "B.txt", "same");
  Put("ours", "a.txt", "new");
  Put("theirs", "a.txt", "new");
  Put("ours", "dir/x", "ours");
  Put("theirs", "dir/x", "theirs");
  Put("theirs", "dir-x", "t");
  Put("base", "gone", "b");
  Put("ours", "Case", "o");
  Put("theirs", "case", "t");
  Open();
  std::vector<std::string> paths;
  std::vector<State> states;
  std::vector<Resolution> resolutions;
  for (const ThreeWayMergeItem& item : model.items) {
    paths.push_back(item.relativePath);
    states.push_back(item.state);
    resolutions.push_back(item.resolution);
    EXPECT_TRUE(item.mergedText.empty());
  }
  // "dir/x" was added in both sides with different text, giving ConflictBothAdded at row 5, the
  // only conflict row. "gone" exists only in base, so it is DeletedInBoth and resolves to Skip.
  EXPECT_EQ(paths, (std::vector<std::string>{"B.txt", "Case", "a.txt", "case", "dir-x", "dir/x", "gone"}));
  EXPECT_EQ(states, (std::vector<State>{State::Identical, State::AddedInOurs, State::AddedBothSame,
                                        State::AddedInTheirs, State::AddedInTheirs, State::ConflictBothAdded,
                                        State::DeletedInBoth}));
  EXPECT_EQ(resolutions, (std::vector<Resolution>{Resolution::UseBase, Resolution::UseOurs, Resolution::UseOurs,
                                                  Resolution::UseTheirs, Resolution::UseTheirs,
                                                  Resolution::Unresolved, Resolution::Skip}));
  EXPECT_EQ(model.conflictRows, std::vector<int32_t>{5});
  EXPECT_EQ(model.SummaryText(), "7 files  |  1 conflict(s)  |  1 unresolved  |  1 auto-merged");

  // AutoResolve fills only what is unresolved.
  model.items[0].resolution = Resolution::Skip;
  model.AutoResolve();
  EXPECT_EQ(model.items[0].resolution, Resolution::Skip);
  // The conflict has no automatic resolution, so a second AutoResolve leaves it Unresolved.
  EXPECT_EQ(model.items[5].resolution, Resolution::Unresolved);
}

TEST_F(MergeModelTest, NavigationAndTheNextUnresolvedConflict) {
  PutThreeConflicts();
  Open();
  ASSERT_EQ(model.conflictRows, (std::vector<int32_t>{1, 2, 3}));
  // The shown number is currentConflict + 1. A fresh model shows "Conflict 0 of 3", and setting
  // currentConflict to 2 shows "Conflict 3 of 3".
  auto navigation = model.Navigation();
  EXPECT_EQ(navigation.text, "Conflict 0 of 3");
  EXPECT_FALSE(navigation.prevEnabled);
  EXPECT_TRUE(navigation.nextEnabled);
  // The result is a position in conflictRows, not a row: 0 means the first conflict, which sits at
  // row 1.
  EXPECT_EQ(model.NextUnresolvedConflict(), 0);

  model.currentConflict = 2;
  navigation = model.Navigation();
  EXPECT_EQ(navigation.text, "Conflict 3 of 3");
  EXPECT_TRUE(navigation.prevEnabled);
  EXPECT_FALSE(navigation.nextEnabled);
  EXPECT_EQ(model.NextUnresolvedConflict(), -1);  // never wraps around

  // The search starts after the current conflict, not after the row resolved last.
  model.currentConflict = 0;
  // Row 2 is c2, the conflict at position 1. The search from position 0 therefore skips it and
  // lands on position 2.
  model.items[2].resolution = Resolution::UseOurs;
  EXPECT_EQ(model.NextUnresolvedConflict(), 2);
  EXPECT_EQ(model.UnresolvedConflictCount(), 2);
  // ConflictPositionOf maps a row to its place in conflictRows. Row 0 ("a") is no conflict, so it
  // gives -1.
  EXPECT_EQ(model.ConflictPositionOf(3), 2);
  EXPECT_EQ(model.ConflictPositionOf(0), -1);
}

TEST_F(MergeModelTest, DetailEnablesTheSidesThatHoldTheFile) {
  Put("base", "changed", "b");
  // The rows are "changed" (0) and "only-theirs" (1), so row 2 lies past the end.
  Put("ours", "changed", "o");  // deleted in THEIRS: a conflict
  Put("theirs", "only-theirs", "t");
  Open();
  const ThreeWayMergeDetail none = model.DetailOf(-1);
  EXPECT_EQ(none.title, "(nothing selected)");
  EXPECT_EQ(none.status, "");
  EXPECT_FALSE(none.useOurs || none.useTheirs || none.useBase || none.skip || none.openMerge);
  // A row past the end is treated like -1, as nothing selected.
  EXPECT_EQ(model.DetailOf(2).title, "(nothing selected)");

  const ThreeWayMergeDetail conflict = model.DetailOf(RowOf("changed"));
  EXPECT_EQ(conflict.title, "changed");
  EXPECT_EQ(conflict.status, "Conflict   Resolution: (unresolved)");
  // The use buttons follow where the file exists: OURS and BASE hold "changed" and THEIRS does
  // not. Opening a file merge is offered for the conflict.
  EXPECT_TRUE(conflict.useOurs);
  EXPECT_FALSE(conflict.useTheirs);
  EXPECT_TRUE(conflict.useBase);
  EXPECT_TRUE(conflict.skip);
  EXPECT_TRUE(conflict.openMerge);

  const ThreeWayMergeDetail added = model.DetailOf(RowOf("only-theirs"));
  EXPECT_EQ(added.status, "Added in THEIRS   Resolution: Use THEIRS");
  EXPECT_FALSE(added.useOurs);
  EXPECT_TRUE(added.useTheirs);
  EXPECT_FALSE(added.useBase);
  // A non-conflict offers no file merge, and only THEIRS, the side holding the file, can be used.
  EXPECT_FALSE(added.openMerge);
}

TEST_F(MergeModelTest, AFileMergeKeepsTheSidesLineEnds) {
  Put("base", "crlf.txt", "a\r\nb\r\n");
  Put("ours", "crlf.txt", "a\r\nours\r\n");
  Put("theirs", "crlf.txt", "a\r\ntheirs\r\n");
  Put("base", "lf.txt", "a\n");
  Put("ours", "lf.txt", "o\n");
  Put("theirs", "lf.txt", "t\n");
  Open();
  const int32_t crlf = RowOf("crlf.txt");
  // The three texts come in base, ours, theirs order as raw bytes, with CRLF kept.
  const std::vector<std::string> texts = model.FileMergeTexts(crlf);
  EXPECT_EQ(texts, (std::vector<std::string>{"a\r\nb\r\n", "a\r\nours\r\n", "a\r\ntheirs\r\n"}));
  // The merge editor hands back LF text. Because the sides use CRLF, the accepted text is stored
  // with CRLF, and the resolution becomes Merged.
  model.AcceptFileMerge(crlf, "a\nmerged\n", texts);
  EXPECT_EQ(model.items[crlf].mergedText, "a\r\nmerged\r\n");
  EXPECT_EQ(model.items[crlf].resolution, Resolution::Merged);
  const int32_t lf = RowOf("lf.txt");
  model.AcceptFileMerge(lf, "m\n", model.FileMergeTexts(lf));
  // The sides of lf.txt use LF, so the merged text is stored unchanged.
  EXPECT_EQ(model.items[lf].mergedText, "m\n");
  // Both conflicts now have a resolution, so none remains unresolved.
  EXPECT_EQ(model.SummaryText(), "2 files  |  2 conflict(s)  |  0 unresolved  |  0 auto-merged");

  // A side without the file gives empty text.
  std::filesystem::remove(dir / "theirs/lf.txt");
  EXPECT_EQ(model.FileMergeTexts(lf), (std::vector<std::string>{"a\n", "o\n", ""}));
}

TEST_F(MergeModelTest, ApplyWritesByResolutionAndCounts) {
  // In byte order the rows are conflict, deleted, merged, same, sub/new and theirs-changed. The
  // states that follow are Conflict, DeletedInBoth, Conflict, Identical, AddedInOurs and
  // AutoTheirs.
  Put("base", "same", "s");
  Put("ours", "same", "s");
  Put("theirs", "same", "s");
  Put("base", "theirs-changed", "b");
  Put("ours", "theirs-changed", "b");
  Put("theirs", "theirs-changed", "t");
  Put("base", "conflict", "b");
  Put("ours", "conflict", "o");
  Put("theirs", "conflict", "t");
  Put("base", "merged", "b");
  Put("ours", "merged", "o");
  Put("theirs", "merged", "t");
  Put("base", "deleted", "b");
  Put("ours", "sub/new", "n");
  Open();
  model.items[RowOf("merged")].resolution = Resolution::Merged;
  // Passing the length 4 keeps the embedded NUL, so the test shows that merged text is written
  // byte for byte.
  model.items[RowOf("merged")].mergedText = std::string("m\0\r\n", 4);
  model.outputDir = dir / "out";
  Put("out", "deleted", "left alone");  // Skip writes and removes nothing
  Put("out", "conflict", "left alone");
  Put("out", "same", "replaced");

  std::vector<int32_t> progress;
  ThreeWayApplyCounts counts = ApplyMergeItems(model, [&](int32_t row) { progress.push_back(row); });
  // Four files are written: same (from BASE, over "replaced"), theirs-changed, merged and sub/new,
  // whose "sub" folder is created. The two skipped are the unresolved conflict and the deleted
  // file.
  EXPECT_EQ(counts.written, 4);
  EXPECT_EQ(counts.skipped, 2);
  EXPECT_EQ(counts.errors, 0);
  // The progress callback receives every row in order, skipped rows included.
  EXPECT_EQ(progress, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadFile(dir / "out/same"), "s");
  EXPECT_EQ(ReadFile(dir / "out/theirs-changed"), "t");
  EXPECT_EQ(ReadFile(dir / "out/merged"), std::string("m\0\r\n", 4));
  EXPECT_EQ(ReadFile(dir / "out/sub/new"), "n");
  EXPECT_EQ(ReadFile(dir / "out/deleted"), "left alone");
  EXPECT_EQ(ReadFile(dir / "out/conflict"), "left alone");

  // A second run replaces what the first wrote.
  model.items[RowOf("conflict")].resolution = Resolution::UseTheirs;
  Put("out", "theirs-changed", "edited since");
  counts = ApplyMergeItems(model);
  // The conflict now resolves to THEIRS, raising the written count to 5. The edit to
  // theirs-changed made since the first run is overwritten.
  EXPECT_EQ(counts.written, 5);
  EXPECT_EQ(counts.skipped, 1);
  EXPECT_EQ(ReadFile(dir / "out/conflict"), "t");
  EXPECT_EQ(ReadFile(dir / "out/theirs-changed"), "t");
}

TEST_F(MergeModelTest, ApplyFailuresAreCountedAndNamed) {
  Put("ours", "blocked/file", "o");
  Put("ours", "through-link/file", "o");
  Put("ours", "vanished", "o");
  Open();
  model.outputDir = dir / "out";
  // This also creates "out", which the symlink below needs as its parent.
  Put("out", "blocked", "a file where a folder must go");
  fs::create_directories(dir / "elsewhere");
  // "through-link" inside the output points at a folder outside it.
  ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "out/through-link").c_str()), 0);
  // The source vanishes after the scan, so its copy fails at apply time.
  fs::remove(dir / "ours/vanished");

  const ThreeWayApplyCounts counts = ApplyMergeItems(model);
  EXPECT_EQ(counts.written, 0);
  EXPECT_EQ(counts.errors, 3);
  ASSERT_EQ(counts.failures.size(), 3u);
  // Only the prefix "destination: " is fixed, because the reason text comes from the operating
  // system. rfind(prefix, 0) == 0 therefore tests for a prefix. Failures follow row order.
  EXPECT_EQ(counts.failures[0].rfind(dir / "out/blocked/file: ", 0), 0u) << counts.failures[0];
  EXPECT_EQ(counts.failures[1], dir / "out/through-link/file: leads outside the output folder");
  EXPECT_EQ(counts.failures[2].rfind(dir / "out/vanished: ", 0), 0u) << counts.failures[2];
  // The file under the link was refused, not written through the link.
  EXPECT_FALSE(fs::exists(dir / "elsewhere/file"));
  EXPECT_EQ(ReadFile(dir / "out/blocked"), "a file where a folder must go");
}

TEST_F(MergeModelTest, TheOutputFolderMayBeOneOfTheInputs) {
  Put("base", "f", "b");
  Put("ours", "f", "b");
  Put("theirs", "f", "t");
  Put("base", "g", "g");
  Put("ours", "g", "g");
  Put("theirs", "g", "g");
  Open();
  // With THEIRS as the output, "f" (AutoTheirs) is copied onto itself, and "g" (Identical) is
  // rewritten from BASE with the same bytes.
  model.outputDir = dir / "theirs";
  const ThreeWayApplyCounts counts = ApplyMergeItems(model);
  EXPECT_EQ(counts.written, 2);  // f from THEIRS onto itself, g from BASE
  EXPECT_EQ(counts.errors, 0);
  EXPECT_EQ(ReadFile(dir / "theirs/f"), "t");
}

TEST(ThreeWayMergeBoxes, TheApplyStepsMessages) {
  const BoxText none = NoOutputDirectoryBox();
  EXPECT_EQ(none.caption, "No Output Directory");
  EXPECT_EQ(none.message, "Please select an output directory first.");
  EXPECT_EQ(none.icon, BoxIcon::Warning);
  // The count is inserted ahead of the fixed question text.
  EXPECT_EQ(UnresolvedConflictsQuestion(1),
            "1 conflict(s) still unresolved.\nProceed anyway (unresolved files will be skipped)?");
  ThreeWayApplyCounts counts;
  counts.written = 3;
  counts.skipped = 2;
  BoxText done = MergeDoneBox(counts, "/out");
  EXPECT_EQ(done.caption, "Merge Done");
  EXPECT_EQ(done.message, "Merge complete.\n\nWritten: 3\nSkipped: 2\nErrors: 0\n\nOutput: /out");
  EXPECT_EQ(done.icon, BoxIcon::Information);
  counts.errors = 1;
  // Any error turns the done box's icon from Information to Warning.
  EXPECT_EQ(MergeDoneBox(counts, "/out").icon, BoxIcon::Warning);

  std::vector<std::string> problems;
  // Twelve problems are made. Only the first ten, /p0 to /p9, are listed, and the rest are summed
  // up as "and 2 more". Searching for "/p10:" rather than "/p10" avoids matching "/p1".
  for (int i = 0; i < 12; ++i) problems.push_back("/p" + std::to_string(i) + ": Permission denied");
  const BoxText scan = ScanProblemsBox(problems);
  EXPECT_EQ(scan.caption, "Scan Incomplete");
  EXPECT_NE(scan.message.find("/p9: Permission denied"), std::string::npos);
  EXPECT_EQ(scan.message.find("/p10:"), std::string::npos);
  EXPECT_NE(scan.message.find("and 2 more"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwell
