/*
 * Writes and reads the small JSON workspace file that lists saved session names, and holds the
 * texts of the save and open workspace commands. Writing escapes every string. Reading scans the
 * text by hand and looks at the sessions list only.
 */
#include "mainwindow/model/workspace_file.h"

#include "core/json_escape.h"
#include "platform/ascii_text.h"

namespace Tarnwell {

std::string EscapeJsonQuotes(const std::string& text) { return JsonEscape(text); }

std::string WorkspaceNameOf(const std::string& entered) {
  // Only the ends are trimmed; blanks inside the name stay.
  std::string name = TrimBlanks(entered);
  return name.empty() ? "Workspace" : name;
}

std::string WorkspaceFileNameOf(const std::string& workspaceName) { return workspaceName + ".workspace"; }

std::string WorkspaceFileText(const std::string& workspaceName, const std::string& created,
                              const std::vector<std::string>& sessionNames) {
  std::string text = "{\n";
  text += "  \"name\": \"" + EscapeJsonQuotes(workspaceName) + "\",\n";
  text += "  \"created\": \"" + EscapeJsonQuotes(created) + "\",\n";
  text += "  \"sessions\": [\n";
  for (size_t i = 0; i < sessionNames.size(); ++i) {
    text += "    \"" + EscapeJsonQuotes(sessionNames[i]) + "\"";
    // A comma follows every name except the last.
    text += i + 1 < sessionNames.size() ? ",\n" : "\n";
  }
  text += "  ]\n}\n";
  return text;
}

std::vector<std::string> ReadWorkspaceSessionNames(const std::string& text) {
  const size_t key = text.find("\"sessions\"");
  if (key == std::string::npos) return {};
  const size_t open = text.find('[', key);
  if (open == std::string::npos) return {};
  std::vector<std::string> names;
  size_t at = open + 1;
  while (true) {
    const size_t next = text.find_first_of("\"]", at);
    if (next == std::string::npos) return {};
    if (text[next] == ']') return names;
    // close is the index of the name's closing quote, as the substring taken between next and
    // close shows.
    const size_t close = FindJsonStringEnd(text, next);
    if (close == std::string::npos) return {};
    // Names are decoded with the JSON unescaper, matching the escaping used when the file is
    // written.
    names.push_back(JsonUnescape(std::string_view(text).substr(next + 1, close - next - 1)));
    // Scanning resumes just after the closing quote.
    at = close + 1;
  }
}

std::string WorkspaceSavedText(size_t sessionCount, const std::string& path) {
  return "Workspace saved with " + std::to_string(sessionCount) + " session(s):\n" + path;
}

std::string WorkspaceSessionLoadFailedText(const std::string& name) {
  return "Session '" + name + "' could not be loaded.\n\nIt may have been deleted or renamed.";
}

}  // namespace Tarnwell
