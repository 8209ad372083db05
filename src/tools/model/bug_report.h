#pragma once
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwell {

// What the user typed into the bug report form, as it stands in the fields (UTF-8, untrimmed).
struct BugReportFields {
  std::string name;
  std::string email;
  std::string description;
  bool privacyAccepted = false;
};

// The field that takes the focus when a check fails.
enum class BugReportField { Name, Email, Description, None };

struct BugReportProblem {
  std::string message;
  BugReportField focus = BugReportField::None;
};

inline constexpr const char* kValidationErrorCaption = "Validation Error";
inline constexpr size_t kMinimumDescriptionLength = 20;

// Whether the whole of text is an address of the form local@domain.tld: local is one or more of
// A-Z a-z 0-9 . _ % + -, domain one or more of A-Z a-z 0-9 . -, tld two or more ASCII letters.
bool IsValidEmail(std::string_view text);

// The first check the fields fail, in the form's order (name, e-mail, address, description
// length, privacy consent), each on a copy without trailing white space; nothing when all pass.
std::optional<BugReportProblem> ValidateBugReport(const BugReportFields& fields);

// The number of characters (code points) of UTF-8 text; a byte of no valid sequence counts as one.
size_t CharacterCount(std::string_view text);

// The description counter's text and colour for a description of characters characters.
std::string DescriptionCounterText(size_t characters);
struct CounterColour {
  unsigned char red, green, blue;
};
CounterColour DescriptionCounterColour(size_t characters);

// "OS: Linux | Version: 1.9.3 | Build: <build date> <build time>".
std::string BuildSystemInfo();

// The report's escape: tab, line feed, carriage return, '"' and '\' as two-character escapes,
// every other control byte as \u00XX and bytes of no valid UTF-8 sequence as U+FFFD, so the
// document is always valid JSON.
std::string EscapeJson(std::string_view text);

// time as "%Y-%m-%d %H:%M:%S UTC".
std::string UtcStamp(std::time_t time);

// The issue's JSON document: title "Bug Report from <name>", the Markdown body with the user's
// information and description, and the labels "bug-report" and "user-submitted".
std::string BuildIssueDocument(const BugReportFields& fields, std::string_view machineId,
                               std::string_view systemInfo, std::string_view submittedUtc);

// The plain-text report put on the clipboard when sending fails.
std::string ClipboardReportText(const BugReportFields& fields, std::string_view machineId,
                                std::string_view systemInfo);

// The message shown once the report is on the clipboard, naming supportEmail.
std::string CopiedToClipboardText(std::string_view supportEmail);

// This computer's identifier in bug reports: opaque and specific to this program.
std::string BugReportMachineId();

}  // namespace Tarnwell
