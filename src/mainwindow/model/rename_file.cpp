/*
 * Renames a row's file in every local source where it exists. RenameTargets picks the instance
 * indices, and CheckNewFileName trims and validates the typed name. RenameInSources renames each
 * target and records successes and failures. ApplyRename updates the row to match, and the box
 * functions give the messages for each outcome.
 */
#include "mainwindow/model/rename_file.h"

#include "platform/ascii_text.h"
#include "platform/file_copy.h"

namespace Tarnwell {
namespace {

// path with its last component replaced by name; path's folder part ends in '/'.
std::string WithFileName(const std::string& path, const std::string& name) {
  const size_t slash = path.rfind('/');
  // Without a "/" the result is the bare name, so a relative path with no folder is replaced
  // whole.
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

std::string SourceName(const std::vector<SourceLocation>& sources, size_t index) {
  if (index < sources.size() && !sources[index].displayName.empty()) return sources[index].displayName;
  // A source without a display name is named by its 1-based position: index 2 gives "Source 3".
  return "Source " + std::to_string(index + 1);
}

}  // namespace

std::vector<size_t> RenameTargets(const ComparisonResult& row, const std::vector<SourceLocation>& sources) {
  std::vector<size_t> targets;
  // The loop is bounded by both sizes, so an instance with no matching source is never a target.
  for (size_t i = 0; i < row.instances.size() && i < sources.size(); ++i) {
    const FileInstance& instance = row.instances[i];
    if (instance.exists && !instance.absolutePath.empty() && sources[i].type == LOCAL_PATH) targets.push_back(i);
  }
  return targets;
}

NewFileName CheckNewFileName(const std::string& typed, const std::string& currentName) {
  size_t begin = 0;
  size_t end = typed.size();
  while (begin < end && IsAsciiSpace(typed[begin])) ++begin;
  while (end > begin && IsAsciiSpace(typed[end - 1])) --end;
  NewFileName result;
  result.name = typed.substr(begin, end - begin);
  // An empty name or the unchanged current name returns with the verdict left at its default, and
  // the name is still trimmed.
  if (result.name.empty() || result.name == currentName) return result;
  // Any "/", "\" or ":" makes the name Invalid: "a:b" and "x/y" are refused.
  result.verdict = result.name.find_first_of("/\\:") == std::string::npos ? NewNameVerdict::Rename
                                                                             : NewNameVerdict::Invalid;
  return result;
}

RenameOutcome RenameInSources(const ComparisonResult& row, const std::vector<SourceLocation>& sources,
                              const std::vector<size_t>& targets, const std::string& newName) {
  RenameOutcome outcome;
  outcome.newName = newName;
  for (size_t index : targets) {
    const std::string& oldPath = row.instances[index].absolutePath;
    std::string newPath = WithFileName(oldPath, newName);
    // Each target is attempted even after a failure, so a rename can succeed in some sources and
    // fail in others.
    if (RenameNoReplace(oldPath, newPath))
      outcome.renamed.emplace_back(index, std::move(newPath));
    else
      outcome.failedSources.push_back(SourceName(sources, index));
  }
  return outcome;
}

void ApplyRename(ComparisonResult& row, const RenameOutcome& outcome) {
  for (const auto& [index, newPath] : outcome.renamed) {
    // Indices beyond the row's instances are skipped, so an outcome from another row cannot write
    // out of range.
    if (index >= row.instances.size()) continue;
    FileInstance& instance = row.instances[index];
    instance.absolutePath = newPath;
    if (!instance.listedPath.empty()) instance.listedPath = WithFileName(instance.listedPath, outcome.newName);
  }
  // The relative path changes only when every target succeeded. After a partial rename, the
  // renamed instances point to new paths while the row keeps its old relative path.
  if (outcome.failedSources.empty()) row.relativePath = WithFileName(row.relativePath, outcome.newName);
}

BoxText RenameLocalOnlyBox() { return {"Rename is only available for local files.", "Cannot Rename"}; }

BoxText InvalidFileNameBox() {
  return {"The filename must not contain path separators or ':'.", "Invalid Name", BoxIcon::Warning};
}

BoxText RenameFailedBox(const RenameOutcome& outcome) {
  std::string text = "Rename failed in:\n";
  for (const std::string& name : outcome.failedSources) text += "  " + name + "\n";
  return {text, "Rename Error", BoxIcon::Warning};
}

std::string RenamedStatusText(const std::string& newName) { return "Renamed to: " + newName; }

}  // namespace Tarnwell
