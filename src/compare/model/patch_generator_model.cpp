/*
 * Backs the patch generator dialog with builders for its texts and a model of its rows. The model
 * starts in mode 0 over a comparison's file pairs; PatchOf makes each pair's patch on first
 * request and caches it, and generated marks which slots hold one. LoadPatchFile switches to mode
 * 1 and drops the pairs, so from then on row indices and checked vectors refer to the file's
 * entries.
 */
#include "compare/model/patch_generator_model.h"

#include "platform/atomic_file.h"

namespace Tarnwell {

std::string SelectionStatusText(size_t checked, size_t rows) {
  // With no rows, the count of checked rows is ignored.
  if (rows == 0) return kNoFilesLoaded;
  return std::to_string(checked) + " of " + std::to_string(rows) + " file(s) selected";
}

std::string ViewingPatchTitle(const std::string& path) {
  // find_last_of gives npos when there is no separator, and npos + 1 wraps to 0, which keeps the
  // whole name; both separators are cut, so "C:\p\q/r.diff" gives "r.diff".
  std::string name = path.substr(path.find_last_of('\\') + 1);
  name = name.substr(name.find_last_of('/') + 1);
  return "View / Apply Patch File - " + name;
}

std::string PatchSavedMessage(size_t files, size_t bytes) {
  return "Patch saved.\n\n" + std::to_string(files) + " file(s), " + std::to_string(bytes) + " bytes.";
}

std::string PatchAppliedMessage(size_t files, const std::string& folder) {
  return "Patch applied successfully.\n\n" + std::to_string(files) + " file(s) updated in:\n" + folder;
}

std::string PatchApplyErrorsMessage(const std::vector<std::string>& messages) {
  std::string text = "Patch applied with errors:\n\n";
  for (const std::string& message : messages) text += "  * " + message + "\n";
  return text;
}

PatchGeneratorModel::PatchGeneratorModel(const std::vector<ComparisonResult>& rows, size_t sourceCount)
    : pairs(BuildFilePairs(rows, sourceCount)), patches(pairs.size()), generated(pairs.size(), false) {}

std::vector<std::string> PatchGeneratorModel::RowLabels() const {
  std::vector<std::string> labels;
  if (mode_ == 0) {
    for (const PatchFilePair& pair : pairs) labels.push_back(pair.relativePath);
  } else {
    for (const PatchFileEntry& entry : entries) labels.push_back(entry.targetPath + (entry.binary ? " [binary]" : ""));
  }
  return labels;
}

// pair must be below pairs.size(); PreviewText and CheckedPatches check this before calling.
const FilePatch& PatchGeneratorModel::PatchOf(size_t pair) {
  if (!generated[pair]) {
    const PatchFilePair& files = pairs[pair];
    // The exact form keeps every byte, so GNU patch and git apply rebuild source 2 from it.
    patches[pair] = MakeFilePatch(files.oldPath, files.newPath, files.relativePath, kPatchContextLines,
                                  PatchForm::Exact);
    generated[pair] = true;
  }
  return patches[pair];
}

std::optional<std::string> PatchGeneratorModel::PreviewText(int row) {
  // A negative row gives empty text rather than nothing.
  if (row < 0) return std::string();
  const size_t index = static_cast<size_t>(row);
  if (mode_ == 1) {
    if (index >= entries.size()) return std::nullopt;
    return entries[index].rawText;
  }
  if (index >= pairs.size()) return std::nullopt;
  return PatchOf(index).diffText;
}

bool PatchGeneratorModel::LoadPatchFile(const std::string& path) {
  std::string text;
  // A failed read returns before anything below runs, so the model keeps its mode and data.
  if (!ReadWholeFileBytes(path, text)) return false;
  entries = ParsePatchFile(text);
  pairs.clear();
  patches.clear();
  generated.clear();
  mode_ = 1;
  return true;
}

std::vector<FilePatch> PatchGeneratorModel::CheckedPatches(const std::vector<bool>& checked) {
  std::vector<FilePatch> collected;
  for (size_t row = 0; row < checked.size(); ++row) {
    if (!checked[row]) continue;
    if (mode_ == 1) {
      if (row >= entries.size()) continue;
      const PatchFileEntry& entry = entries[row];
      // A loaded entry's patch is rebuilt from its raw text and hunk count, not generated again.
      FilePatch patch;
      patch.relativePath = entry.targetPath;
      patch.diffText = entry.rawText;
      patch.hunkCount = static_cast<int32_t>(entry.hunks.size());
      patch.binary = entry.binary;
      collected.push_back(std::move(patch));
    } else if (row < pairs.size()) {
      collected.push_back(PatchOf(row));
    }
  }
  return collected;
}

std::vector<bool> PatchGeneratorModel::EntrySelection(const std::vector<bool>& checked, size_t& selected) const {
  std::vector<bool> selection(entries.size(), false);
  selected = 0;
  // The result always has one bit per entry: checked bits past the entries are ignored, and
  // entries past the end of checked stay unset.
  for (size_t i = 0; i < entries.size() && i < checked.size(); ++i) {
    if (!checked[i]) continue;
    selection[i] = true;
    ++selected;
  }
  return selection;
}

}  // namespace Tarnwell
