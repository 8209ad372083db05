#include <fstream>
#include <string>
#include <vector>

#include "analysis/patch_writer.h"
#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/source_copies.h"
#include "engine/report_exporter.h"
#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

constexpr int32_t kPatchContext = 3;

// Whether the content check already found the two copies equal.
bool KnownEqual(const FileInstance& a, const FileInstance& b) {
  if (a.digestDeferred && b.digestDeferred) return true;  // one blob id
  return a.size == b.size && !a.hash.empty() && a.hash == b.hash;
}

// The local copy of a row's file in source index, or empty when that source lacks the
// file. False, with the path the source names in `unreadable`, when the file is there but
// its copy cannot be read: a patch would delete what it could not see.
bool CopyPath(SourceCopies& copies, const SourceLocation& source, size_t index, const ComparisonResult& row,
              std::string& path, std::string& unreadable) {
  path.clear();
  if (!row.ExistsIn(index)) return true;
  path = copies.LocalPath(index, row.instances[index]);
  if (!path.empty() && std::ifstream(path, std::ios::binary).good()) return true;
  unreadable = JoinPath(source.location, row.instances[index].listedPath);
  return false;
}

// The unified diff that turns source 1 into source 2: one exact file patch per row that the
// two hold differently (changed, added from /dev/null, removed to /dev/null), in row order.
// False with `unreadable` set when a copy cannot be read.
bool SourcePatch(const std::vector<ComparisonResult>& rows, const std::vector<SourceLocation>& sources,
                 std::string& text, std::string& unreadable) {
  if (sources.size() < 2) return true;
  SourceCopies copies(sources);
  std::vector<FilePatch> patches;
  for (const ComparisonResult& row : rows) {
    if (!row.ExistsIn(0) && !row.ExistsIn(1)) continue;
    if (row.ExistsIn(0) && row.ExistsIn(1) && KnownEqual(row.instances[0], row.instances[1])) continue;
    std::string oldPath, newPath;
    if (!CopyPath(copies, sources[0], 0, row, oldPath, unreadable) ||
        !CopyPath(copies, sources[1], 1, row, newPath, unreadable))
      return false;
    patches.push_back(MakeFilePatch(oldPath, newPath, row.relativePath, kPatchContext, PatchForm::Exact));
  }
  text = JoinFilePatches(patches);
  return true;
}

}  // namespace

CommandResult CommandProcessor::HandleExport(const std::vector<std::string>& words) {
  if (words.size() < 3) return OutputFailure("Usage: export csv|html|json|patch <output-file>\n");
  const std::string format = AsciiLower(words[1]);
  const std::string& path = words[2];

  std::vector<ComparisonResult> rows = state_->GetResults();
  if (rows.empty()) return OutputFailure("No results to export. Run a comparison first.\n");
  std::vector<SourceLocation> sources = state_->GetLocations();

  bool written = false;
  if (format == "csv") {
    FillDeferredDigests(rows, sources);
    written = ReportExporter::ExportCsv(rows, sources, path);
  } else if (format == "html") {
    written = ReportExporter::ExportHtml(rows, sources, path);
  } else if (format == "json") {
    written = ReportExporter::ExportJson(rows, sources, path);
  } else if (format == "patch") {
    std::string patch, unreadable;
    if (!SourcePatch(rows, sources, patch, unreadable))
      return OutputFailure("Error: cannot read \"" + unreadable + "\"\n");
    written = WriteFileAtomically(path, patch);
  } else {
    return OutputFailure("Unknown format: " + format + ". Use: csv|html|json|patch\n");
  }

  if (!written) return OutputFailure("Error: Failed to write " + path + "\n");
  return SuccessResult("Exported " + std::to_string(rows.size()) + " results to " + path + "\n");
}

}  // namespace Tarnwell
