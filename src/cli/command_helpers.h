#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_result.h"
#include "core/json_escape.h"
#include "platform/leading_number.h"  // the handlers' number reading
#include "platform/text_lines.h"      // and line splitting

namespace Tarnwell {

// Small functions that the command handlers share.

// text escaped for use between double quotes in JSON (the program's one escaper, JsonEscape).
std::string EscapeJsonString(const std::string& text);

// A one-line JSON array of the texts: ["a", "b"] ("[]" when empty).
std::string FormatJsonStringArray(const std::vector<std::string>& texts);
// Writes FormatJsonStringArray(texts) into sink (see core/text_sink.h).
template <class Sink>
void WriteJsonStringArray(Sink& sink, const std::vector<std::string>& texts) {
  sink.Append("[");
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) sink.Append(", ");
    AppendJsonQuoted(sink, texts[i]);
  }
  sink.Append("]");
}

// The same array without blanks, as the collaboration messages carry it: ["a","b"].
std::string CompactJsonStringArray(const std::vector<std::string>& texts);

// The error object { "error": "<text>" } with the text escaped, without a line feed.
std::string FormatErrorObject(const std::string& errorText);

// A failure (exit code 1) whose output is the error object and whose error is the plain text.
CommandResult ErrorObjectResult(const std::string& errorText);

// A success (exit code 0) whose output is the text.
CommandResult SuccessResult(std::string output);

// A failure (exit code 1) whose output is the text, with no error text: the prompt shows
// the output alone.
CommandResult OutputFailure(std::string output);

// A JSON-mode success: the text in json, and with a line feed in output.
CommandResult JsonAnswer(const std::string& json);

// The local time of day as "HH:MM:SS".
std::string CurrentTimeOfDay();

// A notification for the collaboration session, compact and without the envelope:
// {"type":"<type>",<members>,"ts":"<CurrentTimeOfDay>"}; members are finished JSON members.
std::string NotificationMessage(const std::string& type, const std::string& members);

// Replaces text with all bytes of the file at path. False, with text untouched, when the
// file cannot be read.
bool ReadFileToString(const std::string& path, std::string& text);

}  // namespace Tarnwell
