#include "mainwindow/model/result_columns.h"

#include <algorithm>
#include <map>

namespace Tarnwell {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The text after the last separator.
std::string LastComponent(const std::string& text) {
  size_t end = text.size();
  size_t start = end;
  while (start > 0 && !IsSeparator(text[start - 1])) --start;
  return text.substr(start, end - start);
}

// The text without its last component and the separators before it.
std::string ParentOf(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && !IsSeparator(text[end - 1])) --end;
  while (end > 0 && IsSeparator(text[end - 1])) --end;
  return text.substr(0, end);
}

// "→" when only the first source holds the file, "←" when only the second does, "↔" when both
// hold differing copies.
std::string SyncArrow(const ComparisonResult& row) {
  bool left = row.ExistsIn(0), right = row.ExistsIn(1);
  if (left && !right) return "\xE2\x86\x92";
  if (right && !left) return "\xE2\x86\x90";
  if (left && right && row.contentDifferent) return "\xE2\x86\x94";
  return "";
}

// The largest number of present copies that agree: of equal hash where the copies were
// hashed, else, unless the content check found a difference, of equal size.
size_t AgreeingCopies(const ComparisonResult& row) {
  std::map<std::string, size_t> groups;
  for (const FileInstance& instance : row.instances) {
    if (!instance.exists) continue;
    if (instance.hash.empty() && row.contentDifferent) return 0;  // unknown which copies differ
    ++groups[instance.hash.empty() ? "size " + std::to_string(instance.size) : "hash " + instance.hash];
  }
  size_t largest = 0;
  for (const auto& [key, count] : groups) largest = std::max(largest, count);
  return largest;
}

}  // namespace

std::string RowStatusText(const ComparisonResult& row) {
  const size_t present = row.ExistingCount();
  if (present < 2 || present >= row.instances.size()) return row.status;
  const size_t agreeing = AgreeingCopies(row);
  return row.status + (agreeing >= 2 ? ", " + std::to_string(agreeing) + " agree" : std::string(", copies differ"));
}

std::string SourceColumnLabel(const SourceLocation& source, size_t index) {
  const std::string& text = source.displayName.empty() ? source.location : source.displayName;
  std::string label = LastComponent(text);
  if (label.empty()) label = LastComponent(ParentOf(text));
  // "Dropbox: /" leaves "Dropbox: ": the kind alone.
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
  return label.empty() ? "S" + std::to_string(index + 1) : label;
}

std::vector<ResultColumn> ResultColumns(const std::vector<SourceLocation>& sources) {
  // With more than two sources every column gives up some room, so that three sources with
  // their sizes and times fit a 1280-pixel window.
  const bool narrow = sources.size() > 2;
  std::vector<ResultColumn> columns = {
      {"Path", narrow ? 110 : 250, false, false, true},
      {"Filename", narrow ? 130 : 150, false, false, true},
      {"Status", 200, false, false, true},
      {"Actions", narrow ? 50 : 80, true, false, false},
  };
  std::vector<std::string> labels;
  for (size_t j = 0; j < sources.size(); ++j) labels.push_back(SourceColumnLabel(sources[j], j));
  for (size_t j = 0; j < sources.size(); ++j) {
    std::string label = labels[j];
    // Two sources of the same name are told apart by their numbers.
    if (std::count(labels.begin(), labels.end(), label) > 1) label += " " + std::to_string(j + 1);
    columns.push_back({"Size (" + label + ")", narrow ? 60 : 100, false, true, true});
    columns.push_back({"Modified (" + label + ")", narrow ? 120 : 150, false, false, true});
  }
  return columns;
}

std::string ResultCellText(const ResultNode& node, unsigned column) {
  if (column == 0) return node.path;
  if (column == 1) return node.name;
  if (node.result == nullptr) return {};
  const ComparisonResult& row = *node.result;
  if (column == 2) return RowStatusText(row);
  if (column == 3) return SyncArrow(row);
  size_t source = (column - 4) / 2;
  if (!row.ExistsIn(source)) return "-";
  const FileInstance& instance = row.instances[source];
  if ((column - 4) % 2 == 0) return std::to_string(instance.size);
  // Beside more than two sources a time shows to the minute ("2026-02-03 04:05").
  constexpr size_t kToTheMinute = 16;
  return row.instances.size() > 2 ? instance.modified.substr(0, kToTheMinute) : instance.modified;
}

RowSortKeys::RowSortKeys(const std::vector<const ResultNode*>& rows, unsigned column)
    : bySize(column >= 4 && (column - 4) % 2 == 0) {
  const size_t source = bySize ? (column - 4) / 2 : 0;
  if (bySize) {
    sizes.reserve(rows.size());
  } else {
    texts.reserve(rows.size());
  }
  for (const ResultNode* node : rows) {
    if (!bySize) {
      texts.push_back(ResultCellText(*node, column));
    } else {
      const bool held = node->result != nullptr && node->result->ExistsIn(source);
      sizes.push_back(held ? node->result->instances[source].size : -1);
    }
  }
}

std::vector<uint32_t> SortedRowOrder(const ResultTree& tree, unsigned column, bool ascending) {
  std::vector<uint32_t> order(tree.topLevel.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const RowSortKeys keys(std::vector<const ResultNode*>(tree.topLevel.begin(), tree.topLevel.end()), column);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return ascending ? keys.Less(a, b) : keys.Less(b, a); });
  return order;
}

}  // namespace Tarnwell
