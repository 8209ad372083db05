/*
 * Applies parsed unified-diff entries to files on disk. ApplyPatch resolves the folder and each
 * selected target, refuses targets outside the folder and hands the rest to ApplyFilePatch. That
 * function reads the file as lines and finds each hunk's old lines in a PatchedLines buffer near
 * where the header and earlier hunks' drift predict. It swaps in the new lines, joins everything
 * with the file's line end and writes the result through WriteFileAtomically.
 */
#include "analysis/patch_applier.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "analysis/line_record.h"
#include "analysis/patched_lines.h"
#include "platform/atomic_file.h"
#include "platform/path_checks.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;

// A file as lines, with the line end it is written back with.
struct LineFile {
  std::vector<std::string> lines;
  std::string lineEnd = "\n";
};

LineFile SplitFile(const std::string& content) {
  LineFile file;
  // Only the first line decides the line end written back. When the text has no line feed, the
  // whole content counts as that first line.
  const size_t firstEnd = content.find('\n');
  const std::string_view first = std::string_view(content).substr(0, firstEnd);
  if (!first.empty() && first.back() == '\r') file.lineEnd = "\r\n";
  for (LineRecord& line : SplitIntoLineRecords(content)) file.lines.push_back(std::move(line.text));
  return file;
}

// The old lines (context and removed) and new lines (context and added) of a hunk.
struct HunkSides {
  std::vector<std::string> oldLines, newLines;
};

HunkSides SidesOf(const PatchHunk& hunk) {
  HunkSides sides;
  for (const std::string& line : hunk.lines) {
    // Context lines (' ') go to both sides, '-' lines only to the old side and '+' lines only to
    // the new side, each without its first character.
    if (line[0] != '+') sides.oldLines.push_back(line.substr(1));
    if (line[0] != '-') sides.newLines.push_back(line.substr(1));
  }
  return sides;
}

bool MatchesAt(const PatchedLines& lines, const std::vector<std::string>& oldLines, int64_t at) {
  if (at < 0 || at + static_cast<int64_t>(oldLines.size()) > static_cast<int64_t>(lines.size())) return false;
  for (size_t i = 0; i < oldLines.size(); ++i)
    if (lines[at + i] != oldLines[i]) return false;
  return true;
}

// Where the hunk's old lines lie: the expected place, else up to 3 lines off, nearer first
// and above before below. None when they lie nowhere there.
std::optional<int64_t> FindHunk(const PatchedLines& lines, const std::vector<std::string>& oldLines,
                                int64_t expected) {
  // A hunk with no old lines matches anywhere, so it goes to the expected index unsearched, which
  // may be one past the last line.
  if (oldLines.empty()) {
    if (expected < 0 || expected > static_cast<int64_t>(lines.size())) return std::nullopt;
    return expected;
  }
  // For expected 10 the starts tried are 10, 9, 11, 8, 12, 7, 13, and the first match wins.
  for (int64_t distance = 0; distance <= 3; ++distance) {
    if (MatchesAt(lines, oldLines, expected - distance)) return expected - distance;
    if (distance > 0 && MatchesAt(lines, oldLines, expected + distance)) return expected + distance;
  }
  return std::nullopt;
}

// Reads the file without following a link; a missing file is empty. Anything but a regular
// file is refused before it is opened: reading a named pipe would wait for a writer forever.
bool ReadTarget(const std::string& path, std::string& content, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    error = "Cannot read: " + path;
    return false;
  }
  int errorNumber = 0;
  if (ReadWholeFileBytesNoFollow(path, content, &errorNumber)) return true;
  content.clear();
  // A missing file reads as empty, so an added file can be created.
  if (errorNumber == ENOENT) return true;
  error = "Cannot read: " + path;
  return false;
}

// The absolute path with the longest existing part resolved (links followed) and the rest
// normalised; empty on failure.
std::string ResolvePath(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return {};
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  if (ec) return {};
  return resolved.string();
}

}  // namespace

bool ApplyFilePatch(const PatchFileEntry& entry, const std::string& path, std::string& error) {
  error.clear();
  const std::string target = ToForwardSlashes(entry.targetPath);
  if (entry.binary) {
    error = "Binary patch for " + target + " - cannot auto-apply.";
    return false;
  }
  if (entry.hunks.empty()) {
    error = target + ": no hunks to apply";
    return false;
  }
  std::string content;
  if (!ReadTarget(path, content, error)) return false;
  if (IsDevNullPath(entry.oldPath) && !content.empty()) {
    error = target + ": the patch creates this file, but it already exists";
    return false;
  }
  LineFile file = SplitFile(content);
  PatchedLines lines(std::move(file.lines));

  int64_t offset = 0;
  bool endsWithoutLineEnd = false;
  for (size_t h = 0; h < entry.hunks.size(); ++h) {
    const PatchHunk& hunk = entry.hunks[h];
    const HunkSides sides = SidesOf(hunk);
    const int64_t expectedLine = static_cast<int64_t>(hunk.oldStart) + offset;
    const std::string where = target + ": hunk " + std::to_string(h + 1);
    if (static_cast<int64_t>(sides.oldLines.size()) != hunk.oldCount ||
        static_cast<int64_t>(sides.newLines.size()) != hunk.newCount) {
      error = where + " does not match its header's line count";
      return false;
    }
    // Headers count lines from 1, so the index is expectedLine - 1. With no old lines the start
    // names the line after which to insert, which is the start itself as a 0-based index: "-5,0"
    // inserts before index 5 and "-0,0" at the top.
    const int64_t expected = hunk.oldCount == 0 ? expectedLine : expectedLine - 1;
    const std::optional<int64_t> at = FindHunk(lines, sides.oldLines, expected);
    if (!at) {
      error = where + " does not apply at line " + std::to_string(expectedLine);
      return false;
    }
    lines.Replace(static_cast<size_t>(*at), static_cast<size_t>(hunk.oldCount), sides.newLines);
    // Only a hunk whose change LastChangeAtEnd reports as reaching the end decides the final line
    // end. Such a hunk that leaves no new lines there clears the setting.
    if (lines.LastChangeAtEnd()) endsWithoutLineEnd = hunk.newEndsWithoutLineEnd && !sides.newLines.empty();
    offset += static_cast<int64_t>(sides.newLines.size()) - hunk.oldCount;
  }
  file.lines = lines.TakeAll();

  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec || !fs::is_directory(parent, ec)) {
      error = "Cannot create directory: " + parent.string();
      return false;
    }
  }
  std::string text;
  for (const std::string& line : file.lines) text += line + file.lineEnd;
  // endsWithoutLineEnd only holds after a hunk left lines at the end, so there is always a line
  // end here to drop.
  if (endsWithoutLineEnd) text.resize(text.size() - file.lineEnd.size());
  if (!WriteFileAtomically(path, text)) {
    error = "Cannot write: " + path;
    return false;
  }
  return true;
}

bool ApplyPatch(const std::vector<PatchFileEntry>& entries, const std::vector<bool>& selection,
                const std::string& folder, std::vector<std::string>& messages) {
  if (entries.empty()) return true;
  // The folder and each joined target go through the same resolution, so a link inside the folder
  // that points elsewhere resolves outside it and fails the containment test.
  const std::string root = ResolvePath(folder);
  if (root.empty()) {
    messages.push_back("Cannot resolve path: " + folder);
    return false;
  }
  bool allApplied = true;
  for (size_t i = 0; i < entries.size() && i < selection.size(); ++i) {
    if (!selection[i]) continue;
    const std::string target = ToForwardSlashes(entries[i].targetPath);
    // An absolute target replaces the folder, as in path joining; the check below catches it.
    const fs::path joined = fs::path(root) / target;
    const std::string resolved = ResolvePath(joined);
    std::string error;
    // A target that resolves to the folder itself, such as an empty path, names no file and is
    // refused.
    if (resolved.empty() || resolved == root) {
      error = "Cannot resolve path: " + target;
    } else if (!IsInsideFolder(root, resolved)) {
      error = "Blocked path traversal: " + target;
    } else {
      // The result is not needed: every refusal by ApplyFilePatch sets error, which the check
      // below turns into a message.
      ApplyFilePatch(entries[i], resolved, error);
    }
    if (!error.empty()) {
      messages.push_back(error);
      allApplied = false;
    }
  }
  return allApplied;
}

}  // namespace Tarnwell
