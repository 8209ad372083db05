#include "analysis/patch_reader.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "analysis/line_record.h"

namespace Tarnwell {
namespace {

// A name in double quotes with C escapes, as diff and git write unusual names; none when
// name is not quoted.
std::optional<std::string> Unquoted(std::string_view name) {
  if (name.empty() || name[0] != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] == '"') return out;
    if (name[i] != '\\' || i + 1 >= name.size()) {
      out += name[i];
      continue;
    }
    const char c = name[++i];
    if (c >= '0' && c <= '7') {  // up to three octal digits: one byte
      int value = 0;
      for (int digits = 0; digits < 3 && i < name.size() && name[i] >= '0' && name[i] <= '7'; ++digits)
        value = value * 8 + (name[i++] - '0');
      --i;
      out += static_cast<char>(value);
      continue;
    }
    switch (c) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default: out += c; break;  // \" and \\ stand for themselves
    }
  }
  return std::nullopt;  // no closing quote: the name is taken as written
}

// The path of a header or notice name: up to the first tab (a time stamp follows), unquoted,
// without an "a/" or "b/" prefix.
std::string PathOf(std::string_view name) {
  name = name.substr(0, name.find('\t'));
  std::string path = Unquoted(name).value_or(std::string(name));
  if (path.size() >= 2 && (path[0] == 'a' || path[0] == 'b') && path[1] == '/') path.erase(0, 2);
  return path;
}

void SetNewPath(PatchFileEntry& entry, std::string path) {
  entry.newPath = std::move(path);
  entry.targetPath = IsDevNullPath(entry.newPath) ? entry.oldPath : entry.newPath;
}

// A binary entry for "X<separator>Y": the split that names the same file on both sides when
// there is one, else the first.
PatchFileEntry BinaryEntry(std::string_view names, std::string_view separator) {
  size_t split = names.find(separator);
  for (size_t at = split; at != std::string_view::npos; at = names.find(separator, at + 1)) {
    if (PathOf(names.substr(0, at)) == PathOf(names.substr(at + separator.size()))) {
      split = at;
      break;
    }
  }
  PatchFileEntry entry;
  entry.binary = true;
  entry.oldPath = PathOf(names.substr(0, split));
  SetNewPath(entry, split == std::string_view::npos ? entry.oldPath : PathOf(names.substr(split + separator.size())));
  return entry;
}

// "Binary files X and Y differ".
PatchFileEntry BinaryNoticeEntry(const std::string& line) {
  std::string_view names = std::string_view(line).substr(13);
  if (names.size() >= 7 && names.substr(names.size() - 7) == " differ") names.remove_suffix(7);
  return BinaryEntry(names, " and ");
}

// Reads a decimal number at text[pos]; false (pos unchanged) when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int32_t& value) {
  if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
  int32_t number = 0;
  auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), number);
  if (error != std::errc()) return false;
  pos = static_cast<size_t>(end - text.data());
  value = number;
  return true;
}

// "@@ -oldStart[,oldCount] +newStart[,newCount] @@", read range by range as far as it fits.
void ReadHunkHeader(std::string_view line, PatchHunk& hunk) {
  if (!line.starts_with("@@ -")) return;
  size_t pos = 4;
  if (!ReadNumber(line, pos, hunk.oldStart)) return;
  if (pos < line.size() && line[pos] == ',' && !ReadNumber(line, ++pos, hunk.oldCount)) return;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size() || line[pos] != '+') return;
  if (!ReadNumber(line, ++pos, hunk.newStart)) return;
  if (pos < line.size() && line[pos] == ',') ReadNumber(line, ++pos, hunk.newCount);
}

// The hunk being read and the old and new lines its header still announces.
struct HunkCursor {
  PatchHunk* hunk = nullptr;
  int64_t oldLeft = 0;
  int64_t newLeft = 0;

  // A body line: ' ', '+' or '-' first; one that reads as a "--- " or "+++ " header only
  // while the header still announces a line of its side. The signature line "-- " (or "--"
  // when a mailer dropped the blank) of a mailed patch that follows a hunk holding all the
  // lines its header announces is no body line; other surplus lines stay in the hunk, which
  // the applier then refuses for its counts.
  bool TakesLine(const std::string& line) const {
    if (!hunk || line.empty()) return false;
    if ((line == "-- " || line == "--") && oldLeft <= 0 && newLeft <= 0) return false;
    if (line.starts_with("--- ")) return oldLeft > 0;
    if (line.starts_with("+++ ")) return newLeft > 0;
    return line[0] == ' ' || line[0] == '+' || line[0] == '-';
  }

  void Take(const std::string& line) {
    hunk->lines.push_back(line);
    if (line[0] != '+') --oldLeft;
    if (line[0] != '-') --newLeft;
  }
};

}  // namespace

bool IsDevNullPath(const std::string& path) { return path == "/dev/null" || path == "dev/null"; }

std::vector<PatchFileEntry> ParsePatchFile(const std::string& text) {
  std::vector<PatchFileEntry> entries;
  HunkCursor cursor;
  std::string gitHeader;  // the names of the last "diff --git " line
  for (const LineRecord& record : SplitIntoLineRecords(text)) {
    const std::string& line = record.text;
    if (cursor.TakesLine(line)) {
      cursor.Take(line);
      entries.back().rawText += line + "\n";
      continue;
    }
    if (line.starts_with("diff --git ")) gitHeader = line.substr(11);
    if (line.starts_with("Binary files ") || (line.starts_with("GIT binary patch") && !gitHeader.empty())) {
      entries.push_back(line[0] == 'B' ? BinaryNoticeEntry(line) : BinaryEntry(gitHeader, " "));
      entries.back().rawText = line + "\n";
      cursor = {};
      continue;
    }
    if (line.starts_with("--- ")) {
      PatchFileEntry entry;
      entry.oldPath = PathOf(std::string_view(line).substr(4));
      entry.rawText = line + "\n";
      entries.push_back(std::move(entry));
      cursor = {};
      continue;
    }
    if (entries.empty()) continue;
    PatchFileEntry& entry = entries.back();
    entry.rawText += line + "\n";
    if (line.starts_with("+++ ")) {
      SetNewPath(entry, PathOf(std::string_view(line).substr(4)));
    } else if (line.starts_with("\\") && cursor.hunk && !cursor.hunk->lines.empty()) {
      cursor.hunk->newEndsWithoutLineEnd = cursor.hunk->lines.back()[0] != '-';
    } else if (line.starts_with("@@")) {
      entry.hunks.emplace_back();
      ReadHunkHeader(line, entry.hunks.back());
      cursor = {&entry.hunks.back(), entry.hunks.back().oldCount, entry.hunks.back().newCount};
    }
  }
  return entries;
}

}  // namespace Tarnwell
