#include "cli/command_helpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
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

CommandResult SuccessResult(std::string output) { return CommandResult(true, std::move(output), 0, ""); }

CommandResult OutputFailure(std::string output) { return CommandResult(false, std::move(output), 1, ""); }

CommandResult JsonAnswer(const std::string& json) {
  CommandResult result = SuccessResult(json + "\n");
  result.json = json;
  return result;
}

std::string CurrentTimeOfDay() { return FormatLocalTime(std::time(nullptr), "%H:%M:%S"); }

std::string NotificationMessage(const std::string& type, const std::string& members) {
  return "{\"type\":" + JsonQuote(type) + "," + members + ",\"ts\":\"" + CurrentTimeOfDay() + "\"}";
}

bool ReadFileToString(const std::string& path, std::string& text) {
  std::string content;
  if (!ReadWholeFileBytes(path, content)) return false;
  text = std::move(content);
  return true;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  const std::vector<std::string_view> views = SplitTextLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> SplitTextLineViews(const std::string& text) {
  std::vector<std::string_view> lines;
  const std::string_view all(text);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::optional<int32_t> ParseLeadingInt(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<uint32_t> ParseLeadingUint32(const std::string& text) {
  // strtoul would wrap a negative number around.
  size_t first = text.find_first_not_of(" \t\n\v\f\r");
  if (first != std::string::npos && text[first] == '-') return std::nullopt;
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(start, &end, 10);
  if (end == start || errno == ERANGE || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::optional<double> ParseLeadingDouble(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(start, &end);
  if (end == start || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace Tarnwell
