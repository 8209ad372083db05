/*
 * Compares two stored runs path by path and formats the result. ClassifyDiffOfDiffs reduces each
 * run to a sorted map of path to contentDifferent and merges the two maps into five lists.
 * DiffOfDiffsReport then prints a head for both sessions, one section per non-empty list through
 * FormatDiffSection, and a summary with all five counts. SessionChoiceLabel formats the lines from
 * which the user picks the two sessions, and every path and name passes through
 * HistoryDisplayText.
 */
#include "mainwindow/model/diff_of_diffs.h"

#include <map>

#include "mainwindow/model/history_text.h"

namespace Tarnwell {
namespace {

// Caps how many source names a choice label shows.
constexpr size_t kMostSourceNames = 3;

// Path → contentDifferent; a later row of the same path replaces an earlier one.
std::map<std::string, bool> DifferentByPath(const std::vector<ComparisonResult>& rows) {
  std::map<std::string, bool> paths;
  for (const ComparisonResult& row : rows) paths[row.relativePath] = row.contentDifferent;
  return paths;
}

std::string SideLine(const char* label, const DiffOfDiffsSide& side) {
  return std::string(label) + "[" + std::to_string(side.id) + "] " + HistoryDisplayText(side.createdAt) + "  (" +
         std::to_string(side.rowCount) + " files)\n";
}

std::string Titled(const char* head, size_t count, const char* open) {
  return std::string(head) + "  (" + open + std::to_string(count) + ")";
}

}  // namespace

DiffOfDiffsLists ClassifyDiffOfDiffs(const std::vector<ComparisonResult>& baseline,
                                     const std::vector<ComparisonResult>& current) {
  const std::map<std::string, bool> before = DifferentByPath(baseline);
  const std::map<std::string, bool> after = DifferentByPath(current);
  DiffOfDiffsLists lists;
  // Both maps walk in ascending byte order; merging them keeps every list sorted.
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    // The baseline side is taken when the current map is used up or its key sorts first: the path
    // is only in the baseline.
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      lists.removed.push_back((b++)->first);
    } else if (b == before.end() || a->first < b->first) {
      lists.newFiles.push_back((a++)->first);
    } else {
      // The path is in both runs: true then false is fixed, false then true broke, and false in
      // both goes into no list.
      if (b->second && a->second) {
        lists.stillDifferent.push_back(b->first);
      } else if (b->second) {
        lists.fixed.push_back(b->first);
      } else if (a->second) {
        lists.broke.push_back(b->first);
      }
      // Both iterators advance together, so each shared path is handled once.
      ++b;
      ++a;
    }
  }
  return lists;
}

std::string SessionChoiceLabel(const StoredSession& session) {
  std::string label = "[" + std::to_string(session.id) + "]  " + HistoryDisplayText(session.createdAt) + "  (" +
                      std::to_string(session.resultCount) + " files)";
  if (session.sourceNames.empty()) return label;
  // Names after the third are left out, so four names show "a vs b vs c".
  label += "  — ";
  for (size_t i = 0; i < session.sourceNames.size() && i < kMostSourceNames; ++i) {
    if (i > 0) label += " vs ";
    label += HistoryDisplayText(session.sourceNames[i]);
  }
  return label;
}

void FormatDiffSection(std::string& report, const std::string& title, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  report += "\n" + title + "\n" + std::string(50, '-') + "\n";
  for (const std::string& path : paths) report += "  " + HistoryDisplayText(path) + "\n";
}

std::string DiffOfDiffsReport(const DiffOfDiffsSide& baseline, const DiffOfDiffsSide& current,
                              const DiffOfDiffsLists& lists) {
  const std::string rule(70, '=');
  std::string report = "DIFF OF DIFFS\n" + SideLine("Baseline : ", baseline) + SideLine("Current  : ", current) + rule +
                       "\n";
  // The plus sign marks only the fixed and broke counts, as in "FIXED — now identical  (+3)".
  FormatDiffSection(report, Titled("FIXED — now identical", lists.fixed.size(), "+"), lists.fixed);
  FormatDiffSection(report, Titled("BROKE — now different", lists.broke.size(), "+"), lists.broke);
  FormatDiffSection(report, Titled("STILL DIFFERENT", lists.stillDifferent.size(), ""), lists.stillDifferent);
  FormatDiffSection(report, Titled("NEW FILES in current", lists.newFiles.size(), ""), lists.newFiles);
  FormatDiffSection(report, Titled("REMOVED from current", lists.removed.size(), ""), lists.removed);
  // The summary always names all five counts, zeros included, whereas empty sections are left out.
  report += "\n" + rule + "\nSummary: " + std::to_string(lists.fixed.size()) + " fixed, " +
            std::to_string(lists.broke.size()) + " broke, " + std::to_string(lists.stillDifferent.size()) +
            " still different, " + std::to_string(lists.newFiles.size()) + " new, " +
            std::to_string(lists.removed.size()) + " removed\n";
  return report;
}

}  // namespace Tarnwell
