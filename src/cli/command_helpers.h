#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_result.h"

namespace Tarnwell {

// Small functions that the command handlers share.

// text escaped for use between double quotes in JSON (the program's one escaper, JsonEscape).
std::string EscapeJsonString(const std::string& text);

// A one-line JSON array of the texts: ["a", "b"] ("[]" when empty).
std::string FormatJsonStringArray(const std::vector<std::string>& texts);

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

// The lines of text split at each line feed: empty lines are kept, a final line without a
// line feed is returned, a line feed at the very end adds no empty line, carriage returns stay.
std::vector<std::string> SplitTextLines(const std::string& text);
// The same lines as views into text, which must outlive them.
std::vector<std::string_view> SplitTextLineViews(const std::string& text);

// The decimal number at the start of text as std::stoi reads it: leading white space, an
// optional sign, the digits up to the first other character. Empty without digits or when
// the number lies outside the 32-bit range.
std::optional<int32_t> ParseLeadingInt(const std::string& text);
// The same reading for an unsigned 32-bit number (empty after a minus sign) and,
// as std::stod reads it, for a double (empty when it overflows or underflows).
std::optional<uint32_t> ParseLeadingUint32(const std::string& text);
std::optional<double> ParseLeadingDouble(const std::string& text);

}  // namespace Tarnwell
