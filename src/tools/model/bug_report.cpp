/*
 * Checks and formats what the user enters in the bug report form. ValidateBugReport trims copies
 * of the fields and returns the first problem together with the field that should take the focus.
 * CharacterCount feeds both the length check and the description counter's text and colour.
 * BuildIssueDocument assembles a Markdown body and wraps title, body and labels in a JSON object
 * through EscapeJson. ClipboardReportText gives the same information as plain text, and the
 * machine identifier comes from the platform's program-specific id under a fixed key.
 */
#include "tools/model/bug_report.h"

#include "core/json_escape.h"
#include "core/program_version.h"
#include "platform/ascii_text.h"
#include "platform/local_time.h"
#include "platform/machine_id.h"
#include "platform/utf8.h"

namespace Tarnwell {
namespace {

// Characters allowed before the '@'; any other byte, including every byte of a non-ASCII UTF-8
// character, rejects the address.
bool IsLocalPartChar(char c) {
  return IsAsciiAlphanumeric(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool IsDomainChar(char c) { return IsAsciiAlphanumeric(c) || c == '.' || c == '-'; }

// True for empty text, so the callers must reject empty parts themselves, as IsValidEmail does
// through at == 0 and the dot checks.
template <typename Predicate>
bool AllOf(std::string_view text, Predicate predicate) {
  for (char c : text)
    if (!predicate(c)) return false;
  return true;
}

// The application key under which the machine id is hashed; it only makes the identifier
// differ from other programs' and guards no secret.
constexpr std::string_view kMachineIdKey = "Tarnwell bug report machine identifier";

}  // namespace

bool IsValidEmail(std::string_view text) {
  // No class of the address holds '@', so it splits at its only '@'; and since the top-level
  // part is letters only while the domain part may hold dots, a match exists exactly when the
  // part after the last dot is two or more letters and something comes before that dot.
  const size_t at = text.find('@');
  // at == 0 rejects an empty local part, as in "@x.org".
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = text.substr(0, at);
  const std::string_view domain = text.substr(at + 1);
  if (!AllOf(local, IsLocalPartChar) || !AllOf(domain, IsDomainChar)) return false;
  const size_t dot = domain.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view topLevel = domain.substr(dot + 1);
  return topLevel.size() >= 2 && AllOf(topLevel, IsAsciiLetter);
}

// Only trailing white space is trimmed, so a name of spaces alone counts as empty; leading spaces
// stay, and the caller's fields themselves are left untouched.
std::optional<BugReportProblem> ValidateBugReport(const BugReportFields& fields) {
  const std::string name = TrimTrailingSpace(fields.name);
  const std::string email = TrimTrailingSpace(fields.email);
  const std::string description = TrimTrailingSpace(fields.description);
  if (name.empty()) return BugReportProblem{"Please enter your name.", BugReportField::Name};
  if (email.empty()) return BugReportProblem{"Please enter your email address.", BugReportField::Email};
  if (!IsValidEmail(email)) return BugReportProblem{"Please enter a valid email address.", BugReportField::Email};
  // Counts characters, not bytes: twenty two-byte letters (40 bytes) pass, while nineteen fail.
  if (CharacterCount(description) < kMinimumDescriptionLength)
    return BugReportProblem{"Please provide more detail in the description (at least 20 characters).",
                            BugReportField::Description};
  // Checked last; BugReportField::None tells the form to move the focus nowhere.
  if (!fields.privacyAccepted)
    return BugReportProblem{"Please accept the privacy terms to submit your report.", BugReportField::None};
  return std::nullopt;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  // count rises once per step, and i moves past a whole sequence, or past one byte when the length
  // is 0, so a two-byte letter followed by '!' counts 2.
  for (size_t i = 0; i < text.size(); ++count) {
    const size_t length = Utf8SequenceLength(text, i);
    i += length == 0 ? 1 : length;
  }
  return count;
}

std::string DescriptionCounterText(size_t characters) {
  return std::to_string(characters) + " characters (minimum 20)";
}

CounterColour DescriptionCounterColour(size_t characters) {
  // With the constant at 20, a count of 19 gives red and 20 gives green.
  return characters >= kMinimumDescriptionLength ? CounterColour{0, 150, 0} : CounterColour{200, 0, 0};
}

std::string BuildSystemInfo() {
  // __DATE__ and __TIME__ are fixed when this file is compiled, not when the report is sent.
  return "OS: Linux | Version: " + std::string(kProgramVersion) + " | Build: " + __DATE__ + " " + __TIME__;
}

std::string EscapeJson(std::string_view text) { return JsonEscape(text, JsonShortEscapes::TabAndLineEnds); }

std::string UtcStamp(std::time_t time) { return FormatUtcTime(time, "%Y-%m-%d %H:%M:%S UTC"); }

std::string BuildIssueDocument(const BugReportFields& fields, std::string_view machineId,
                               std::string_view systemInfo, std::string_view submittedUtc) {
  // Uses the untrimmed name, exactly as typed.
  const std::string title = "Bug Report from " + fields.name;
  std::string body;
  body += "## User Information\n";
  body += "- **Name:** " + fields.name + "\n";
  body += "- **Email:** " + fields.email + "\n";
  body += "- **Machine ID:** `" + std::string(machineId) + "`\n";
  body += "- **Version:** " + std::string(kProgramVersion) + "\n";
  body += "- **System:** " + std::string(systemInfo) + "\n\n";
  body += "- **Submitted:** " + std::string(submittedUtc) + "\n\n";
  body += "## Description\n";
  body += fields.description + "\n\n";
  body += "---\n";
  body += "*This issue was automatically generated from the bug report feature in Tarnwell.*\n";
  // The body is escaped as one string, so its line feeds become \n escapes inside the single JSON
  // "body" value.
  return "{\n"
         "  \"title\": \"" + EscapeJson(title) + "\",\n"
         "  \"body\": \"" + EscapeJson(body) + "\",\n"
         "  \"labels\": [\"bug-report\", \"user-submitted\"]\n"
         "}";
}

std::string ClipboardReportText(const BugReportFields& fields, std::string_view machineId,
                                std::string_view systemInfo) {
  // Not escaped, since this text goes to the clipboard rather than into a JSON document.
  return "Bug Report from " + fields.name + " <" + fields.email + ">\nMachine ID: " + std::string(machineId) +
         "\nVersion: " + std::string(kProgramVersion) + "\n\nDescription:\n" + fields.description +
         "\n\nSystem Info:\n" + std::string(systemInfo);
}

std::string CopiedToClipboardText(std::string_view supportEmail) {
  return "Report copied to clipboard!\n\nPlease email it to: " + std::string(supportEmail) +
         "\n\nYou can paste it now with Ctrl+V";
}

// Passes the same fixed key on every call, so every report from this program asks for the
// identifier in the same way.
std::string BugReportMachineId() { return AppSpecificMachineId(kMachineIdKey); }

}  // namespace Tarnwell
