#include "cli/command_helpers.h"

#include <ctime>

#include "core/json_escape.h"
#include "platform/atomic_file.h"
#include "platform/local_time.h"

namespace Tarnwell {

std::string EscapeJsonString(const std::string& text) { return JsonEscape(text); }

std::string FormatJsonStringArray(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonQuote(texts[i]);
  }
  return out + "]";
}

std::string FormatErrorObject(const std::string& errorText) {
  return "{ \"error\": \"" + EscapeJsonString(errorText) + "\" }";
}

CommandResult ErrorObjectResult(const std::string& errorText) {
  return CommandResult(false, FormatErrorObject(errorText), 1, errorText);
}

std::string CurrentTimeOfDay() { return FormatLocalTime(std::time(nullptr), "%H:%M:%S"); }

bool ReadFileToString(const std::string& path, std::string& text) {
  std::string content;
  if (!ReadWholeFileBytes(path, content)) return false;
  text = std::move(content);
  return true;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace Tarnwell
