/*
 * Implements three browsing commands of the command processor over the comparison results held in
 * the automation state: a paged listing, a case-insensitive path search and a jump between
 * differing rows. Each command first builds a WorkingList, which maps positions of the filtered
 * view to rows, so all three count positions the same way. The listing page lives in a
 * process-wide counter and the navigation position lives in the state. Navigation also sends a
 * NAVIGATION_CHANGED notification to the session.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "cli/terminal_text.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

// Rows per results page; the page count derives from it, e.g. 120 rows give (120 + 49) / 50 = 3
// pages.
constexpr int32_t kPageSize = 50;
// Search stops after this many matches; the notice text below spells out the same 50, so the two
// change together.
constexpr int kSearchLimit = 50;

// The page of "results", shared by every processor of the process and clamped at each use.
int32_t pageCounter = 0;

// The rows the filter selects, or every row when it selected none.
struct WorkingList {
  std::vector<ComparisonResult> rows;
  // Positions into rows, in filter order; filter indices outside rows are dropped, so At never
  // reads past the end.
  std::vector<size_t> indices;

  const ComparisonResult& At(size_t position) const { return rows[indices[position]]; }
};

WorkingList TakeWorkingList(const AutomationState& state) {
  WorkingList list{state.GetResults(), {}};
  for (size_t index : state.GetFilteredIndices())
    if (index < list.rows.size()) list.indices.push_back(index);
  // When no filter index was usable, every row is taken, so an empty list here means there are no
  // results at all.
  if (list.indices.empty())
    for (size_t i = 0; i < list.rows.size(); ++i) list.indices.push_back(i);
  return list;
}

// Prefers the stored status text and derives one from contentDifferent only when it is empty.
std::string ListedStatus(const ComparisonResult& row) {
  if (!row.status.empty()) return row.status;
  return row.contentDifferent ? "different" : "identical";
}

// Differs in content or is absent from some source.
bool IsDifference(const ComparisonResult& row) {
  // A row also counts when fewer instances exist than were compared, e.g. a file present in 1 of 2
  // sources.
  return row.contentDifferent || row.ExistingCount() < row.instances.size();
}

std::string RowWithStatus(const ComparisonResult& row) {
  // Prints row.status as it is, so an empty status gives "[]", unlike ListedStatus.
  return TerminalName(row.relativePath) + "  [" + row.status + "]\n";
}

}  // namespace

CommandResult CommandProcessor::HandleResults(const std::vector<std::string>& words) {
  const WorkingList list = TakeWorkingList(*state_);
  if (list.indices.empty()) return SuccessResult("No results. Run a comparison first: compare <path1> <path2>\n");
  const int32_t count = static_cast<int32_t>(list.indices.size());
  // Ceiling division: 50 rows give 1 page and 51 give 2; count is at least 1 here, so pages is at
  // least 1 and the clamps below have a valid range.
  const int32_t pages = (count + kPageSize - 1) / kPageSize;

  if (words.size() < 2) {
    pageCounter = 0;
  } else if (AsciiLower(words[1]) == "next") {
    // Stops at the last page rather than wrapping round.
    pageCounter = std::min(pageCounter + 1, pages - 1);
  } else if (std::optional<int32_t> page = ParseLeadingInt(words[1])) {
    // Pages are typed 1-based; widening to 64 bits keeps the subtraction of 1 from overflowing,
    // then the clamp maps e.g. "results 9" with 3 pages to page 3 and "results 0" to page 1.
    pageCounter = static_cast<int32_t>(std::clamp<int64_t>(int64_t{*page} - 1, 0, pages - 1));
  } else {
    return OutputFailure("Usage: results [page|next]\n");
  }
  // Clamps again because the counter outlives the list and the list may have shrunk, e.g. a
  // counter of 4 with now 2 pages shows page 2.
  pageCounter = std::clamp(pageCounter, 0, pages - 1);

  const int32_t first = pageCounter * kPageSize;
  const int32_t end = std::min(first + kPageSize, count);
  std::string out = "Results (page " + std::to_string(pageCounter + 1) + "/" + std::to_string(pages) +
                    ", filter: " + TerminalName(state_->GetFilter()) + ", total: " + std::to_string(count) + "):\n";
  out += "  #    Status        Filename\n";
  out += "  ---- ------------- ----------------------------------------\n";
  for (int32_t i = first; i < end; ++i) {
    const ComparisonResult& row = list.At(i);
    char columns[32];
    // Fixed columns: the 1-based number left-aligned in 4 characters and the status cut to 13; the
    // buffer bounds this part of the line whatever the status length.
    std::snprintf(columns, sizeof columns, "  %-4d %-13.13s ", i + 1, ListedStatus(row).c_str());
    out += columns + TerminalName(row.relativePath) + "\n";
  }
  if (pages > 1) out += "  Use: results next  OR  results <page>\n";
  return SuccessResult(out);
}

CommandResult CommandProcessor::HandleSearch(const std::vector<std::string>& words) {
  if (words.size() < 2) return OutputFailure("Usage: search <text>\n");
  const std::string& text = words[1];
  const std::string needle = AsciiLower(text);
  const WorkingList list = TakeWorkingList(*state_);

  std::string out;
  int matches = 0;
  for (size_t position = 0; position < list.indices.size(); ++position) {
    const ComparisonResult& row = list.At(position);
    // ASCII case-insensitive substring match on the path; an empty text would match every row.
    if (AsciiLower(row.relativePath).find(needle) == std::string::npos) continue;
    out += "  " + RowWithStatus(row);
    // Breaks on reaching the limit, so the count printed below never exceeds kSearchLimit even
    // when more rows match.
    if (++matches == kSearchLimit) {
      out += "  ... (showing first 50 matches)\n";
      break;
    }
  }
  if (matches == 0) return SuccessResult(out + "No matches for \"" + TerminalName(text) + "\"\n");
  return SuccessResult(out + std::to_string(matches) + " match(es) for \"" + TerminalName(text) + "\"\n");
}

CommandResult CommandProcessor::HandleNavigate(const std::vector<std::string>& words) {
  const std::string word = words.size() > 1 ? AsciiLower(words[1]) : "top";
  const WorkingList list = TakeWorkingList(*state_);
  if (list.indices.empty()) return OutputFailure("No results to navigate.\n");
  const int64_t count = static_cast<int64_t>(list.indices.size());
  const int64_t position = state_->GetNavPosition();

  int64_t target = -1;
  if (word == "top") {
    target = 0;
  } else if (word == "next-diff") {
    // Scans forward from the row after the current one; the max with 0 handles a negative stored
    // position, e.g. -1 starts at row 0.
    for (int64_t p = std::max<int64_t>(position + 1, 0); p < count && target < 0; ++p)
      if (IsDifference(list.At(p))) target = p;
    if (target < 0) return SuccessResult("No more differences (at end).\n");
  } else if (word == "prev-diff") {
    // Scans backward from the row before the current one; the min with count keeps a position left
    // past a shrunken list from reading out of range.
    for (int64_t p = std::min(position, count) - 1; p >= 0 && target < 0; --p)
      if (IsDifference(list.At(p))) target = p;
    if (target < 0) return SuccessResult("No previous differences (at start).\n");
  } else {
    return OutputFailure("Usage: navigate next-diff|prev-diff|top\n");
  }

  // The stored position is an index into the filtered view, not into all results, and later
  // next-diff and prev-diff continue from it.
  state_->SetNavPosition(static_cast<int>(target));
  const ComparisonResult& row = list.At(target);
  // The path is JSON-escaped because it is spliced straight into the message text.
  NotifySession(NotificationMessage("NAVIGATION_CHANGED", "\"filename\":\"" + EscapeJsonString(row.relativePath) +
                                                              "\",\"position\":" + std::to_string(target)));
  std::string out = "[";
  // Shows the 1-based position, e.g. target 4 of 10 rows prints "[5/10]".
  out += std::to_string(target + 1) + "/" + std::to_string(count) + "] " + RowWithStatus(row);
  return SuccessResult(out);
}

}  // namespace Tarnwell
