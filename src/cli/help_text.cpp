/*
 * Builds the help command's text from a constant table of sections and keeps it after the first
 * call. Each usage with a description is indented by two blanks and padded so that its description
 * starts at the same column. A line without a description is copied as it stands, so its own
 * leading blanks place it. Each section ends with a blank line, and the text ends with the exit
 * codes.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <initializer_list>

namespace Tarnwell {
namespace {

// One line of a section: a usage with its description, or (description null) a
// continuation line printed as it stands.
struct HelpLine {
  const char* usage;
  const char* description;
};

struct HelpSection {
  const char* heading;
  std::initializer_list<HelpLine> lines;
};

// For example "  sources list" has 14 characters and gets 24 blanks, so its description begins
// after 38 characters.
constexpr size_t kDescriptionColumn = 38;  // usage and its two leading blanks, padded

const HelpSection kSections[] = {
    {"SOURCE MANAGEMENT:",
     {{"sources list", "List configured sources"},
      {"sources add <path> [--type T]", "Add source (type: local|git|github|archive)"},
      {"sources remove <index>", "Remove source by index"},
      {"sources clear", "Clear all sources"}}},
    {"COMPARISON:",
     {{"compare [src1] [src2] [options]", "Run N-way comparison"},
      {"    Options: --deep --shallow --recursive --no-recursive", nullptr},
      {"             --ignore-case --ignore-whitespace", nullptr},
      {"    Source prefixes: git:<path>@<ref>  github:<owner/repo>@<branch>", nullptr},
      {"                     archive:<path>", nullptr}}},
    {"RESULTS & FILTERING:",
     {{"results [page|next]", "Show paginated results (50/page)"},
      {"filter <mode>", "Filter: all|different|identical|missing"},
      {"                                              left-only|right-only|pattern <glob>", nullptr},
      {"filter clear", "Remove active filter"},
      {"filter status", "Show current filter and count"},
      {"search <text>", "Search filenames in result set"}}},
    {"FILE DIFF:",
     {{"diff <file> [--context N]", "Show unified diff (default 3 context lines)"},
      {"open <file>", "Open file diff; in --live mode notifies GUI"}}},
    {"BOOKMARKS:",
     {{"bookmark list", "List all bookmarks"},
      {"bookmark add <file> [note]", "Add bookmark (file must be in results)"},
      {"bookmark remove <file>", "Remove bookmark"}}},
    {"SESSIONS:",
     {{"session save <name>", "Save current sources and options"},
      {"session load <name>", "Restore session"},
      {"session list", "List saved sessions"}}},
    {"EXPORT:",
     {{"export csv <file>", "Export results as CSV"},
      {"export html <file>", "Export results as HTML report"},
      {"export json <file>", "Export results as JSON"},
      {"export patch <file>", "Export as unified patch"}}},
    {"MERGE:", {{"merge <file> [--output <file>]", "3-way merge; exits 2 if conflicts"}}},
    {"NAVIGATION:",
     {{"navigate next-diff", "Move to next different file"},
      {"navigate prev-diff", "Move to previous different file"},
      {"navigate top", "Reset to first result"}}},
    {"STATUS:", {{"status", "Full snapshot of current state"}}},
    {"OTHER:",
     {{"test <name>|all", "Run built-in tests"},
      {"verify <condition>", "Assert condition on last results"},
      {"batch <script-file>", "Execute command script"},
      {"query <field>", "Query specific data field"},
      {"help [command]", "Show help"}}},
    {"GLOBAL FLAGS:", {{"--json", "Output structured JSON for all commands"}}},
};

std::string BuildHelpText() {
  // The title is underlined by 36 '=' characters.
  std::string text = "Tarnwell - CLI Commands\n" + std::string(36, '=') + "\n\n";
  for (const HelpSection& section : kSections) {
    text += section.heading;
    text += '\n';
    for (const HelpLine& line : section.lines) {
      if (!line.description) {
        text += line.usage;
      } else {
        std::string usage = std::string("  ") + line.usage;
        // A usage of 38 characters or more is kept whole, and its description follows it with no
        // gap.
        usage.resize(std::max(usage.size(), kDescriptionColumn), ' ');
        text += usage + line.description;
      }
      text += '\n';
    }
    text += '\n';
  }
  // The exit codes line comes after the last section's blank line.
  return text + "EXIT CODES: 0=success  1=error  2=merge-conflicts  3=connection-failed\n";
}

}  // namespace

const std::string& CommandHelpText() {
  // A function-local static is built on the first call only, and the language runs that build once
  // even when first calls come from several threads; later calls return the same string.
  static const std::string text = BuildHelpText();
  return text;
}

}  // namespace Tarnwell
