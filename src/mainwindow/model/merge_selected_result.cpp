/*
 * Builds the message boxes and the inputs for the three-way and N-way merge commands, and saves
 * their result. PickThreeWayVersions chooses the left and right copies, and ReadThreeWayInputs
 * reads them together with the base. GatherNWayInputs reads one version per source. Both fill
 * MergeInputs and stop at the first unreadable file with a refusal. MergedFileBytes restores CR LF
 * when any version used it, and SaveMergedFile writes atomically and turns a failure into the
 * error box.
 */
#include "mainwindow/model/merge_selected_result.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "mainwindow/model/resolve_local_copy.h"
#include "platform/atomic_file.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

constexpr const char* kFileAccessErrorCaption = "File Access Error";

bool IsFileAt(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // status follows links. An error leaves a status that does not exist, so an unreachable path
  // counts as no file, and every kind of entry but a folder passes.
  return !path.empty() && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

BoxText FileAccessError(const std::string& message) { return {message, kFileAccessErrorCaption, BoxIcon::Error}; }

}  // namespace

BoxText TooFewVersionsBox() { return {"Need at least 2 file versions for merge.", "Error", BoxIcon::Error}; }

BoxText TooFewSourcesBox() { return {"N-Way Merge requires at least 2 sources.", "Error", BoxIcon::Error}; }

BoxText ThreeWayMergeDoneBox() { return {"Merge completed successfully!", "Success", BoxIcon::Information}; }

BoxText NWayMergeDoneBox(size_t count, const std::string& path) {
  return {"N-Way Merge completed successfully!\n\nMerged " + std::to_string(count) + " sources into: " + path,
          "Success", BoxIcon::Information};
}

BoxText MergeSaveFailedBox() { return {"Failed to save merged file", "Error", BoxIcon::Error}; }

std::optional<ThreeWayVersions> PickThreeWayVersions(const ComparisonResult& row, SourceCopies& providers) {
  std::vector<std::string> found;
  // The loop stops at two found copies, so later instances are never resolved through providers.
  for (size_t i = 0; i < row.instances.size() && found.size() < 2; ++i) {
    if (!row.instances[i].exists) continue;
    std::string path = ResolveLocalCopy(row, i, providers);
    if (IsFileAt(path)) found.push_back(std::move(path));
  }
  if (found.size() < 2) return std::nullopt;
  return ThreeWayVersions{found[0], found[1]};
}

MergeInputs ReadThreeWayInputs(const std::string& base, const ThreeWayVersions& versions) {
  MergeInputs inputs;
  inputs.labels = {"Base", "Left", "Right"};
  inputs.paths = {base, versions.left, versions.right};
  const char* names[] = {"BASE", "LEFT", "RIGHT"};
  // On a failure the refusal is set while texts holds only the files read before it, so callers
  // must check refusal before using the vectors.
  for (size_t i = 0; i < inputs.paths.size(); ++i) {
    std::string text;
    if (!ReadWholeFileBytes(inputs.paths[i], text)) {
      inputs.refusal = FileAccessError(std::string("Could not open the ") + names[i] + " file.");
      return inputs;
    }
    inputs.texts.push_back(std::move(text));
  }
  return inputs;
}

MergeInputs GatherNWayInputs(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                             SourceCopies& providers) {
  MergeInputs inputs;
  // The loop runs over sources, so labels, paths and texts each get one entry per source until a
  // refusal.
  for (size_t i = 0; i < sources.size(); ++i) {
    inputs.labels.push_back(sources[i].displayName);
    std::string path = ResolveLocalCopy(row, i, providers);
    std::string text;
    // For a source without the file, the read is skipped: its text stays empty and its path is
    // whatever ResolveLocalCopy returned.
    if (row.ExistsIn(i) && (path.empty() || !ReadWholeFileBytes(path, text))) {
      Logger::Instance().Warning("MainFrame: no readable copy of " + row.relativePath + " in source " +
                                 std::to_string(i + 1));
      inputs.refusal = FileAccessError("Could not read the version of source " + std::to_string(i + 1) + ".");
      return inputs;
    }
    inputs.paths.push_back(std::move(path));
    inputs.texts.push_back(std::move(text));
  }
  return inputs;
}

std::string MergedFileBytes(const std::string& merged, const std::vector<std::string>& versions) {
  // One CR LF version is enough: merging two LF files with one CR LF file saves the whole result
  // with CR LF.
  const bool crLf = std::any_of(versions.begin(), versions.end(), TakesCrLfLineEnds);
  return crLf ? WithCrLf(merged) : merged;
}

BoxText SaveMergedFile(const std::string& path, const std::string& bytes, const BoxText& success) {
  std::string error;
  // The caller's success box is returned as it is, so one save path serves both merge kinds.
  if (WriteFileAtomically(path, bytes, &error)) return success;
  Logger::Instance().Error("MainFrame: cannot save the merged file " + path + ": " + error);
  return MergeSaveFailedBox();
}

}  // namespace Tarnwell
