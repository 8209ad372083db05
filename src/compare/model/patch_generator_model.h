#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/patch_reader.h"
#include "analysis/patch_writer.h"
#include "compare/model/patch_file_pairs.h"
#include "compare/model/patch_texts.h"
#include "records/comparison_result.h"

namespace Tarnwell {

// What the patch generator dialog (PatchGeneratorDialog) shows and does, without a window.

inline constexpr char kGeneratorTitle[] = "Generate Patch File";
inline constexpr char kGeneratorHeader[] = "Creating patch from comparison results.  Check files to include.";
inline constexpr char kGeneratorViewingHeader[] = "Viewing patch file.  Select files to apply.";
inline constexpr char kNoFilesLoaded[] = "No files loaded.";
inline constexpr char kOpenPatchTitle[] = "Open Patch File";
inline constexpr char kOpenPatchWildcard[] = "Patch files (*.patch;*.diff)|*.patch;*.diff|All files (*.*)|*.*";
inline constexpr char kSavePatchTitle[] = "Save Patch File";
inline constexpr char kSavePatchDefaultName[] = "changes.patch";
inline constexpr char kSavePatchWildcard[] = "Patch files (*.patch)|*.patch|All files (*.*)|*.*";
inline constexpr char kExportCaption[] = "Export Patch";
inline constexpr char kNoFilesAreSelected[] = "No files are selected.";
inline constexpr char kExportFailed[] = "Failed to write patch file.";
inline constexpr char kLoadPatchFirst[] = "Load a patch file first (click 'Open Patch File...').";
inline constexpr char kNoFilesSelected[] = "No files selected.";
inline constexpr char kApplyFolderPrompt[] = "Select target directory to apply patch into";
inline constexpr int32_t kPatchContextLines = 3;

// "%d of %d file(s) selected", or "No files loaded." when there are no rows.
std::string SelectionStatusText(size_t checked, size_t rows);
// The title once a patch file is loaded: "View / Apply Patch File - " and the file's name.
std::string ViewingPatchTitle(const std::string& path);
// "Patch saved.\n\n%d file(s), %zu bytes."
std::string PatchSavedMessage(size_t files, size_t bytes);
// "Patch applied successfully.\n\n%d file(s) updated in:\n%s"
std::string PatchAppliedMessage(size_t files, const std::string& folder);
// "Patch applied with errors:\n\n" and one "  * " line per message.
std::string PatchApplyErrorsMessage(const std::vector<std::string>& messages);

// The dialog's data: the pairs of a comparison with their lazily made patches (mode 0), or the
// entries of a loaded patch file (mode 1). Row i of the dialog's list is pair or entry i.
class PatchGeneratorModel {
 public:
  // Mode 0 over the pairs of rows; sourceCount sources were compared.
  PatchGeneratorModel(const std::vector<ComparisonResult>& rows, size_t sourceCount);

  // 0 while generating from the comparison, 1 once a patch file has loaded.
  int32_t mode() const { return mode_; }
  // The list's rows: pair paths, or entry target paths with " [binary]" for binary entries.
  std::vector<std::string> RowLabels() const;
  // The diff text that the preview shows for row: a pair's patch (made on first use) or an
  // entry's text; none for a row past the end.
  std::optional<std::string> PreviewText(int row);

  // Reads the patch file at path. False, with everything as it was, when it cannot be read;
  // otherwise mode 1 with its entries (maybe none), the pairs and their patches dropped.
  bool LoadPatchFile(const std::string& path);

  // The patches of the checked rows, in row order (pairs' patches made where needed).
  std::vector<FilePatch> CheckedPatches(const std::vector<bool>& checked);

  // The selection of checked entries for ApplyPatch (one bit per entry) and how many are set.
  std::vector<bool> EntrySelection(const std::vector<bool>& checked, size_t& selected) const;
  const std::vector<PatchFileEntry>& Entries() const { return entries; }

  const std::vector<PatchFilePair>& Pairs() const { return pairs; }
  // Whether pair i's patch has been made.
  bool IsGenerated(size_t i) const { return i < generated.size() && generated[i]; }

 private:
  const FilePatch& PatchOf(size_t pair);

  int32_t mode_ = 0;
  std::vector<PatchFilePair> pairs;
  std::vector<FilePatch> patches;  // element i valid only while generated[i] is set
  std::vector<bool> generated;
  std::vector<PatchFileEntry> entries;
};

}  // namespace Tarnwell
