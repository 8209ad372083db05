/*
 * Holds the N-way merge dialog's state without its window. The constructor merges the texts with
 * MergeNWayTexts; each hunk's versions keep the base in slot 0 and source s in slot s + 1.
 * openConflicts lists the indices of unresolved Conflict hunks, and currentConflict is a position
 * in that list. Resolve and AutoResolveAll change hunks, then rebuild openConflicts and mergedText
 * in that order before picking the conflict to show. Every text, button and range getter reads
 * that shared state and changes nothing.
 */
#include "viewer/model/merge_dialog_nway_model.h"

#include <algorithm>

#include "analysis/binary_content.h"
#include "analysis/merge_nway.h"
#include "analysis/merged_text.h"
#include "viewer/model/merge_recommendation.h"
#include "viewer/model/text_transforms.h"

namespace Tarnwell {
namespace {

// Copied into options.majorityThreshold; every HasMajority call here reads it from options.
constexpr double kMajorityThreshold = 0.5;

// Each line is ended by a line feed, the last one too: {"a", "b"} gives "a\nb\n", and no lines
// give "".
std::string JoinLines(const std::vector<LineRecord>& lines) {
  std::string text;
  for (const LineRecord& line : lines) text += line.text + '\n';
  return text;
}

// Sums text sizes only, without line feeds: {"ab", "c"} gives 3.
uint64_t LineLengths(const std::vector<LineRecord>& lines) {
  uint64_t length = 0;
  for (const LineRecord& line : lines) length += line.text.size();
  return length;
}

}  // namespace

std::vector<std::string> DefaultSourceLabels(size_t count) {
  std::vector<std::string> labels;
  for (size_t i = 1; i <= count; ++i) labels.push_back("Source " + std::to_string(i));
  return labels;
}

MergeDialogNWayModel::MergeDialogNWayModel(const std::vector<std::string>& texts, std::vector<std::string> sourceLabels,
                                           BaseMode baseMode, uint64_t baseIndex)
    : labels(std::move(sourceLabels)) {
  // After this, SourceCount() always equals texts.size(), so source indices match the merge's
  // slots.
  if (labels.empty() || labels.size() != texts.size()) labels = DefaultSourceLabels(texts.size());
  options.baseMode = baseMode;
  options.baseIndex = baseIndex;
  options.majorityThreshold = kMajorityThreshold;
  options.autoResolveConsensus = true;
  // A single binary text marks the whole merge binary, which SaveRefusal then refuses.
  binaryMerge = std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return IsBinaryContent(text); });
  merge = MergeNWayTexts(texts, options);
  // Open conflicts must be collected before ShowConflict(0), which checks against openConflicts;
  // with none open, currentConflict stays -1.
  CollectOpenConflicts();
  RebuildMergedText();
  ShowConflict(0);
}

bool MergeDialogNWayModel::HasCurrentConflict() const {
  return currentConflict >= 0 && static_cast<size_t>(currentConflict) < openConflicts.size();
}

bool MergeDialogNWayModel::AllConflictsResolved() const {
  return std::none_of(merge.hunks.begin(), merge.hunks.end(), [](const MergeHunk& hunk) {
    return hunk.state == MergeHunkState::Conflict && !hunk.resolved;
  });
}

const MergeHunk* MergeDialogNWayModel::CurrentHunk() const {
  // Turns the position into a hunk index through openConflicts.
  return HasCurrentConflict() ? &merge.hunks[openConflicts[currentConflict]] : nullptr;
}

std::string MergeDialogNWayModel::HeaderText() const {
  return "N-Way Merge (" + std::to_string(SourceCount()) + " sources) - Resolve conflicts to complete merge";
}

std::string MergeDialogNWayModel::SummaryText() const {
  return "Total hunks: " + std::to_string(merge.hunks.size()) + " | Auto-merged: " +
         std::to_string(merge.autoMergedCount) + " | Consensus: " + std::to_string(merge.consensusCount) +
         " | Conflicts: " + std::to_string(merge.conflictCount) + " | Unchanged: " +
         std::to_string(merge.unchangedCount);
}

std::string MergeDialogNWayModel::ConsensusText() const {
  // Empty when no hunk was resolved by consensus, so the window can hide the line.
  if (merge.consensusCount < 1) return {};
  return std::to_string(merge.consensusCount) + " hunks resolved by consensus (majority voting)";
}

ConflictLine MergeDialogNWayModel::ConflictLineText() const {
  // All-resolved wins even while a position is still set.
  if (AllConflictsResolved()) return {MergeDialogTexts::kAllResolved, MergeDialogColours::kGreenText};
  const MergeHunk* hunk = CurrentHunk();
  if (!hunk) return {{}, MergeDialogColours::kConflictText};
  std::string text =
      "Conflict " + std::to_string(currentConflict + 1) + " of " + std::to_string(openConflicts.size());
  if (hunk->HasMajority(options.majorityThreshold))
    text += " | " + std::to_string(hunk->agreeCount) + " sources agree (majority available)";
  return {text, MergeDialogColours::kConflictText};
}

std::string MergeDialogNWayModel::SuggestionText() const {
  const MergeHunk* hunk = CurrentHunk();
  if (!hunk || hunk->versions.size() < 2) return {};
  std::vector<RecommendationCandidate> candidates;
  // Slot 0 is the base, so candidates start at slot 1, and source is slot - 1; the fallback label
  // numbers by slot, like DefaultSourceLabels.
  for (size_t slot = 1; slot < hunk->versions.size(); ++slot) {
    const size_t source = slot - 1;
    const std::string name = source < labels.size() ? labels[source] : "Source " + std::to_string(slot);
    const auto& lines = hunk->versions[slot];
    candidates.push_back({name, JoinLines(lines), LineLengths(lines), 0, true});
  }
  const MergeRecommendation recommendation = RecommendMergeSource(candidates);
  // A negative bestIndex means no source was recommended.
  if (recommendation.bestIndex < 0) return "No clear recommendation - resolve manually.";
  return "Suggestion: " + recommendation.reason;
}

bool MergeDialogNWayModel::CanGoPrevious() const { return HasCurrentConflict() && currentConflict > 0; }

bool MergeDialogNWayModel::CanGoNext() const {
  return HasCurrentConflict() && static_cast<size_t>(currentConflict) + 1 < openConflicts.size();
}

MergeOptionButtons MergeDialogNWayModel::OptionButtons() const {
  MergeOptionButtons buttons;
  buttons.useSource.assign(SourceCount(), false);
  const MergeHunk* hunk = CurrentHunk();
  if (!hunk) return buttons;
  // A slot of 0 wraps to the largest uint64_t on subtraction and fails the bound check, so only
  // source slots light their buttons.
  for (uint64_t slot : hunk->GetDistinctVersions())
    if (slot - 1 < buttons.useSource.size()) buttons.useSource[slot - 1] = true;
  buttons.useBase = true;
  buttons.editManually = true;
  buttons.useMajority = hunk->HasMajority(options.majorityThreshold);
  return buttons;
}

std::string MergeDialogNWayModel::SlotPaneText(size_t slot) const {
  std::string text;
  for (const MergeHunk& hunk : merge.hunks)
    if (slot < hunk.versions.size()) text += JoinLines(hunk.versions[slot]);
  return text;
}

std::string MergeDialogNWayModel::BasePaneText() const { return SlotPaneText(0); }

std::string MergeDialogNWayModel::SourcePaneText(size_t source) const { return SlotPaneText(source + 1); }

int32_t MergeDialogNWayModel::SlotOffset(size_t slot) const {
  size_t offset = 0;
  // Counts that slot's lines in every hunk before the current one: with 3 and 2 lines in hunks 0
  // and 1 and the current hunk at 2, the offset is 5. Needs a current conflict; only SlotRange
  // calls it, after CurrentHunk succeeded.
  for (size_t h = 0; h < openConflicts[currentConflict]; ++h)
    if (slot < merge.hunks[h].versions.size()) offset += merge.hunks[h].versions[slot].size();
  return static_cast<int32_t>(offset);
}

std::vector<PaneLineRange> MergeDialogNWayModel::SlotRange(size_t slot, const RgbColour& colour) const {
  const MergeHunk* hunk = CurrentHunk();
  // Out-of-range slots and empty versions give no range, so no zero-length highlight is drawn.
  if (!hunk || slot >= hunk->versions.size() || hunk->versions[slot].empty()) return {};
  return {{SlotOffset(slot), static_cast<int32_t>(hunk->versions[slot].size()), colour}};
}

std::vector<PaneLineRange> MergeDialogNWayModel::BaseHighlights() const {
  return SlotRange(0, MergeDialogColours::kConflictRange);
}

std::vector<PaneLineRange> MergeDialogNWayModel::SourceHighlights(size_t source) const {
  if (source >= SourceCount()) return {};
  return SlotRange(source + 1, MergeDialogColours::kConflictRange);
}

std::vector<PaneLineRange> MergeDialogNWayModel::MajorityHighlights(size_t source) const {
  const MergeHunk* hunk = CurrentHunk();
  if (!hunk || source >= SourceCount() || !hunk->HasMajority(options.majorityThreshold)) return {};
  const auto& agreeing = hunk->agreeingVersions;
  // agreeingVersions holds slot numbers, hence source + 1.
  if (std::find(agreeing.begin(), agreeing.end(), source + 1) == agreeing.end()) return {};
  return SlotRange(source + 1, MergeDialogColours::kMajorityRange);
}

std::string MergeDialogNWayModel::ResultStatusText() const {
  // Counts lines of the rebuilt mergedText, markers included.
  std::string text = std::to_string(SplitLines(mergedText).size()) + " lines";
  const auto unresolved = std::count_if(merge.hunks.begin(), merge.hunks.end(), [](const MergeHunk& hunk) {
    return hunk.state == MergeHunkState::Conflict && !hunk.resolved;
  });
  if (unresolved > 0) text += " | " + std::to_string(unresolved) + " conflict(s) remaining";
  return text;
}

std::vector<PaneLineRange> MergeDialogNWayModel::MarkerLines() const {
  std::vector<PaneLineRange> markers;
  const std::vector<std::string> lines = SplitLines(mergedText);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int32_t index = static_cast<int32_t>(i);
    // Opening markers are matched by six characters, closing ones by seven.
    if (line.starts_with("<<<<<<") || line.starts_with(">>>>>>>"))
      markers.push_back({index, 1, MergeDialogColours::kOuterMarker});
    else if (line.starts_with("======="))
      markers.push_back({index, 1, MergeDialogColours::kSeparatorMarker});
  }
  return markers;
}

bool MergeDialogNWayModel::ShowConflict(int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= openConflicts.size()) return false;
  currentConflict = position;
  return true;
}

bool MergeDialogNWayModel::GoPrevious() { return CanGoPrevious() && ShowConflict(currentConflict - 1); }

bool MergeDialogNWayModel::GoNext() { return CanGoNext() && ShowConflict(currentConflict + 1); }

void MergeDialogNWayModel::StartManualEdit() {
  // Clearing manualEdit here makes only changes after this call count as manual edits.
  manualEdit = false;
  resultEditable = true;
  watchingEdits = true;
}

void MergeDialogNWayModel::NoteResultTextChanged() {
  // Changes before StartManualEdit, or after Resolve made RESULT read-only, are not counted.
  if (watchingEdits && resultEditable) manualEdit = true;
}

ResolutionOutcome MergeDialogNWayModel::Resolve(MergeChoice choice, size_t source) {
  // The manual-edit state is dropped even when the call then returns early.
  manualEdit = false;
  resultEditable = false;
  // A bad source index is rejected before the current conflict is checked; both return an outcome
  // with rebuildResult false.
  if (choice == MergeChoice::Source && source >= SourceCount()) return {};
  if (!HasCurrentConflict()) return {};

  MergeHunk& hunk = merge.hunks[openConflicts[currentConflict]];
  switch (choice) {
    case MergeChoice::Base:
      if (hunk.versions.empty()) break;
      hunk.resolvedLines = hunk.versions[0];
      // chosenSource holds the 0-based source for a source choice, with -2 set when the base is
      // taken.
      hunk.chosenSource = -2;
      hunk.resolved = true;
      break;
    case MergeChoice::Majority:
      // A failed bounds check breaks without resolving, yet the text is still rebuilt and
      // rebuildResult is true.
      if (hunk.agreeingVersions.empty() || hunk.agreeingVersions[0] >= hunk.versions.size()) break;
      hunk.resolvedLines = hunk.versions[hunk.agreeingVersions[0]];
      // The agreeing slot minus one gives the 0-based source.
      hunk.chosenSource = static_cast<int32_t>(hunk.agreeingVersions[0]) - 1;
      hunk.resolved = true;
      break;
    case MergeChoice::Source:
      if (source + 1 >= hunk.versions.size()) break;
      hunk.resolvedLines = hunk.versions[source + 1];
      hunk.chosenSource = static_cast<int32_t>(source);
      hunk.resolved = true;
      break;
  }
  // The resolved hunk drops out of openConflicts, shifting later conflicts down one position.
  CollectOpenConflicts();
  RebuildMergedText();

  // The next open conflict has moved into the position just resolved.
  const int32_t open = static_cast<int32_t>(openConflicts.size());
  // With four open and position 3 resolved, three remain and next is min(3, 2) = 2; resolving
  // position 1 keeps 1, now the former position 2.
  const int32_t next = open == 0 ? -1 : std::min(currentConflict, open - 1);
  ShowConflict(next);
  return {true, next};
}

int32_t MergeDialogNWayModel::AutoResolveAll() {
  // Clears manualEdit but leaves resultEditable as it was.
  merge.ApplyMajority();
  manualEdit = false;
  CollectOpenConflicts();
  RebuildMergedText();
  // ShowConflict(0) fails only when nothing remains open, giving -1.
  return ShowConflict(0) ? 0 : -1;
}

std::optional<std::string> MergeDialogNWayModel::SaveRefusal() const {
  // The binary merge's versions are summary lines, never a file's content.
  if (binaryMerge) return std::string(MergeDialogTexts::kBinarySaveError);
  // Checked after the binary case, so binary merges always report the binary message.
  if (!AllConflictsResolved()) return std::string(MergeDialogTexts::kUnresolvedSaveError);
  return std::nullopt;
}

void MergeDialogNWayModel::CollectOpenConflicts() {
  openConflicts.clear();
  // Keeps hunk order, so positions and navigation follow the text.
  for (size_t h = 0; h < merge.hunks.size(); ++h)
    if (merge.hunks[h].state == MergeHunkState::Conflict && !merge.hunks[h].resolved) openConflicts.push_back(h);
}

// Regenerated from the hunks each time, so hand edits to RESULT are not kept here.
void MergeDialogNWayModel::RebuildMergedText() { mergedText = BuildMergedText(merge.hunks, true); }

}  // namespace Tarnwell
