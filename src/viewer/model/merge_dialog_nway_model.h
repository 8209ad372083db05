#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/merge_options.h"
#include "analysis/merge_result.h"
#include "viewer/model/rgb_colour.h"

namespace Tarnwell {

// Colours of the N-way merge dialog.
namespace MergeDialogColours {
inline constexpr RgbColour kBasePane{245, 245, 245};
inline constexpr RgbColour kEvenSourcePane{230, 245, 255};
inline constexpr RgbColour kOddSourcePane{255, 245, 230};
inline constexpr RgbColour kResultPane{240, 255, 240};
inline constexpr RgbColour kConflictRange{255, 190, 190};
inline constexpr RgbColour kMajorityRange{200, 255, 200};
inline constexpr RgbColour kOuterMarker{255, 180, 180};      // "<<<<<<" and ">>>>>>>" lines
inline constexpr RgbColour kSeparatorMarker{255, 215, 130};  // "=======" lines
inline constexpr RgbColour kGreenText{0, 128, 0};
inline constexpr RgbColour kConflictText{200, 0, 0};
inline constexpr RgbColour kSuggestionText{0, 100, 200};
}  // namespace MergeDialogColours

// The texts of the dialog's message boxes.
namespace MergeDialogTexts {
inline constexpr char kDiscardCaption[] = "Discard Manual Edits?";
inline constexpr char kDiscardQuestion[] =
    "You have manually edited the merge result. Applying a source selection will overwrite your changes.\n\n"
    "Discard manual edits?";
inline constexpr char kManualEditCaption[] = "Manual Edit";
inline constexpr char kManualEditNotice[] =
    "You can now edit the result manually. Make your changes and click Save when done.";
inline constexpr char kAutoResolveCaption[] = "Auto-Resolve";
inline constexpr char kAutoResolveQuestion[] =
    "Auto-resolve all remaining conflicts using consensus (majority voting) where possible?";
inline constexpr char kSaveErrorCaption[] = "Save Error";
inline constexpr char kUnresolvedSaveError[] = "Cannot save: Not all conflicts are resolved.";
inline constexpr char kBinarySaveError[] = "Binary files cannot be merged as text.";
inline constexpr char kCancelCaption[] = "Confirm Cancel";
inline constexpr char kCancelQuestion[] = "There are still unresolved conflicts. Discard merge?";
inline constexpr char kAllResolved[] = "[OK] All conflicts resolved! Ready to save.";
}  // namespace MergeDialogTexts

// "Source 1" … "Source <count>".
std::vector<std::string> DefaultSourceLabels(size_t count);

// A run of lines of one pane, and its background.
struct PaneLineRange {
  int32_t firstLine = 0;
  int32_t lineCount = 0;
  RgbColour colour;
  bool operator==(const PaneLineRange&) const = default;
};

// Which resolution buttons the option row shows.
struct MergeOptionButtons {
  std::vector<bool> useSource;  // per source
  bool useBase = false;
  bool useMajority = false;
  bool editManually = false;
  bool operator==(const MergeOptionButtons&) const = default;
};

// The conflict line's text and colour.
struct ConflictLine {
  std::string text;
  RgbColour colour;
};

// How the user resolves the conflict on show.
enum class MergeChoice { Base, Majority, Source };

// What a resolution leaves for the window to do.
struct ResolutionOutcome {
  bool rebuildResult = false;  // the merged text changed: put it into RESULT again
  int32_t showPosition = -1;   // the open conflict to show next; -1 for none
};

// The N-way merge dialog without its window: the merge of the sources' texts, the open
// conflicts and the one on show, the choices made, the manual-edit state of RESULT, and every
// text, colour, visibility and line range the window shows. The dialog copies user actions in
// and applies the answers to its controls.
class MergeDialogNWayModel {
 public:
  // Merges texts against the base that baseMode and baseIndex choose (majority threshold 0.5,
  // consensus resolved at once). Labels that are empty or not one per text become
  // DefaultSourceLabels. Shows the first open conflict, if any.
  MergeDialogNWayModel(const std::vector<std::string>& texts, std::vector<std::string> labels, BaseMode baseMode,
                       uint64_t baseIndex);

  const std::vector<std::string>& Labels() const { return labels; }
  size_t SourceCount() const { return labels.size(); }
  const MergeResult& Result() const { return merge; }
  const MergeOptions& Options() const { return options; }
  const std::vector<size_t>& OpenConflicts() const { return openConflicts; }
  int32_t CurrentConflict() const { return currentConflict; }
  // True when CurrentConflict is a position in OpenConflicts.
  bool HasCurrentConflict() const;
  // True when no Conflict hunk is unresolved.
  bool AllConflictsResolved() const;
  // True when a source text was binary: the merge holds one summary conflict.
  bool IsBinaryMerge() const { return binaryMerge; }

  std::string HeaderText() const;
  // "Total hunks: … | Unchanged: …" from the merge's counters.
  std::string SummaryText() const;
  // "<n> hunks resolved by consensus (majority voting)", empty without consensus hunks.
  std::string ConsensusText() const;
  // The current conflict in red, or the green all-resolved line once none is open.
  ConflictLine ConflictLineText() const;
  // "Suggestion: <reason>" for the current conflict, "No clear recommendation - resolve
  // manually." without a recommended source, empty without versions or a current conflict.
  std::string SuggestionText() const;
  bool CanGoPrevious() const;
  bool CanGoNext() const;
  MergeOptionButtons OptionButtons() const;

  // The texts of the BASE pane and of source s's pane: every hunk's lines of that slot, each
  // ended by a line feed.
  std::string BasePaneText() const;
  std::string SourcePaneText(size_t source) const;
  // The current conflict's lines in the BASE pane and in source s's pane, in red; empty
  // without a current conflict or without lines there.
  std::vector<PaneLineRange> BaseHighlights() const;
  std::vector<PaneLineRange> SourceHighlights(size_t source) const;
  // The same lines in green, painted over the red, when source s's version is the majority's.
  std::vector<PaneLineRange> MajorityHighlights(size_t source) const;

  // The merged text with conflict markers around unresolved conflicts.
  const std::string& MergedText() const { return mergedText; }
  // "%d lines" or "%d lines | %d conflict(s) remaining"; lines counted as SplitLines does.
  std::string ResultStatusText() const;
  // One range per marker line of MergedText, in line order.
  std::vector<PaneLineRange> MarkerLines() const;

  // Shows the open conflict at position; false (and nothing changes) when out of range.
  bool ShowConflict(int32_t position);
  // Move between open conflicts; false when there is none before or after.
  bool GoPrevious();
  bool GoNext();

  // Manual edits: RESULT is editable from the start, but only changes after StartManualEdit
  // count as manual edits.
  void StartManualEdit();
  void NoteResultTextChanged();
  bool ManualEdit() const { return manualEdit; }
  bool ResultEditable() const { return resultEditable; }

  // Resolves the current conflict by choice (source: the 0-based source for
  // MergeChoice::Source) once the user has agreed to lose any manual edits: RESULT becomes
  // read-only and the manual edit is forgotten, then the conflict takes that version.
  ResolutionOutcome Resolve(MergeChoice choice, size_t source = 0);
  // Every unresolved Consensus hunk takes its majority; Conflict hunks stay as they are. The
  // manual edit is forgotten; returns the conflict to show (0, or -1 when none is open).
  int32_t AutoResolveAll();

  // Why Save must not end the dialog, or nothing when it may.
  std::optional<std::string> SaveRefusal() const;
  // True when Cancel must ask before discarding the merge.
  bool CancelNeedsConfirmation() const { return !AllConflictsResolved(); }

 private:
  const MergeHunk* CurrentHunk() const;
  void CollectOpenConflicts();
  void RebuildMergedText();
  // The first line of slot in the current hunk: the lines of that slot in the hunks before it.
  int32_t SlotOffset(size_t slot) const;
  std::vector<PaneLineRange> SlotRange(size_t slot, const RgbColour& colour) const;
  std::string SlotPaneText(size_t slot) const;

  std::vector<std::string> labels;
  MergeOptions options;
  MergeResult merge;
  bool binaryMerge = false;
  std::vector<size_t> openConflicts;  // hunk indices, in hunk order
  int32_t currentConflict = -1;       // position in openConflicts; -1 until one is shown
  bool manualEdit = false;            // RESULT changed by hand since the last StartManualEdit
  bool watchingEdits = false;         // StartManualEdit has been pressed
  bool resultEditable = true;
  std::string mergedText;
};

}  // namespace Tarnwell
