// The bug report's rules without a display: the address test, the checks in the form's order,
// the counter, the issue document as JSON (read back by Python's json module) and the
// clipboard text.
#include "tools/model/bug_report.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <vector>

#include "platform/machine_id.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

TEST(BugReportEmail, WholeAddressMatchesThePattern) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"a.b+c@ex.de", true},
      {"first_last%tag-1@mail.example.co.uk", true},
      {"a@..de", true},     // the part before the last dot may itself be a dot
      {"a@ex.d", false},    // one-letter last part
      {"a@ex.d2", false},   // the last part is letters only
      {"a@.de", false},     // nothing before the last dot
      {"@ex.de", false},
      {"a@de", false},
      {"a@@ex.de", false},
      {"a@ex.de ", false},  // a trailing blank is no part of an address
      {"a@ex.de\nb", false},
      {"\xc3\xa4@ex.de", false},
      {"", false},
  };
  // The streamed text names the failing case only when the expectation fails.
  for (const auto& c : cases) EXPECT_EQ(IsValidEmail(c.text), c.valid) << c.text;
}

// Python's re.fullmatch of the address pattern as the oracle over many short strings made of
// the pieces that matter.
TEST(BugReportEmail, AgreesWithAFullRegexMatch) {
  // The pieces cover letters, digits, the allowed punctuation, and characters the pattern refuses
  // (a blank, '#' and '@').
  const std::vector<std::string> pieces = {"a", "b9", "Z", ".", "-", "%+", "_", "de", "x", " ", "#", "@"};
  // "@" and "." appear twice in their lists, so most texts have exactly one at sign and a dot
  // after it.
  const std::vector<std::string> ats = {"@", "@", "@@", "", "."};
  const std::vector<std::string> dots = {".", ".", "..", "", "@", ".-"};
  // A fixed seed makes every run build the same 4000 texts, so a disagreement can be reproduced.
  std::mt19937 random(17);
  const auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  const auto run = [&] {
    std::string text;
    // Each run joins 0 to 2 pieces, so the parts before the at sign, before the last dot and after
    // it can all be empty.
    for (size_t count = random() % 3; count > 0; --count) text += pick(pieces);
    return text;
  };
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) texts.push_back(run() + pick(ats) + run() + pick(dots) + run());
  ScopedTempDir dir;
  std::string lines;
  // No piece holds a newline, so line i of the file is text i. Python strips only the line end,
  // which keeps trailing blanks.
  for (const std::string& text : texts) lines += text + "\n";
  WriteFile(dir / "texts", lines);
  const std::string verdicts =
      RunShell("python3 -c 'import re,sys; p=re.compile(r\"[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}\"); "
               "[print(int(bool(p.fullmatch(t.rstrip(\"\\n\"))))) for t in open(sys.argv[1])]' " +
               ShellQuote(dir / "texts"))
          .out;
  // Python prints "0\n" or "1\n" for each text, so verdict i sits at offset 2*i and the output is
  // exactly twice the text count.
  ASSERT_EQ(verdicts.size(), texts.size() * 2);
  size_t accepted = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(IsValidEmail(texts[i]), verdicts[2 * i] == '1') << "'" << texts[i] << "'";
    accepted += verdicts[2 * i] == '1';
  }
  // This makes sure the generator produced some valid addresses, so agreement does not come from
  // refusals alone.
  EXPECT_GT(accepted, 0u);
}

// Each failing case breaks only the first check in form order, and the expected focus names that
// field. The privacy check has no field to focus.
TEST(BugReportValidation, ChecksRunInTheFormsOrderOnTrimmedCopies) {
  const std::string twenty = "Twenty characters ok";
  // Trimmed, this is "Nineteen characters", 19 characters, so it fails although its untrimmed
  // length is larger.
  const std::string nineteenAndBlanks = "Nineteen characters   \n\t ";
  ASSERT_EQ(CharacterCount(twenty), 20u);
  const struct {
    BugReportFields fields;
    const char* message;  // nullptr: passes
    BugReportField focus;
  } cases[] = {
      {{"", "a@ex.de", twenty, true}, "Please enter your name.", BugReportField::Name},
      {{" \t ", "a@ex.de", twenty, true}, "Please enter your name.", BugReportField::Name},
      {{"Ann", "   ", twenty, true}, "Please enter your email address.", BugReportField::Email},
      {{"Ann", "a@ex.d", twenty, true}, "Please enter a valid email address.", BugReportField::Email},
      {{"Ann", "a@ex.de", nineteenAndBlanks, true},
       "Please provide more detail in the description (at least 20 characters).", BugReportField::Description},
      {{"Ann", "a@ex.de", twenty, false}, "Please accept the privacy terms to submit your report.",
       BugReportField::None},
      {{"  Ann", "a@ex.de  ", twenty + "  ", true}, nullptr, BugReportField::None},
      {{"Jürgen", "j@ex.de", "Zwanzig Zeichen: äöüß", true}, nullptr, BugReportField::None},
  };
  for (const auto& c : cases) {
    const std::optional<BugReportProblem> problem = ValidateBugReport(c.fields);
    if (c.message == nullptr) {
      // gtest evaluates the streamed message only on failure, so problem is dereferenced only when
      // it holds a value.
      EXPECT_FALSE(problem) << c.fields.name << " / " << c.fields.email << ": " << problem->message;
      continue;
    }
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(problem->message, c.message);
    EXPECT_EQ(problem->focus, c.focus) << c.message;
  }
}

TEST(BugReportCounter, CountsCharactersUntrimmedAndTurnsGreenAtTwenty) {
  // 19 characters and a blank: the counter is green although validation will refuse it.
  const std::string text = "Nineteen characters ";
  EXPECT_EQ(DescriptionCounterText(CharacterCount(text)), "20 characters (minimum 20)");
  // Only one channel of each colour is checked: green at 20 and above, red below.
  EXPECT_EQ(DescriptionCounterColour(20).green, 150);
  EXPECT_EQ(DescriptionCounterColour(19).red, 200);
  // Four characters in nine bytes: the continuation bytes are skipped when counting.
  EXPECT_EQ(CharacterCount("äöü€"), 4u);
  // Neither byte is a continuation byte, so each counts as a character.
  EXPECT_EQ(CharacterCount(std::string("\xff\xfe", 2)), 2u);
}

TEST(BugReportSystemInfo, NamesLinuxTheVersionAndTheBuildStamp) {
  // The build stamp matches a month abbreviation, a day padded with a blank, a four-digit year and
  // a time.
  EXPECT_TRUE(std::regex_match(BuildSystemInfo(),
                               std::regex(R"(OS: Linux \| Version: 1\.9\.3 \| Build: [A-Z][a-z]{2} [ 1-3][0-9] )"
                                          R"([0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2})")))
      << BuildSystemInfo();
  // Zero seconds is the Unix epoch.
  EXPECT_EQ(UtcStamp(0), "1970-01-01 00:00:00 UTC");
}

// The document's fields as Python's json module reads them, one per line with \n, \t and ESC
// shown as Python escapes; the document must also pass python3 -m json.tool.
std::string ReadBackWithPython(const std::string& document) {
  ScopedTempDir dir;
  const std::string file = dir.Path() + "/issue.json";
  WriteFile(file, document);
  // json.tool has to accept the whole document; otherwise the sentinel "not JSON" stands in for
  // the fields.
  if (RunShell("python3 -m json.tool " + ShellQuote(file) + " >/dev/null").exitCode != 0) return "not JSON";
  // ascii() shows non-ASCII characters as \x escapes and wraps strings in Python quotes, so
  // control bytes are visible in the comparison.
  return RunShell("python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
                  "print(ascii(d[\"title\"])); print(ascii(d[\"body\"])); print(d[\"labels\"])' " +
                  ShellQuote(file))
      .out;
}

TEST(BugReportDocument, IsValidJsonHoldingTheReportAsTyped) {
  const BugReportFields fields{"Ann \"Q\" O'Neil", "a.b+c@ex.de",
                               "Quote \" backslash \\ tab \t CR LF \r\n ESC \x1b bell \x07 and ümlaut ok", true};
  const std::string document = BuildIssueDocument(fields, "0123abcd", "OS: Linux", "2026-12-17 10:00:00 UTC");
  EXPECT_EQ(document.find('\x1b'), std::string::npos);
  EXPECT_NE(document.find("\\\" backslash \\\\ tab \\t CR LF \\r\\n ESC \\u001b"), std::string::npos) << document;
  // The layout has two-space indentation with the title first, and the labels come last before the
  // closing brace.
  EXPECT_EQ(document.substr(0, 12), "{\n  \"title\":");
  EXPECT_EQ(document.back(), '}');
  EXPECT_NE(document.find("\n  \"labels\": [\"bug-report\", \"user-submitted\"]\n}"), std::string::npos);

  const std::string read = ReadBackWithPython(document);
  // Python picks single quotes for the repr and escapes the apostrophe. The machine id appears in
  // backticks, and the submitted stamp is passed through exactly as given.
  EXPECT_EQ(read,
            "'Bug Report from Ann \"Q\" O\\'Neil'\n"
            "'## User Information\\n- **Name:** Ann \"Q\" O\\'Neil\\n- **Email:** a.b+c@ex.de\\n"
            "- **Machine ID:** `0123abcd`\\n- **Version:** 1.9.3\\n- **System:** OS: Linux\\n\\n"
            "- **Submitted:** 2026-12-17 10:00:00 UTC\\n\\n## Description\\n"
            "Quote \" backslash \\\\ tab \\t CR LF \\r\\n ESC \\x1b bell \\x07 and \\xfcmlaut ok\\n\\n---\\n"
            "*This issue was automatically generated from the bug report feature in Tarnwell.*\\n'\n"
            "['bug-report', 'user-submitted']\n");
}

TEST(BugReportDocument, BrokenUtf8StillGivesValidJson) {
  // Both the name and the description hold bytes that are not valid UTF-8, yet the document must
  // still pass json.tool.
  const BugReportFields fields{std::string("N\xc3", 2), "a@ex.de", std::string("bytes \xff\xfe end of text!!", 23), true};
  EXPECT_NE(ReadBackWithPython(BuildIssueDocument(fields, "id", "sys", "now")), "not JSON");
}

TEST(BugReportClipboard, HoldsTheFieldsAsTheyStand) {
  const BugReportFields fields{"Ann ", "a@ex.de ", "Text\nwith lines  ", true};
  // Nothing is trimmed: the name's trailing blank gives two blanks before "<", and the
  // description's trailing blanks stay.
  EXPECT_EQ(ClipboardReportText(fields, "m1", "OS: Linux"),
            "Bug Report from Ann  <a@ex.de >\nMachine ID: m1\nVersion: 1.9.3\n\nDescription:\nText\nwith lines  "
            "\n\nSystem Info:\nOS: Linux");
  EXPECT_EQ(CopiedToClipboardText("help@ex.de"),
            "Report copied to clipboard!\n\nPlease email it to: help@ex.de\n\nYou can paste it now with Ctrl+V");
}

TEST(BugReportMachine, IdentifierIsAnHmacOfTheMachineIdNeverTheIdItself) {
  const std::string machine = MachineId();
  // Without a machine id there is nothing to derive the identifier from, so the test is skipped.
  if (machine.empty()) GTEST_SKIP() << "this machine has no /etc/machine-id";
  const std::string id = BugReportMachineId();
  // 32 lowercase hex digits are 16 bytes.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(id, BugReportMachineId());
  // Neither string contains the other, so the raw id cannot be read off the identifier.
  EXPECT_EQ(machine.find(id), std::string::npos);
  EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
  // The construction checked against openssl: HMAC-SHA256 under the key, 16 bytes in hex.
  const std::string oracle =
      RunShell("printf %s " + ShellQuote(machine) + " | openssl dgst -sha256 -hmac 'some key' -r | cut -c1-32").out;
  EXPECT_EQ(AppSpecificMachineId("some key") + "\n", oracle);
  // A different key gives a different identifier.
  EXPECT_NE(AppSpecificMachineId("some key"), id);
}

}  // namespace
}  // namespace Tarnwell
