/*
 * Drives the N-way merge dialog model through the texts of three_way_merge_texts.h and through
 * small inline texts. A model is built from texts, labels, a base mode and a base index. It is
 * then moved with GoNext, GoPrevious and ShowConflict and resolved with Resolve or AutoResolveAll;
 * each resolution reports whether RESULT must be rebuilt and which open-conflict position to show
 * next. Manual edits count only between StartManualEdit and the next choice, and saving is refused
 * while conflicts stay open or a source is binary.
 */
#include "viewer/model/merge_dialog_nway_model.h"

#include <gtest/gtest.h>

#include "viewer/three_way_merge_texts.h"

namespace Tarnwell {
namespace {

namespace Colours = MergeDialogColours;

// Merges kThreeWay against its first text as base, with base index 0.
MergeDialogNWayModel ThreeWay() { return MergeDialogNWayModel(kThreeWay, kThreeWayLabels, BaseMode::FirstSource, 0); }

TEST(MergeDialogNWayModel, ShowsTheFirstConflictAfterTheMerge) {
  const MergeDialogNWayModel model = ThreeWay();
  EXPECT_EQ(model.HeaderText(), "N-Way Merge (3 sources) - Resolve conflicts to complete merge");
  // The four counts add up to the seven hunks: 1 + 0 + 2 + 4.
  EXPECT_EQ(model.SummaryText(), "Total hunks: 7 | Auto-merged: 1 | Consensus: 0 | Conflicts: 2 | Unchanged: 4");
  EXPECT_EQ(model.ConsensusText(), "");
  // Open conflicts are hunk indices, while CurrentConflict is a position in that list.
  EXPECT_EQ(model.OpenConflicts(), (std::vector<size_t>{1, 5}));
  EXPECT_EQ(model.CurrentConflict(), 0);
  // The agree count is the size of the largest group of equal versions, here a single source.
  EXPECT_EQ(model.ConflictLineText().text, "Conflict 1 of 2 | 1 sources agree (majority available)");
  EXPECT_EQ(model.ConflictLineText().colour, Colours::kConflictText);
  EXPECT_EQ(model.SuggestionText(),
            "Suggestion: Left recommended (most recently modified, largest file).  Confidence: 40%.");
  EXPECT_FALSE(model.CanGoPrevious());
  EXPECT_TRUE(model.CanGoNext());
  // With three distinct versions every source button shows; the second flag follows whether a
  // majority exists, as the four-source case below shows.
  EXPECT_EQ(model.OptionButtons(), (MergeOptionButtons{{true, true, true}, true, true, true}));

  EXPECT_EQ(model.BasePaneText(), kThreeWay[0]);
  for (size_t s = 0; s < 3; ++s) EXPECT_EQ(model.SourcePaneText(s), kThreeWay[s]) << s;
  // Each open conflict becomes a block with one line per marker, and sources are numbered from 0
  // in these markers.
  EXPECT_EQ(model.MergedText(),
            "one\n<<<<<<< SOURCE 0\ntwo\n======= SOURCE 1\nTWO-L\n======= SOURCE 2\nTWO-R\n>>>>>>>\n"
            "three\nFOUR-L\nfive\n"
            "<<<<<<< SOURCE 0\nsix\n======= SOURCE 1\nSIX-L\n======= SOURCE 2\nSIX-R\n>>>>>>>\nseven\n");
  // One, eight block lines, three, FOUR-L, five, eight more block lines and seven make 19.
  EXPECT_EQ(model.ResultStatusText(), "19 lines | 2 conflict(s) remaining");
  const std::vector<PaneLineRange> markers = model.MarkerLines();
  ASSERT_EQ(markers.size(), 8u);
  EXPECT_EQ(markers[0], (PaneLineRange{1, 1, Colours::kOuterMarker}));
  EXPECT_EQ(markers[1], (PaneLineRange{3, 1, Colours::kSeparatorMarker}));
  EXPECT_EQ(markers[3], (PaneLineRange{7, 1, Colours::kOuterMarker}));
  EXPECT_EQ(markers[7], (PaneLineRange{17, 1, Colours::kOuterMarker}));
}

TEST(MergeDialogNWayModel, HighlightsTheCurrentConflictWithTheMajorityInGreen) {
  MergeDialogNWayModel model = ThreeWay();
  // The largest group of the first conflict is Left's version alone.
  EXPECT_EQ(model.BaseHighlights(), (std::vector<PaneLineRange>{{1, 1, Colours::kConflictRange}}));
  for (size_t s = 0; s < 3; ++s)
    EXPECT_EQ(model.SourceHighlights(s), (std::vector<PaneLineRange>{{1, 1, Colours::kConflictRange}})) << s;
  // Index 3 is past the three sources, so it gets no highlight.
  EXPECT_TRUE(model.SourceHighlights(3).empty());
  EXPECT_TRUE(model.MajorityHighlights(0).empty());
  // Only the pane of the majority version, Left at index 1, gets the green range.
  EXPECT_EQ(model.MajorityHighlights(1), (std::vector<PaneLineRange>{{1, 1, Colours::kMajorityRange}}));
  EXPECT_TRUE(model.MajorityHighlights(2).empty());

  ASSERT_TRUE(model.GoNext());
  // GoNext at the last conflict returns false and stays put.
  EXPECT_FALSE(model.GoNext());
  EXPECT_EQ(model.ConflictLineText().text, "Conflict 2 of 2 | 1 sources agree (majority available)");
  EXPECT_EQ(model.BaseHighlights(), (std::vector<PaneLineRange>{{5, 1, Colours::kConflictRange}}));
  EXPECT_EQ(model.SourceHighlights(1), (std::vector<PaneLineRange>{{5, 1, Colours::kConflictRange}}));
  EXPECT_EQ(model.MajorityHighlights(1), (std::vector<PaneLineRange>{{5, 1, Colours::kMajorityRange}}));
  EXPECT_TRUE(model.CanGoPrevious());
  EXPECT_FALSE(model.CanGoNext());
  // ShowConflict only accepts positions from 0 to the count minus 1; a rejected call keeps the
  // current one.
  EXPECT_FALSE(model.ShowConflict(2));
  EXPECT_FALSE(model.ShowConflict(-1));
  EXPECT_EQ(model.CurrentConflict(), 1);
}

TEST(MergeDialogNWayModel, ResolvingMovesToTheNextOpenConflictUntilAllAreDone) {
  MergeDialogNWayModel model = ThreeWay();
  ASSERT_TRUE(model.GoNext());
  // Resolving the last of two: the one before it is shown.
  ResolutionOutcome outcome = model.Resolve(MergeChoice::Source, 1);
  EXPECT_TRUE(outcome.rebuildResult);
  EXPECT_EQ(outcome.showPosition, 0);
  EXPECT_EQ(model.OpenConflicts(), (std::vector<size_t>{1}));
  EXPECT_EQ(model.ConflictLineText().text, "Conflict 1 of 1 | 1 sources agree (majority available)");
  EXPECT_EQ(model.ResultStatusText(), "13 lines | 1 conflict(s) remaining");
  // A source choice stores the source's index in the hunk.
  EXPECT_EQ(model.Result().hunks[5].chosenSource, 1);

  outcome = model.Resolve(MergeChoice::Base);
  EXPECT_TRUE(outcome.rebuildResult);
  // A showPosition of -1 means nothing is left to show.
  EXPECT_EQ(outcome.showPosition, -1);
  // A Base choice is stored as -2.
  EXPECT_EQ(model.Result().hunks[1].chosenSource, -2);
  EXPECT_TRUE(model.AllConflictsResolved());
  EXPECT_EQ(model.MergedText(), "one\ntwo\nthree\nFOUR-L\nfive\nSIX-L\nseven\n");
  EXPECT_EQ(model.ResultStatusText(), "7 lines");
  EXPECT_EQ(model.ConflictLineText().text, "[OK] All conflicts resolved! Ready to save.");
  EXPECT_EQ(model.ConflictLineText().colour, Colours::kGreenText);
  // The counters stay those of the merge.
  EXPECT_EQ(model.SummaryText(), "Total hunks: 7 | Auto-merged: 1 | Consensus: 0 | Conflicts: 2 | Unchanged: 4");
  // With every conflict closed, nothing blocks saving or cancelling.
  EXPECT_FALSE(model.SaveRefusal());
  EXPECT_FALSE(model.CancelNeedsConfirmation());

  // With nothing open, choices and moves do nothing.
  EXPECT_FALSE(model.Resolve(MergeChoice::Majority).rebuildResult);
  EXPECT_FALSE(model.GoPrevious());
  // No conflict is current, so the panes carry no highlight.
  EXPECT_TRUE(model.BaseHighlights().empty());
}

TEST(MergeDialogNWayModel, UseMajorityTakesTheLargestGroup) {
  MergeDialogNWayModel model = ThreeWay();
  model.Resolve(MergeChoice::Majority);
  // Majority stores the index of the largest group, here source 1, so RESULT starts with TWO-L.
  EXPECT_EQ(model.Result().hunks[1].chosenSource, 1);
  EXPECT_EQ(model.MergedText().rfind("one\nTWO-L\nthree\n", 0), 0u);
}

TEST(MergeDialogNWayModel, OnlyEditsAfterEditManuallyCountAndAnyChoiceForgetsThem) {
  MergeDialogNWayModel model = ThreeWay();
  // RESULT starts out editable, but changes count only after StartManualEdit.
  EXPECT_TRUE(model.ResultEditable());
  model.NoteResultTextChanged();  // typed before Edit Manually: not tracked
  EXPECT_FALSE(model.ManualEdit());

  model.StartManualEdit();
  model.NoteResultTextChanged();
  EXPECT_TRUE(model.ManualEdit());
  model.StartManualEdit();  // pressed again: the edits so far no longer count
  EXPECT_FALSE(model.ManualEdit());
  model.NoteResultTextChanged();

  // A choice that cannot go ahead still ends the manual edit and locks RESULT.
  EXPECT_FALSE(model.Resolve(MergeChoice::Source, 3).rebuildResult);
  EXPECT_FALSE(model.ManualEdit());
  EXPECT_FALSE(model.ResultEditable());
  EXPECT_EQ(model.OpenConflicts().size(), 2u);
  model.NoteResultTextChanged();  // read-only: no edit
  EXPECT_FALSE(model.ManualEdit());

  model.StartManualEdit();
  model.NoteResultTextChanged();
  // AutoResolveAll returns how many hunks it resolved.
  EXPECT_EQ(model.AutoResolveAll(), 0);  // Conflict hunks are not touched
  EXPECT_FALSE(model.ManualEdit());
  EXPECT_EQ(model.OpenConflicts().size(), 2u);
  // With conflicts left, saving gives this refusal and cancelling asks first.
  EXPECT_EQ(model.SaveRefusal(), "Cannot save: Not all conflicts are resolved.");
  EXPECT_TRUE(model.CancelNeedsConfirmation());
}

TEST(MergeDialogNWayModel, LabelsThatDoNotFitTheTextsAreNumbered) {
  const std::vector<std::string> numbered = {"Source 1", "Source 2", "Source 3"};
  // Labels are used only when their count equals the text count; otherwise each source is named
  // "Source" with its 1-based number.
  EXPECT_EQ(MergeDialogNWayModel(kThreeWay, {"A", "B"}, BaseMode::FirstSource, 0).Labels(), numbered);
  EXPECT_EQ(MergeDialogNWayModel(kThreeWay, {}, BaseMode::FirstSource, 0).Labels(), numbered);
  // The suggestion uses the numbered label, so index 1 reads "Source 2".
  EXPECT_EQ(MergeDialogNWayModel(kThreeWay, {}, BaseMode::FirstSource, 0).SuggestionText(),
            "Suggestion: Source 2 recommended (most recently modified, largest file).  Confidence: 40%.");
}

TEST(MergeDialogNWayModel, ShowsTheButtonsOfDistinctVersionsAndMajorityOnlyWithOne) {
  // Four sources that each change the middle line their own way: one of four agrees, no
  // majority.
  const MergeDialogNWayModel four({"a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n", "a\nZ\nc\n"}, {}, BaseMode::FirstSource, 0);
  // Without a majority the conflict line drops its agree suffix, and the majority flag is false.
  EXPECT_EQ(four.ConflictLineText().text, "Conflict 1 of 1");
  EXPECT_EQ(four.OptionButtons(), (MergeOptionButtons{{true, true, true, true}, true, false, true}));
  EXPECT_TRUE(four.MajorityHighlights(1).empty());

  // Sources 0 and 2 the same, source 1 different: no button for source 2.
  const MergeDialogNWayModel fiveWay({"x\n", "y\n", "x\n", "z\n", "w\n"}, {}, BaseMode::NoBase, 0);
  // A source equal to an earlier one gets no button of its own.
  EXPECT_EQ(fiveWay.OptionButtons().useSource, (std::vector<bool>{true, true, false, true, true}));
  // NoBase leaves the base pane empty and unhighlighted.
  EXPECT_EQ(fiveWay.BasePaneText(), "");
  EXPECT_TRUE(fiveWay.BaseHighlights().empty());
}

TEST(MergeDialogNWayModel, IdenticalTextsLeaveNothingToResolve) {
  MergeDialogNWayModel model({"same\n", "same\n"}, {"L", "R"}, BaseMode::FirstSource, 0);
  // Identical texts leave no open conflict, so CurrentConflict is -1, every button is off and
  // there is no suggestion.
  EXPECT_TRUE(model.OpenConflicts().empty());
  EXPECT_EQ(model.CurrentConflict(), -1);
  EXPECT_EQ(model.ConflictLineText().text, "[OK] All conflicts resolved! Ready to save.");
  EXPECT_EQ(model.OptionButtons(), (MergeOptionButtons{{false, false}, false, false, false}));
  EXPECT_EQ(model.SuggestionText(), "");
  EXPECT_FALSE(model.GoNext());
  EXPECT_FALSE(model.Resolve(MergeChoice::Base).rebuildResult);
  EXPECT_EQ(model.MergedText(), "same\n");
  EXPECT_EQ(model.ResultStatusText(), "1 lines");
  EXPECT_FALSE(model.SaveRefusal());
}

TEST(MergeDialogNWayModel, ExplicitBaseMergesAgainstTheChosenSource) {
  // ExplicitBase takes the text at the given index, here 2, as the base.
  const MergeDialogNWayModel model(kThreeWay, kThreeWayLabels, BaseMode::ExplicitBase, 2);
  EXPECT_EQ(model.BasePaneText(), kThreeWay[2]);
}

TEST(MergeDialogNWayModel, ABinarySourceIsShownButNeverSaved) {
  // The length argument keeps the bytes after the embedded zero, where a plain literal would end
  // the string.
  const std::string binary("\x01\x02\x00\x03\x04\x05\x06", 7);
  MergeDialogNWayModel model({"text\n", binary, "more\n"}, kThreeWayLabels, BaseMode::FirstSource, 0);
  // A binary source makes the whole merge one conflict, and its pane shows only its size.
  EXPECT_TRUE(model.IsBinaryMerge());
  EXPECT_EQ(model.ConflictLineText().text, "Conflict 1 of 1");
  EXPECT_EQ(model.SourcePaneText(1), "[Binary file - 7 bytes]\n");
  // Sources 0 and 2 both hold 5 bytes: their summaries are one version.
  EXPECT_EQ(model.OptionButtons(), (MergeOptionButtons{{true, true, false}, true, false, true}));
  // The binary refusal stays even after the conflict is resolved.
  EXPECT_EQ(model.SaveRefusal(), "Binary files cannot be merged as text.");
  model.Resolve(MergeChoice::Source, 0);
  EXPECT_TRUE(model.AllConflictsResolved());
  EXPECT_EQ(model.SaveRefusal(), "Binary files cannot be merged as text.");
}

}  // namespace
}  // namespace Tarnwell
