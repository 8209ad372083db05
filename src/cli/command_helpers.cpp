/*
 * Small helpers shared by the CLI commands: JSON string and array formatting, CommandResult
 * builders with their exit codes, the local time-of-day stamp and whole-file reading.
 */
#include "cli/command_helpers.h"

#include <ctime>

#include "core/exact_size_text.h"
#include "core/json_escape.h"
#include "platform/atomic_file.h"
#include "platform/local_time.h"

namespace Tarnwell {

std::string EscapeJsonString(const std::string& text) { return JsonEscape(text); }

std::string FormatJsonStringArray(const std::vector<std::string>& texts) {
  return BuildTextAtExactSize([&](auto& sink) { WriteJsonStringArray(sink, texts); });
}

std::string CompactJsonStringArray(const std::vector<std::string>& texts) {
  std::string array = "[";
  // No spaces, and a comma before every element after the first. Example: a and b give ["a","b"];
  // an empty vector gives [].
  for (size_t i = 0; i < texts.size(); ++i) array += (i > 0 ? "," : "") + JsonQuote(texts[i]);
  return array + "]";
}

std::string FormatErrorObject(const std::string& errorText) {
  return "{ \"error\": \"" + EscapeJsonString(errorText) + "\" }";
}

CommandResult ErrorObjectResult(const std::string& errorText) {
  // Exit code 1; errorText goes escaped into the JSON object and, unescaped, as the last argument.
  return CommandResult(false, FormatErrorObject(errorText), 1, errorText);
}

CommandResult SuccessResult(std::string output) { return CommandResult(true, std::move(output), 0, ""); }

CommandResult OutputFailure(std::string output) { return CommandResult(false, std::move(output), 1, ""); }

CommandResult JsonAnswer(const std::string& json) {
  // The output gets a trailing newline, while json keeps the bare text.
  CommandResult result = SuccessResult(json + "\n");
  result.json = json;
  return result;
}

std::string CurrentTimeOfDay() { return FormatLocalTime(std::time(nullptr), "%H:%M:%S"); }

std::string NotificationMessage(const std::string& type, const std::string& members) {
  // members goes between two commas, so it must hold at least one member; unlike BuildEnvelope, ts
  // comes last here.
  return "{\"type\":" + JsonQuote(type) + "," + members + ",\"ts\":\"" + CurrentTimeOfDay() + "\"}";
}

bool ReadFileToString(const std::string& path, std::string& text) {
  std::string content;
  // text is assigned only on success, so a failed read leaves it unchanged.
  if (!ReadWholeFileBytes(path, content)) return false;
  text = std::move(content);
  return true;
}

}  // namespace Tarnwell
