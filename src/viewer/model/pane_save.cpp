#include "viewer/model/pane_save.h"

#include <unistd.h>

#include <charconv>
#include <map>
#include <vector>

#include "analysis/line_record.h"
#include "viewer/model/line_end_style.h"

namespace Tarnwell {
namespace {

constexpr std::string_view kPrefixEnd = " | ";

// The line number of a row's prefix ("   12" → 12); nothing for a blank or other prefix.
bool ParseLineNumber(std::string_view prefix, int32_t& number) {
  const size_t first = prefix.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  prefix.remove_prefix(first);
  for (char c : prefix)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), number);
  return error == std::errc() && end == prefix.data() + prefix.size();
}

bool HasLoneCr(const std::string& content) {
  for (size_t i = 0; i < content.size(); ++i)
    if (content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n')) return true;
  return false;
}

}  // namespace

std::string PaneSaveText(const std::string& paneBytes, const std::string& loadedContent,
                         const std::set<int32_t>& hiddenLines) {
  std::map<int32_t, std::string> lines;
  for (const std::string& row : SplitLines(paneBytes)) {
    const size_t end = row.find(kPrefixEnd);
    int32_t number = 0;
    if (end == std::string::npos || !ParseLineNumber(std::string_view(row).substr(0, end), number)) continue;
    lines[number] = row.substr(end + kPrefixEnd.size());
  }
  const std::vector<std::string> loaded = SplitLines(loadedContent);
  for (int32_t hidden : hiddenLines)
    if (hidden >= 1 && static_cast<size_t>(hidden) <= loaded.size())
      lines.try_emplace(hidden, loaded[static_cast<size_t>(hidden) - 1]);

  std::string text;
  for (const auto& [number, line] : lines) text += line + '\n';
  if (!text.empty() && (loadedContent.empty() || loadedContent.back() != '\n')) text.pop_back();
  return TakesCrLfLineEnds(loadedContent) ? WithCrLf(text) : text;
}

std::string PaneWriteRefusal(const PaneDisplayOptions& options, const std::string& content) {
  if (options.pdfText) return "The pane shows the text extracted from a PDF; the PDF itself is never written.";
  const char* option = nullptr;
  if (options.showInvisible)
    option = "Show Invisible Characters";
  else if (options.prettyPrint)
    option = "Pretty Print";
  else if (options.normalizeLineEnds && HasLoneCr(content))
    option = "Normalize Line Endings";
  if (option == nullptr) return {};
  return std::string("The pane shows its text changed by \"") + option + "\"; switch that option off to edit and save it.";
}

bool WritePaneFile(const std::string& path, const std::string& text, std::string& message) {
  const std::string cannotOpen = "Failed to open file for writing:\n" + path;
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    message = cannotOpen;
    return false;
  }
  AtomicWriteFailure failure;
  if (WriteFileAtomically(path, text, failure)) return true;
  switch (failure.step) {
    case AtomicWriteStep::kCreateTemp: message = cannotOpen; break;
    case AtomicWriteStep::kWriteTemp: message = "Write failed (disk full or locked?):\n" + path; break;
    default: message = "Error writing file: " + failure.reason; break;
  }
  return false;
}

std::string SavedStatusText(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return "Saved: " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace Tarnwell
