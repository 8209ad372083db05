/*
 * Carries out the filter command over the current result rows. When a window instance is
 * connected, a mode other than status or clear goes there as a request. Otherwise the handler
 * picks rows by kind or by a glob on the relative path, stores their indices and the filter name
 * in the shared state, and announces the new selection to the session. GlobMatch compares
 * characters ASCII-lowercased, so matching ignores case.
 */
#include <string>
#include <vector>

#include "cli/automation_state.h"
#include "cli/command_helpers.h"
#include "cli/command_processor.h"
#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

bool IsFilterMode(const std::string& mode) {
  for (const char* known : {"all", "different", "identical", "missing", "left-only", "right-only", "pattern"})
    if (mode == known) return true;
  return false;
}

// Whether the row is one of the kind the mode names (every mode but "pattern").
bool RowOfKind(const ComparisonResult& row, const std::string& mode) {
  // present is how many sources hold the file; different and identical need it in every source,
  // and right-only accepts a file held by any single source but the first.
  const size_t present = row.ExistingCount(), sources = row.instances.size();
  if (mode == "different") return present == sources && row.contentDifferent;
  if (mode == "identical") return present == sources && !row.contentDifferent;
  if (mode == "missing") return present != sources;
  if (mode == "left-only") return present == 1 && row.ExistsIn(0);
  if (mode == "right-only") return present == 1 && !row.ExistsIn(0);
  // This is also the answer for an unknown mode, which HandleFilter rejects before it gets here.
  return true;  // all
}

std::vector<size_t> AllIndices(size_t count) {
  std::vector<size_t> indices(count);
  for (size_t i = 0; i < count; ++i) indices[i] = i;
  return indices;
}

std::string FilterCountJson(const std::string& filter, size_t count) {
  return "{\"filter\":\"" + EscapeJsonString(filter) + "\",\"count\":" + std::to_string(count) + "}";
}

// The notification of a changed selection; "value" stays empty, a glob travels in the name.
std::string FilterChangedMessage(const std::string& filter, size_t after) {
  return NotificationMessage("FILTER_CHANGED", "\"filter\":\"" + EscapeJsonString(filter) +
                                                   "\",\"value\":\"\",\"after\":" + std::to_string(after));
}

}  // namespace

bool CommandProcessor::GlobMatch(const std::string& glob, const std::string& text) {
  size_t g = 0, t = 0;
  size_t star = std::string::npos, starText = 0;
  // '?' takes any one character. On a mismatch the text resumes one past where the last '*' began,
  // so that star absorbs one more character: "*.h" against "a.b.h" fails at "a", matches ".",
  // fails at "b", and then matches the final ".h".
  while (t < text.size()) {
    if (g < glob.size() && (glob[g] == '?' || AsciiLower(glob[g]) == AsciiLower(text[t]))) {
      ++g;
      ++t;
    } else if (g < glob.size() && glob[g] == '*') {
      star = g++;
      starText = t;
    } else if (star != std::string::npos) {
      g = star + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  // Trailing stars were skipped, so the text matches only when the whole glob has been used up.
  return g == glob.size();
}

CommandResult CommandProcessor::HandleFilter(const std::vector<std::string>& words) {
  const std::string mode = words.size() > 1 ? AsciiLower(words[1]) : "status";

  // In this case the local selection and filter name stay as they were; the window applies the
  // filter.
  if (IsGuiConnected() && mode != "status" && mode != "clear")
    return SendWindowRequest("{\"type\":\"APPLY_FILTER\",\"filter\":\"" + EscapeJsonString(mode) + "\"}",
                             "Filter '" + mode + "' sent to GUI.\n");

  if (mode == "status") {
    const std::string filter = state_->GetFilter();
    const int count = state_->GetFilteredCount();
    if (JsonMode()) return JsonAnswer(FilterCountJson(filter, count));
    return SuccessResult("Active filter: " + filter + " (" + std::to_string(count) + " items)\n");
  }

  const std::vector<ComparisonResult> rows = state_->GetResults();
  if (mode == "clear") {
    // Clearing selects every row index and names the filter "all".
    state_->SetFilteredIndices(AllIndices(rows.size()));
    state_->SetFilter("all");
    NotifySession(FilterChangedMessage("all", rows.size()));
    return SuccessResult("Filter cleared. Showing all " + std::to_string(rows.size()) + " items.\n");
  }

  std::string filterName = mode;
  std::string glob;
  if (mode == "pattern") {
    if (words.size() < 3) return OutputFailure("Usage: filter pattern <glob>\n");
    glob = words[2];
    // The glob becomes part of the stored name, which is also what the notification carries.
    filterName = "pattern:" + glob;
  } else if (!IsFilterMode(mode)) {
    return OutputFailure("Unknown filter mode: " + mode +
                         "\nModes: all|different|identical|missing|left-only|right-only|pattern <glob>\n");
  }

  std::vector<size_t> selected;
  for (size_t i = 0; i < rows.size(); ++i)
    if (mode == "pattern" ? GlobMatch(glob, rows[i].relativePath) : RowOfKind(rows[i], mode)) selected.push_back(i);
  state_->SetFilteredIndices(selected);
  state_->SetFilter(filterName);
  NotifySession(FilterChangedMessage(filterName, selected.size()));

  if (JsonMode()) return JsonAnswer(FilterCountJson(filterName, selected.size()));
  return SuccessResult("Filter \"" + filterName + "\" applied: " + std::to_string(selected.size()) + " items.\n");
}

}  // namespace Tarnwell
