/*
 * Formats the change heatmap as a fixed-width text table. ChangeHeatmapTable pads each decoded and
 * shortened name, right-aligns its count and adds a '#' bar scaled against the first row's count.
 */
#include "mainwindow/model/change_heatmap.h"

#include "mainwindow/model/history_text.h"

namespace Tarnwell {
namespace {

// text followed by blanks up to width characters (nothing added to a longer text).
std::string PaddedRight(std::string text, size_t width) {
  // Width is counted in UTF-8 characters, not bytes, so names with non-ASCII characters still line
  // up.
  const size_t length = Utf8CharacterCount(text);
  if (length < width) text.append(width - length, ' ');
  return text;
}

std::string RightAligned(const std::string& text, size_t width) {
  // Counts bytes, which equals characters for the ASCII digits and the heading it is given.
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::string HeatmapHeading(size_t rowCount) {
  return "Top " + std::to_string(rowCount) + " files by number of sessions where they appeared as different:";
}

std::string HeatmapFileName(const std::string& stored) {
  std::string name = HistoryDisplayText(stored);
  if (Utf8CharacterCount(name) <= kHeatmapNameWidth) return name;
  return "..." + std::string(LastUtf8Characters(name, kHeatmapNameWidth - 3));
}

std::string HeatmapBar(int64_t count, int64_t largest) {
  if (largest < 1 || count < 1) return {};
  // E.g. count 7 with largest 20 gives 7 × 20 / 20 = 7 '#'; count 3 with largest 40 gives 60 / 40
  // = 1.
  return std::string(static_cast<size_t>(count * kHeatmapBarWidth / largest), '#');
}

std::string ChangeHeatmapTable(const std::vector<FileChangeCount>& rows) {
  std::string table = PaddedRight("File", kHeatmapNameWidth) + "  " + RightAligned("Count", 5) + "  Change frequency\n";
  table += std::string(80, '-') + "\n";
  // The first row's count is the scale, so rows are expected most frequent first. An empty list
  // gives only the header and the rule.
  const int64_t largest = rows.empty() ? 0 : rows.front().diffCount;
  for (const FileChangeCount& row : rows) {
    table += PaddedRight(HeatmapFileName(row.filename), kHeatmapNameWidth) + "  " +
             RightAligned(std::to_string(row.diffCount), 5) + "  " + HeatmapBar(row.diffCount, largest) + "\n";
  }
  return table;
}

}  // namespace Tarnwell
